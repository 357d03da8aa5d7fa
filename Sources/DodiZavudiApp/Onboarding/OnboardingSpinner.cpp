/*
 * Gives the base spinner a translucent white, alpha 200 of 255, leaves its second colour unset and
 * sets an accessible name.
 */
#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"

namespace DodiZavudiApp {

OnboardingSpinner::OnboardingSpinner(int size, QWidget* parent)
    : BramwickUI::BusySpinnerView(
          size, {},
          [](const QWidget*) -> Colours {
              return {QColor(255, 255, 255, 200), std::nullopt};
          },
          parent)
{
    setAccessibleName(QStringLiteral("progress"));
}

} // namespace DodiZavudiApp
