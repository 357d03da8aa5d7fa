#include "DodiZavudiApp/Settings/Components/SecretInput.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace DodiZavudiApp {

SecretInput::SecretInput(const QString& label, bool isSet, const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , m_field(new SettingsTextField)
{
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setPlaceholderText(isSet ? storedPrompt : placeholder);
    m_field->setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new SettingsLabel(label, 13, QFont::Normal, SettingsLabel::primary()), 0, Qt::AlignVCenter);
    row->addWidget(m_field, 1);
    connect(m_field, &QLineEdit::textEdited, this, &SecretInput::valueChanged);
}

QString SecretInput::value() const { return m_field->text(); }

void SecretInput::setValue(const QString& value) { m_field->setText(value); }

QString SecretInput::prompt() const { return m_field->placeholderText(); }

} // namespace DodiZavudiApp
