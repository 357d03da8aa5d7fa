/*
 * Pairs a label with a password-mode text field. The widget keeps no copy of the secret: value()
 * and setValue() go straight to the field, and setState() changes only the label, the prompt and
 * the accessible name.
 */
#include "DodiZavudiApp/Settings/Components/SecretInput.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace DodiZavudiApp {

SecretInput::SecretInput(const QString& label, bool isSet, const QString& placeholder, QWidget* parent)
    : QWidget(parent), m_field(new SettingsTextField),
      m_label(new SettingsLabel(label, 13, QFont::Normal, SettingsLabel::primary()))
{
    m_field->setEchoMode(QLineEdit::Password);
    setState(label, isSet, placeholder);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addWidget(m_field, 1);
    // textEdited fires for the user's typing but not for setText(), so a page calling setValue()
    // gets no valueChanged back.
    connect(m_field, &QLineEdit::textEdited, this, &SecretInput::valueChanged);
}

QString SecretInput::value() const { return m_field->text(); }

void SecretInput::setValue(const QString& value) { m_field->setText(value); }

void SecretInput::setState(const QString& label, bool isSet, const QString& placeholder)
{
    m_label->setText(label);
    // With a stored secret the caller's placeholder is ignored, and prompt() then returns the
    // bullets.
    m_field->setPlaceholderText(isSet ? storedPrompt : placeholder);
    m_field->setAccessibleName(label);
}

QString SecretInput::prompt() const { return m_field->placeholderText(); }

} // namespace DodiZavudiApp
