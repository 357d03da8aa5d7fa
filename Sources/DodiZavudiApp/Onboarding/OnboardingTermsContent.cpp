/*
 * Lays out the terms page and passes its input to two callbacks, keeping no acceptance state
 * besides the checkbox's own. Toggling reports the new value through setChecked, and the links
 * hand their address to openLink, so the caller decides what either does.
 */
#include "DodiZavudiApp/Onboarding/OnboardingTermsContent.h"

#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingCheckbox.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;
using DodiZavudiKit::LegalLinks;

// Both callbacks are called without a check for emptiness, so the caller must supply them.
OnboardingTermsContent::OnboardingTermsContent(const OnboardingTexts& t, bool checked,
                                               std::function<void(bool)> setChecked,
                                               std::function<void(const QUrl&)> openLink, QWidget* parent)
    : OnboardingColumn(14, parent), m_checkbox(new OnboardingCheckbox(checked, t(u"macos.onboarding.terms.accept"_s)))
{
    add(onboardingTitle(t(u"macos.onboarding.terms.title"_s)));
    add(onboardingText(t(u"macos.onboarding.terms.text"_s),
                       {13, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 480}));
    add(m_checkbox, 6);
    // Connected after the checkbox got its initial value, so only later changes are reported.
    connect(m_checkbox, &QAbstractButton::toggled, this,
            [setChecked = std::move(setChecked)](bool on) { setChecked(on); });
    // Each link keeps its own copy of openLink and asks for the address only when activated.
    auto* terms = new OnboardingLink(t(u"macos.settings.about.termsLink"_s), 12, QFont::Medium,
                                     [openLink] { openLink(LegalLinks::terms()); });
    auto* privacy = new OnboardingLink(t(u"macos.settings.about.privacyLink"_s), 12, QFont::Medium,
                                       [openLink] { openLink(LegalLinks::privacy()); });
    add(onboardingRow(16, {terms, privacy}));
    // The 470 limit lets this longer note wrap.
    add(onboardingText(t(u"macos.onboarding.terms.updates"_s),
                       {10.5, QFont::Normal, Theme::tertiary(), Qt::AlignHCenter, 470}),
        4);
}

} // namespace DodiZavudiApp
