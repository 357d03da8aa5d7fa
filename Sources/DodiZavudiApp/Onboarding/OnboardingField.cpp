/*
 * Sets up a one-line input entirely in its constructor: echo mode, font, fixed height and colours.
 */
#include "DodiZavudiApp/Onboarding/OnboardingField.h"

#include "DodiZavudiApp/Onboarding/OnboardingText.h"

namespace DodiZavudiApp {

OnboardingField::OnboardingField(const QString& label, bool secure, QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(label);
    // The placeholder disappears once text is typed, while this name stays for assistive tools.
    setAccessibleName(label);
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    setFont(onboardingFont(12));
    setFixedHeight(28);
    // Nothing typed here is offered to input-method history or completion.
    setAttribute(Qt::WA_InputMethodEnabled, !secure);
    setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255,255,255,23); border: 1px solid rgba(255,255,255,20);"
                                 " border-radius: 7px; padding: 0 10px; color: white; }"));
    // The style sheet gives no placeholder colour, so the dimmer white (107 of 255, about 0.42)
    // goes through the palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 107));
    setPalette(palette);
}

} // namespace DodiZavudiApp
