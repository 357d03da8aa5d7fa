/*
 * Checks the dashboard's palettes and the small rules that go with them: which palette a scheme
 * and surface give, which content mode applies, and when a width counts as compact. Most tests run
 * a table of inputs through one pure function, so a new case is a new row. The palettes are shared
 * constants reached by reference, and the tests rely on that when they compare addresses. The last
 * test ties palettes and focus rings together by measuring contrast.
 */
#include "UITestSupport.h"

#include "BramwickUICore/Colour/FocusRingContrast.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardSurfaceHooks.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardWidthClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DodiZavudiUI;

namespace {

// Comparing the text form checks alpha and colour at 8 bits a channel and prints readable values
// on failure. QColor's own comparison also looks at the colour model and at finer channel values.
QString argbOf(const QColor& color) { return color.name(QColor::HexArgb); }

} // namespace

TEST(DashboardPaletteTest, ResolvePicksByScheme_andDarkSurface)
{
    struct Case {
        ColorScheme scheme;
        SurfaceChoice surface;
        const DashboardPalette& expected;
    };
    // In the light scheme the surface makes no difference. In the dark scheme a light surface has
    // no palette of its own and falls back to the plain dark one.
    const Case cases[] = {
        {ColorScheme::light, SurfaceChoice::light, DashboardPalette::light()},
        {ColorScheme::light, SurfaceChoice::clear, DashboardPalette::light()},
        {ColorScheme::light, SurfaceChoice::graphite, DashboardPalette::light()},
        {ColorScheme::dark, SurfaceChoice::light, DashboardPalette::dark()},
        {ColorScheme::dark, SurfaceChoice::dark, DashboardPalette::dark()},
        {ColorScheme::dark, SurfaceChoice::neutral, DashboardPalette::neutral()},
        {ColorScheme::dark, SurfaceChoice::graphite, DashboardPalette::graphite()},
        {ColorScheme::dark, SurfaceChoice::clear, DashboardPalette::clear()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&DashboardPalette::resolve(c.scheme, c.surface), &c.expected) << int(c.scheme) << int(c.surface);
}

TEST(DashboardPaletteTest, SurfacePalettesReplaceElevenFields_andKeepTheDarkRest)
{
    const DashboardPalette& dark = DashboardPalette::dark();
    const DashboardPalette& graphite = DashboardPalette::graphite();
    EXPECT_EQ(argbOf(graphite.bg), QStringLiteral("#ff23201d"));
    EXPECT_EQ(argbOf(graphite.card2), QStringLiteral("#ff3d3934"));
    // The fields from here on are not replaced by the surface, so a change to the dark palette
    // must carry through to graphite.
    EXPECT_EQ(graphite.danger, dark.danger);
    EXPECT_EQ(graphite.accent, dark.accent);
    EXPECT_EQ(graphite.tip, dark.tip);
    EXPECT_EQ(graphite.hover, dark.hover);
    EXPECT_EQ(graphite.shadowOpacity, dark.shadowOpacity);

    const DashboardPalette& neutral = DashboardPalette::neutral();
    // rgb() reports the colour as fully opaque, so this compares red, green and blue alone. The
    // alpha is checked on the next line, within less than one step of an 8-bit channel, 1/255 or
    // about 0.0039.
    EXPECT_EQ(neutral.border.rgb(), QColor(255, 255, 255).rgb());
    EXPECT_NEAR(neutral.border.alphaF(), 0.09, 0.003);
    EXPECT_NEAR(neutral.line.alphaF(), 0.09, 0.003);
    EXPECT_EQ(argbOf(DashboardPalette::clear().border), QStringLiteral("#ff3c4a60"));
}

TEST(DashboardPaletteTest, LightAndDarkCarryTheTokenColours)
{
    EXPECT_EQ(argbOf(DashboardPalette::light().bg), QStringLiteral("#fff6f7f8"));
    EXPECT_EQ(argbOf(DashboardPalette::dark().bg), QStringLiteral("#ff121212"));
    EXPECT_EQ(argbOf(DashboardPalette::dark().accent), QStringLiteral("#ff3ecfb2"));
    EXPECT_EQ(argbOf(DashboardPalette::light().well), QStringLiteral("#ffe5e7eb"));
    EXPECT_EQ(DashboardPalette::light().headShadowOpacity, 0.07);
    EXPECT_EQ(DashboardPalette::dark().headShadowOpacity, 0.3);
}

TEST(DashboardPaletteTest, EqualityIsFieldByField)
{
    // A copy by value, so that changing a field leaves the shared dark palette untouched. One
    // differing field is enough to make the two unequal.
    DashboardPalette copy = DashboardPalette::dark();
    EXPECT_EQ(copy, DashboardPalette::dark());
    copy.shadowOpacity = 0.5;
    EXPECT_NE(copy, DashboardPalette::dark());
}

TEST(DashboardPaletteTest, HeatSteps)
{
    const DashboardPalette& p = DashboardPalette::dark();
    struct Case {
        const char* tone;
        qint64 level;
        QColor expected;
    };
    // Levels of zero and below give the empty well colour, whatever the tone. Levels above the
    // last step stay on it, so 9 gives the same teal as 4. A tone without colours of its own, here
    // violet, uses the palette's ink, more opaque with each level: 0.2, 0.35 and 0.7 for levels 1,
    // 2 and 4.
    const Case cases[] = {
        {"teal", 0, p.well},
        {"teal", -3, p.well},
        {"teal", 1, QColor(0x13, 0x4e, 0x4a)},
        {"teal", 4, QColor(0x5e, 0xea, 0xd4)},
        {"teal", 9, QColor(0x5e, 0xea, 0xd4)},
        {"orange", 2, QColor(0xc2, 0x41, 0x0c)},
        {"violet", 1, p.ink(0.2)},
        {"violet", 2, p.ink(0.35)},
        {"violet", 4, p.ink(0.7)},
        {"violet", 0, p.well},
    };
    for (const Case& c : cases)
        EXPECT_EQ(argbOf(p.heatStep(QString::fromLatin1(c.tone), c.level)), argbOf(c.expected))
            << c.tone << " " << c.level;
}

TEST(DashboardContentModeTest, WidgetBoardWins_thenTheEditGridWhenEditingWithAnEditModel)
{
    // The loops run through all four combinations. The board wins in each of them, and without it
    // the edit grid needs both flags; editing without an edit model still shows the sections.
    for (const bool editing : {false, true})
        for (const bool hasEdit : {false, true}) {
            EXPECT_EQ(DashboardContentModes::resolve(true, editing, hasEdit), DashboardContentMode::widgetBoard);
            EXPECT_EQ(DashboardContentModes::resolve(false, editing, hasEdit),
                      editing && hasEdit ? DashboardContentMode::editGrid : DashboardContentMode::sections);
        }
}

TEST(DashboardWidthClassTest, CompactOnlyForPositiveWidthsBelow600)
{
    // Zero and negative widths count as regular, so a widget not yet laid out does not start
    // compact. 599.5 is compact, so the width is not rounded up first, and NaN has to end up as
    // regular too.
    const std::pair<double, DashboardWidthClass> cases[] = {
        {0, DashboardWidthClass::regular},
        {-5, DashboardWidthClass::regular},
        {1, DashboardWidthClass::compact},
        {599.5, DashboardWidthClass::compact},
        {600, DashboardWidthClass::regular},
        {std::numeric_limits<double>::quiet_NaN(), DashboardWidthClass::regular},
        {std::numeric_limits<double>::infinity(), DashboardWidthClass::regular},
    };
    for (const auto& [width, expected] : cases)
        EXPECT_EQ(DashboardWidthClasses::of(width), expected) << width;
    EXPECT_TRUE(DashboardWidthClasses::isCompact(DashboardWidthClass::compact));
    EXPECT_FALSE(DashboardWidthClasses::isCompact(DashboardWidthClass::regular));
    EXPECT_EQ(DashboardWidthClasses::kpiColumns(DashboardWidthClasses::of(390)), 2);
    EXPECT_EQ(DashboardWidthClasses::kpiColumns(DashboardWidthClasses::of(1024)), 4);
}

TEST(DashboardSurfaceHooksTest, FamilyPageStartsFalse)
{
    // The last argument is the hook that builds a card. This one hands the content back as its own
    // card.
    const DashboardSurfaceHooks hooks(false, std::nullopt, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      [](QWidget* content, const std::optional<QColor>&, double) { return content; });
    EXPECT_FALSE(hooks.familyPage);
    EXPECT_FALSE(hooks.showsDragStrip);
}

// Every ring style in every palette stands out at least 3:1 from the cards and the page it lies on.
TEST(DashboardPaletteTest, FocusRingsStandOutFromCardsAndPage)
{
    const DashboardPalette* palettes[] = {&DashboardPalette::light(), &DashboardPalette::dark(),
                                          &DashboardPalette::neutral(), &DashboardPalette::graphite()};
    for (const DashboardPalette* palette : palettes) {
        for (DashboardFocusRingStyle ring : {DashboardFocusRingStyle::cursor, DashboardFocusRingStyle::outlineButton,
                                             DashboardFocusRingStyle::layoutControl}) {
            const FocusRingLook look = FocusRingLook::of(ring, *palette);
            // lowest gives the weakest contrast against the listed backgrounds, so one check
            // covers both the card and the page.
            EXPECT_GE(BramwickUICore::FocusRingContrast::lowest(look.color, {palette->card, palette->bg}), 3.0)
                << int(ring) << " on " << argbOf(palette->bg).toStdString();
        }
    }
}
