/*
 * Checks that the colour scheme picker and its popup list draw in the family tokens of the page's
 * own scheme. One loop runs the same steps for light and dark: build a picker in a page with its
 * own environment, switch that environment, render, then compare palettes with the tokens. Each
 * pass builds a new page, so no colours carry over.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"

#include <QAbstractItemView>

namespace {

using namespace BramwickUI;
namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickTokens::ColorScheme;

class FamilyPickerTest : public KitTest::KitFixture {};

TEST_F(FamilyPickerTest, DrawsItsBoxAndOpenListInTheFamilyColoursOfItsSchemeNotTheSystems)
{
    // The system stays light; only the page's scheme changes.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const bool dark = scheme == ColorScheme::dark;
        QWidget page;
        // The page begins in the opposite scheme, for dark in light, so a picker that kept its
        // construction colours would fail the checks below.
        Environment::install(&page).setColorScheme(dark ? ColorScheme::light : ColorScheme::dark);
        auto* picker =
            new FamilyColorSchemePicker(FamilyColorScheme::dark, FamilyColorSchemeStrings::german(), false, &page);
        page.resize(240, 40);
        picker->setGeometry(8, 8, 224, 24);
        page.show();
        // The page turns after the picker took its colours: the next paint follows.
        Environment::of(&page).setColorScheme(scheme);
        FamilyGallery::save(QStringLiteral("picker-%1").arg(dark ? u"dark" : u"light"), picker, QSize());
        EXPECT_EQ(picker->palette().color(QPalette::ButtonText), Tokens::text.color(scheme)) << dark;
        EXPECT_EQ(picker->palette().color(QPalette::Button), Tokens::card2.color(scheme)) << dark;

        picker->showPopup();
        QAbstractItemView* list = picker->view();
        EXPECT_EQ(list->palette().color(QPalette::Text), Tokens::text.color(scheme)) << dark;
        // The popup is a window around the list, so its background is checked apart from the
        // list's own palette.
        EXPECT_EQ(list->window()->palette().color(QPalette::Window), Tokens::card.color(scheme)) << dark;
        EXPECT_EQ(list->palette().color(QPalette::Highlight), Tokens::accent.color(scheme)) << dark;
        FamilyGallery::save(QStringLiteral("picker-list-%1").arg(dark ? u"dark" : u"light"), list->window(), QSize());
        picker->hidePopup();
        // Index 2 is the dark entry the picker was built with.
        EXPECT_EQ(picker->currentIndex(), 2) << "opening changes nothing";
    }
}

} // namespace
