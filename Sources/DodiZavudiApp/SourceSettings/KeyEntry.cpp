/*
 * Joins a masked key field and its Save button to the store. A change in the field leads to
 * refresh, which enables the button by canSaveKey; the button and Return both lead to save, which
 * asks again and starts the task.
 */
#include "DodiZavudiApp/SourceSettings/KeyEntry.h"

#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/StartTask.h"

#include <QLineEdit>

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;

// The entry lives as long as the page, its QObject parent. The field is made without a parent, so
// the page must place it.
KeyEntry::KeyEntry(SettingsStore& store, DodiZavudiKit::SourceID source, QWidget* page)
    : QObject(page), m_store(store), m_source(source),
      m_field(new SecretInput(store.keyLabel(source), store.isConnected(source),
                              store.text(QStringLiteral("health.settings.apiKey")))),
              m_save(SourcePageParts::button(store.text(QStringLiteral("health.settings.save")),
                                                        BramwickUI::CapsuleKind::secondary, "save"))
{
    m_field->setObjectName(QStringLiteral("key"));
    connect(m_field, &SecretInput::valueChanged, this, &KeyEntry::refresh);
    connect(m_field->field(), &QLineEdit::returnPressed, this, &KeyEntry::save);
    connect(m_save, &BramwickUI::ClickableControl::clicked, this, &KeyEntry::save);
    SourcePageParts::follow(store, page, [this] { refresh(); });
}

void KeyEntry::save()
{
    const QString key = m_field->value();
    // Return gets here even while the button is disabled, so the check cannot be left to the
    // button.
    if (!m_store.canSaveKey(key))
        return;
    // Sent as typed; emptied only when the store ran the save, and only while the page exists.
    BramwickUI::startTask(this, m_store.saveKey(m_source, key), [](KeyEntry& entry, bool saved) {
        // The key stays in the field, so it can be sent again without retyping.
        if (!saved)
            return;
        // setText leaves no undo step behind that could bring the key back.
        entry.m_field->setValue(QString());
        // Called outright, so the button matches the emptied field without relying on setValue to
        // report the change.
        entry.refresh();
    });
}

void KeyEntry::refresh()
{
    m_field->setState(m_store.keyLabel(m_source), m_store.isConnected(m_source),
                      m_store.text(QStringLiteral("health.settings.apiKey")));
    m_save->setEnabled(m_store.canSaveKey(m_field->value()));
}

} // namespace DodiZavudiApp
