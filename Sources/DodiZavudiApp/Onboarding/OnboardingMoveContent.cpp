/*
 * Builds the offer to move the application as a centred column, filled once in the constructor.
 * The failure line is decided there too, so showing it after a failed move takes a new page.
 */
#include "DodiZavudiApp/Onboarding/OnboardingMoveContent.h"

#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QApplication>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

OnboardingMoveContent::OnboardingMoveContent(const OnboardingTexts& t, const QString& folder, bool failed,
                                             QWidget* parent)
    : OnboardingColumn(14, parent)
{
    stack()->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    // An icon may yield a smaller pixmap than asked for, or none; the fixed size keeps its place
    // in the column.
    icon->setFixedSize(96, 96);
    add(icon);
    add(onboardingTitle(t(u"macos.onboarding.move.title"_s)));
    add(onboardingText(t(u"macos.onboarding.move.body"_s, {{u"folder"_s, folder}}),
                       {13, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 440}));
    if (failed)
        add(onboardingText(t(u"macos.onboarding.move.failed"_s),
                           {12, QFont::Normal, Theme::error(), Qt::AlignHCenter, 440}));
    stack()->addStretch();
    // The two stretches share the free height equally, so this fixed 60 below lifts the group
    // about 30 above the middle.
    stack()->addSpacing(60);
}

} // namespace DodiZavudiApp
