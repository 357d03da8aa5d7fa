/*
 * Builds the closing page by filling a centred column once, in its constructor. Readiness is read
 * at that moment, so a later change needs a new page.
 */
#include "DodiZavudiApp/Onboarding/OnboardingDoneContent.h"

#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

OnboardingDoneContent::OnboardingDoneContent(const OnboardingTexts& t, bool anyReady, QWidget* parent)
    : OnboardingColumn(10, parent)
{
    add(onboardingTitle(t(u"macos.onboarding.done.title"_s)));
    add(onboardingText(t(anyReady ? u"macos.onboarding.done.withData"_s : u"macos.onboarding.done.noData"_s),
                       {13, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 470}));
    // The 6 extra on top of the column's 10 sets the disclaimer 16 below the sentence above.
    add(onboardingText(t(u"health.disclaimer"_s), {10.5, QFont::Normal, Theme::tertiary(), Qt::AlignHCenter, 560}), 6);
}

} // namespace DodiZavudiApp
