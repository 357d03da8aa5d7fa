/*
 * Tests the family sidebar with its items, its top strip and its footer. The strip's height
 * depends on whether a day band lies above and on the stored day band mode, so the fixture removes
 * that preference after each test. Selection is set on the sidebar by key and passed on to the
 * items, whose count colour also follows the light set in the window's environment.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/FamilySidebar.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "Platform/Defaults.h"
#include "TestSupport/AccessibleLookup.h"

#include <QSignalSpy>

using namespace BramwickUI;
namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickTokens::ColorScheme;

namespace {

class FamilySideItemTest : public KitTest::KitFixture {
protected:
    void TearDown() override
    {
        // The day band lives in the shared family suite; a leftover "off" would make the next
        // sidebar with a band above start with a strip of 44 instead of 14.
        FamilyPreferences::suite().remove(FamilyPreferences::dayBandKey);
        KitFixture::TearDown();
    }
};

TEST_F(FamilySideItemTest, TheTopStripMakesRoomForTheTitleBarUnlessTheBandIsAbove)
{
    struct Case {
        bool bandAbove;
        std::optional<QString> dayBand;
        int height;
    };
    // The strip is 14 high only when the band is above and not switched off; otherwise it is 44.
    // "OFF" is not the exact value that switches the band off, so it gives 14 like a missing one.
    const Case cases[] = {
        {false, QStringLiteral("slim"), 44}, {false, std::nullopt, 44}, {true, QStringLiteral("off"), 44},
        {true, QStringLiteral("slim"), 14},  {true, std::nullopt, 14},  {true, QStringLiteral("OFF"), 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilySidebar::topStripHeight(c.bandAbove, c.dayBand), c.height) << c.bandAbove;

    FamilySidebar sidebar(BramwickTokens::FamilyApp::dodiZavudi, QStringLiteral("Lumo"), std::nullopt, std::nullopt,
                                                                                true);
    // The strip sits above the app header, so the header starts where the strip ends.
    auto* header = TestSupport::widgetNamed<AppHeader>(&sidebar, QStringLiteral("Lumo"), QAccessible::Grouping);
    ASSERT_TRUE(header);
    const auto headerTop = [&sidebar, header] {
        // The sidebar is never shown, so its layout has to be activated by hand before the
        // header's position is up to date.
        sidebar.layout()->activate();
        return header->y();
    };
    EXPECT_EQ(headerTop(), 14);
    FamilyPreferences::setDayBand(DayBandMode::off);
    EXPECT_EQ(headerTop(), 44) << "follows the shared day band";
}

TEST_F(FamilySideItemTest, ItemsShowTheCallersSelectionAndPlainCounts)
{
    QWidget window;
    auto* sleep = new FamilySideItem(QStringLiteral("Schlaf"), QStringLiteral("moon"), QStringLiteral("sleep"), 1234);
    auto* walk = new FamilySideItem(QStringLiteral("Gehen"), QStringLiteral("figure.walk"), QStringLiteral("walk"));
    auto* sidebar = new FamilySidebar(
        BramwickTokens::FamilyApp::dodiZavudi,
        QStringLiteral("Lumo"), QStringLiteral("Bereit"), std::nullopt, false,
                                               {new FamilySideGroup(QStringLiteral("Übersicht")), sleep, walk},
                                                &window);
    // Items show the plain digits, unlike FamilySideRow, which groups them by locale.
    EXPECT_EQ(sleep->countText(), QStringLiteral("1234")) << "no grouping";
    EXPECT_TRUE(TestSupport::widgetNamed<AppHeader>(sidebar, QStringLiteral("Lumo, Bereit"), QAccessible::Grouping));

    QSignalSpy picked(walk, &FamilySideItem::picked);
    walk->click();
    ASSERT_EQ(picked.count(), 1);
    sidebar->setSelection(QStringLiteral("sleep"));
    EXPECT_TRUE(sleep->isSelected());
    EXPECT_FALSE(walk->isSelected());
    QAccessible::State state;
    // The selection must also reach assistive technology through the accessible state, as colour
    // alone does not tell a screen reader.
    sleep->addAccessibleState(state);
    EXPECT_TRUE(state.selected);

    EXPECT_EQ(sleep->countColour(), Tokens::text.color(ColorScheme::light)) << "a selected count is primary";
    // Selecting the other row takes the selection from sleep, so its count falls back to the
    // secondary colour. The light set next then makes it primary with no selection involved.
    sidebar->setSelection(QStringLiteral("walk"));
    EXPECT_EQ(sleep->countColour(), Tokens::textSecondary.color(ColorScheme::light));
    Environment::install(&window).set(EnvironmentKeys::familyLightActive, true);
    EXPECT_EQ(sleep->countColour(), Tokens::text.color(ColorScheme::light)) << "primary under the light";

    sidebar->resize(FamilySidebar::width, 480);
    for (bool lit : {false, true}) {
        Environment::install(&window).set(EnvironmentKeys::familyLightActive, lit);
        FamilyGallery::save(QStringLiteral("family-sidebar-%1").arg(lit ? u"lit" : u"unlit"), sidebar, QSize(), 2);
    }
    // Both positions are mapped into the sidebar, so they can be compared whatever widgets lie
    // between it and the items.
    EXPECT_LT(sleep->mapTo(sidebar, QPoint()).y(), walk->mapTo(sidebar, QPoint()).y()) << "in the order given";
}

TEST_F(FamilySideItemTest, TheFooterIsALinkOnlyWithAnAddress)
{
    FamilySidebar plain(BramwickTokens::FamilyApp::dodiZavudi, QStringLiteral("Lumo"), std::nullopt, std::nullopt,
                                                                              false);
    FamilySidebar linked(BramwickTokens::FamilyApp::dodiZavudi,
                         QStringLiteral("Lumo"), std::nullopt, QUrl(QStringLiteral("https://example.org")), false);
    // The same control type serves both footers; the address decides whether it is disabled static
    // text or an enabled link.
    auto* text =
        TestSupport::widgetNamed<ClickableControl>(&plain, QStringLiteral("Bramwick"), QAccessible::StaticText);
    auto* link = TestSupport::widgetNamed<ClickableControl>(&linked, QStringLiteral("Bramwick"), QAccessible::Link);
    ASSERT_TRUE(text && link);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(link->isEnabled());
}

} // namespace
