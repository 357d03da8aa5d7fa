/*
 * Fills a source page's heading column, building its text keys from the source's raw value so that
 * the pages share one layout.
 */
#include "DodiZavudiApp/Onboarding/OnboardingSourceHeader.h"

#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/SymbolImages.h"

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;
using DodiZavudiKit::OnboardingSource;

OnboardingSourceHeader::OnboardingSourceHeader(const OnboardingTexts& t, OnboardingSource source, QWidget* parent)
    : OnboardingColumn(10, parent)
{
    const QString prefix = u"macos.onboarding."_s + DodiZavudiKit::rawValue(source);
    add(onboardingTitle(t(prefix + u".title"_s)));
    // The 480 limit turns wrapping on; the trust line below has no limit and stays on one line.
    add(onboardingText(t(prefix + u".why"_s), {13, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 480}));
    auto* lock = new QLabel;
    // Rendered once, at the pixel ratio the label reports during construction.
    lock->setPixmap(QPixmap::fromImage(
        Platform::SymbolImages::image(u"lock"_s, 12, QFont::Normal, Theme::secondary(), lock->devicePixelRatioF())));
    add(onboardingRow(5, {lock, onboardingText(t(prefix + u".trust"_s), {12, QFont::Normal, Theme::secondary()})}));
    // The accounts page has no placement note, so that key is not looked up.
    if (source != OnboardingSource::accounts)
        add(onboardingText(t(prefix + u".place"_s), {10.5, QFont::Normal, Theme::tertiary()}), 8);
}

} // namespace DodiZavudiApp
