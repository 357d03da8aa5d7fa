/*
 * A click only asks the store to copy; the title changes when the store reports a new copied key
 * and refresh compares it with this button's own.
 */
#include "DodiZavudiApp/Settings/Components/CopyButton.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiApp {

CopyButton::CopyButton(DodiZavudiKit::SettingsStore& store, const QString& label, const QString& value,
                       const QString& key, QWidget* parent)
    : CapsuleButtonStyle(label, BramwickUI::CapsuleKind::secondary, parent), m_store(store), m_label(label), m_key(key)
{
    // The value is captured by copy because no member keeps it.
    connect(this, &ClickableControl::clicked, this, [this, value] { m_store.copy(value, m_key); });
    connect(&store, &DodiZavudiKit::SettingsStore::copiedKeyChanged, this, &CopyButton::refresh);
    // The confirmation text is looked up again when the messages change.
    connect(&store, &DodiZavudiKit::SettingsStore::messagesChanged, this, &CopyButton::refresh);
    refresh();
}

void CopyButton::refresh()
{
    setTitle(m_store.copiedKey() == m_key ? m_store.text(QStringLiteral("health.help.copied")) : m_label);
}

} // namespace DodiZavudiApp
