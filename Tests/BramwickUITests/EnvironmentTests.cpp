/*
 * Checks how environment values are found and overridden along a chain of three widgets: root,
 * middle and leaf. Apart from the first test, which installs nothing, the tests install
 * environments at one or two levels, write to one and read from a widget at or below it. Signal
 * spies on the inner environment show which outer writes get through to it.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"

#include <QSignalSpy>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

const EnvironmentKey<int> cardsPerRow{"test.cardsPerRow", [] { return 2; }};

class EnvironmentTest : public KitFixture {
protected:
    // Must come before the two children, which are constructed with it as parent and are deleted
    // by it.
    QWidget root;
    QWidget* middle = new QWidget(&root);
    QWidget* leaf = new QWidget(middle);
};

TEST_F(EnvironmentTest, WidgetsOutsideAnyInstalledEnvironmentSeeTheDefaults)
{
    EXPECT_EQ(Environment::of(leaf).bramwickTheme(), BramwickTheme::cockpit());
    EXPECT_EQ(Environment::of(leaf).windowSize(), QSizeF(1200, 820));
    EXPECT_EQ(Environment::of(leaf).value(cardsPerRow), 2);
    // Compares addresses: the lookup ends at the shared defaults object itself, not at an equal
    // copy.
    EXPECT_EQ(&Environment::of(leaf), &Environment::defaults());
}

TEST_F(EnvironmentTest, AWrittenValueHoldsForTheSubtreeAndSignalsOnlyRealChanges)
{
    Environment& top = Environment::install(&root);
    Environment& inner = Environment::install(middle);
    QSignalSpy topTheme(&top, &Environment::bramwickThemeChanged);
    QSignalSpy innerTheme(&inner, &Environment::bramwickThemeChanged);
    QSignalSpy innerAny(&inner, &Environment::valueChanged);

    BramwickTheme violet = BramwickTheme::cockpit();
    violet.accent = BW::violet();
    top.setBramwickTheme(violet);
    // Writing an equal theme again must stay silent, so both theme spies below still count 1.
    top.setBramwickTheme(violet);
    EXPECT_EQ(Environment::of(leaf).bramwickTheme(), violet);
    EXPECT_EQ(topTheme.count(), 1);
    EXPECT_EQ(innerTheme.count(), 1);

    top.set(cardsPerRow, 3);
    EXPECT_EQ(Environment::of(leaf).value(cardsPerRow), 3);
    // One signal for the theme and one for cardsPerRow; the repeated theme write adds none.
    EXPECT_EQ(innerAny.count(), 2);
    EXPECT_EQ(innerAny.last().at(0).toByteArray(), QByteArray("test.cardsPerRow"));
}

TEST_F(EnvironmentTest, ANestedWriteShadowsTheOuterValue)
{
    Environment& top = Environment::install(&root);
    Environment& inner = Environment::install(middle);
    inner.set(cardsPerRow, 1);
    QSignalSpy innerAny(&inner, &Environment::valueChanged);
    top.set(cardsPerRow, 5);
    EXPECT_EQ(Environment::of(leaf).value(cardsPerRow), 1);
    EXPECT_EQ(Environment::of(&root).value(cardsPerRow), 5);
    // The inner environment holds its own 1, so the outer change to 5 alters nothing it would
    // report.
    EXPECT_EQ(innerAny.count(), 0);

    // Dropping the inner value uncovers the outer one. The leaf's value goes from 1 to 5, which is
    // a real change and signals once.
    inner.reset(cardsPerRow);
    EXPECT_EQ(Environment::of(leaf).value(cardsPerRow), 5);
    EXPECT_EQ(innerAny.count(), 1);
}

TEST_F(EnvironmentTest, AForcedSchemeDecidesHowFollowingColoursResolve)
{
    BW::setFamilyAppearance(true);
    pin({false, false, false, false});
    EXPECT_EQ(resolved(BW::teal(), leaf).rgb(), QColor(0x0F, 0x76, 0x6E).rgb());
    Environment::install(middle).setColorScheme(BramwickTokens::ColorScheme::dark);
    EXPECT_EQ(resolved(BW::teal(), leaf).rgb(), QColor(0x3E, 0xCF, 0xB2).rgb());
    EXPECT_EQ(resolved(BW::teal(), &root).rgb(), QColor(0x0F, 0x76, 0x6E).rgb());
    // The root has no forced scheme above it, so it follows the pinned appearance when that turns
    // dark.
    pin({true, false, false, false});
    EXPECT_EQ(resolved(BW::teal(), &root).rgb(), QColor(0x3E, 0xCF, 0xB2).rgb());
}

} // namespace
