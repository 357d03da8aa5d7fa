/*
 * Lays out the id and secret fields with one Save button and keeps them in step with the store.
 * Edits in either field lead to refresh, which enables the button by canSaveOwnClient; save puts
 * the same question to the store before it starts the task. When the task reports true both fields
 * are emptied, and refresh sets the prompts and the button anew.
 */
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"

#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using DodiZavudiKit::SettingsStore;

OwnClientFields::OwnClientFields(SettingsStore& store, DodiZavudiKit::SourceID source, IdPrompt idPrompt,
                                 QWidget* parent)
    : QWidget(parent), m_store(store), m_source(source), m_idPrompt(idPrompt), m_clientIdLabel(plainText(QString())),
      m_clientId(new SettingsTextField),
      m_clientSecret(
          new SecretInput(store.clientSecretLabel(source), store.hasOwnClient(source),
                          store.text(QStringLiteral("health.settings.clientSecret")))),
          m_save(button(store.text(QStringLiteral("health.settings.save")), BramwickUI::CapsuleKind::secondary, "save"))
{
    m_clientId->setObjectName(QStringLiteral("clientId"));
    m_clientSecret->setObjectName(QStringLiteral("clientSecret"));
    // The label keeps to one line, and the field, with stretch 1 against 0, takes the rest of the
    // row.
    m_clientIdLabel->setWordWrap(false);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    // Laid out as the secret's row below it.
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(12);
    idRow->addWidget(m_clientIdLabel, 0, Qt::AlignVCenter);
    idRow->addWidget(m_clientId, 1);
    stack->addLayout(idRow);
    stack->addWidget(m_clientSecret);
    stack->addWidget(row({nullptr, m_save}));
    followsWidth(this);

    // textEdited reports the user's edits only, not setText, so code that sets the id must call
    // refresh itself, as save does.
    connect(m_clientId, &QLineEdit::textEdited, this, &OwnClientFields::refresh);
    connect(m_clientSecret, &SecretInput::valueChanged, this, &OwnClientFields::refresh);
    connect(m_save, &BramwickUI::ClickableControl::clicked, this, &OwnClientFields::save);
    follow(store, this, [this] { refresh(); });
}

void OwnClientFields::save()
{
    const QString id = m_clientId->text();
    const QString secret = m_clientSecret->value();
    // Checked here as well as by the button, since save is public and can be called directly. The
    // values checked are the ones sent, as both are read once above.
    if (!m_store.canSaveOwnClient(m_source, id, secret))
        return;
    // Sent as typed; emptied only when the store ran the save, and only while these fields exist.
    BramwickUI::startTask(this, m_store.saveOwnClient(m_source, id, secret), [](OwnClientFields& fields, bool saved) {
        // Both fields keep what was typed, so the save can be tried again.
        if (!saved)
            return;
        // setText leaves no undo step behind that could bring the secret back.
        fields.m_clientId->setText(QString());
        fields.m_clientSecret->setValue(QString());
        // Needed because the setText above raises no textEdited.
        fields.refresh();
    });
}

void OwnClientFields::refresh()
{
    const bool stored = m_store.hasOwnClient(m_source);
    m_clientIdLabel->setText(m_store.clientIdLabel(m_source));
    // The label is a separate widget and no buddy is set here, so the field is given the same
    // words as its accessible name.
    m_clientId->setAccessibleName(m_store.clientIdLabel(m_source));
    const QString idPlaceholder = m_store.text(QStringLiteral("health.settings.clientId"));
    // Bullets need both a stored client and masksStoredId; with alwaysPlaceholder, or with nothing
    // stored, the ordinary placeholder stays.
    m_clientId->setPlaceholderText(stored && m_idPrompt == IdPrompt::masksStoredId ? SecretInput::storedPrompt
                                                                                   : idPlaceholder);
    m_clientSecret->setState(m_store.clientSecretLabel(m_source), stored,
                             m_store.text(QStringLiteral("health.settings.clientSecret")));
    m_save->setEnabled(m_store.canSaveOwnClient(m_source, m_clientId->text(), m_clientSecret->value()));
}

} // namespace DodiZavudiApp
