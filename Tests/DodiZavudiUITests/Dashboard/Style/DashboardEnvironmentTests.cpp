/*
 * Checks what dashboard widgets take from the environment above them: defaults without a root, the
 * palette by scheme and surface, the width class by width, and a card supplied by the host. Most
 * tests change one input through pin, Environment::set or resize and read the result back through
 * the same lookup the widgets use, so a later update is covered as well as the first value. The
 * rest cover spoken status lines, the spinner's angle, the copy menu and an icon's drawn colour.
 * Shared test state such as the announcer comes from the fixture.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "Platform/Pasteboard.h"
#include "TestSupport/ManualClock.h"

#include <QMenu>

#include <cmath>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using UITest::Host;

class DashboardEnvironmentTest : public UITest::DashboardFixture {};

TEST_F(DashboardEnvironmentTest, AWidgetOutsideAnyRootReadsTheDefaults)
{
    QWidget lone;
    const Environment& environment = Environment::of(&lone);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardPalette), DashboardPalette::light());
    // A dark surface beside a light palette is no contradiction: the surface only picks among the
    // dark palettes, so in the light scheme it has no effect.
    EXPECT_EQ(environment.value(DashboardKeys::surfaceChoice), SurfaceChoice::dark);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardWidthClass), DashboardWidthClass::regular);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardSurfaceHooks), nullptr);
    EXPECT_EQ(environment.value(DashboardKeys::pageViewportSize), QSizeF(0, 0));
    EXPECT_EQ(environment.value(DashboardKeys::pageViewportTopInset), 0);
    EXPECT_EQ(environment.value(DashboardKeys::stickyHeaderHeight), 0);
    EXPECT_EQ(environment.value(DashboardKeys::seriesChartHeight), 252);
    EXPECT_FALSE(environment.value(DashboardKeys::announcementsArmed));
}

// A root placed with the widget that holds it, under a window whose surface was chosen before, shows
// that surface once shown, as at a launch that starts on the surface the last one showed.
TEST_F(DashboardEnvironmentTest, APaletteRootPlacedWithItsHolderTakesTheSurfaceAlreadyChosen)
{
    pin({.dark = true});
    QWidget window;
    Environment::install(&window).set(DashboardKeys::surfaceChoice, SurfaceChoice::graphite);
    auto* holder = new QWidget;
    DashboardRoot* root = new DashboardRoot(new QWidget, holder);
    // The holder has no window yet, so the root finds no surface above it and falls back to the
    // default one, which gives the plain dark palette.
    EXPECT_EQ(paletteOf(root), DashboardPalette::dark());
    // Only the holder changes its parent here. The root below it gets no parent change event of
    // its own, so it has to look up the environment again by the time it is shown.
    holder->setParent(&window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(paletteOf(root), DashboardPalette::graphite());
}

TEST_F(DashboardEnvironmentTest, ThePaletteRootFollowsTheSchemeAndTheSurface)
{
    Host host;
    QWidget child(&host.window);
    EXPECT_EQ(paletteOf(&child), DashboardPalette::light());
    pin({.dark = true});
    EXPECT_EQ(paletteOf(&child), DashboardPalette::dark());
    host.environment().set(DashboardKeys::surfaceChoice, SurfaceChoice::graphite);
    EXPECT_EQ(paletteOf(&child), DashboardPalette::graphite());
    // The surface is still graphite at this point. The light scheme overrides it, and the choice
    // stays stored for the next change to dark.
    pin({.dark = false});
    EXPECT_EQ(paletteOf(&child), DashboardPalette::light());
}

TEST_F(DashboardEnvironmentTest, TheRootSwitchesTheWidthClassWhenTheWidthCrosses600)
{
    auto* content = new QWidget;
    DashboardRoot root(content);
    const auto widthClass = [&] { return Environment::of(content).value(DashboardKeys::dashboardWidthClass); };
    EXPECT_EQ(widthClass(), DashboardWidthClass::regular);
    // Qt holds back the resize event of a hidden widget until it is shown, so the width is set
    // first and the class is read after show and processEvents.
    root.resize(800, 300);
    root.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(widthClass(), DashboardWidthClass::regular);
    // 500 lies below the limit of 600 and 800 above it, so this one step crosses it. The class is
    // read from the content, which shows that the root's value reaches its descendants.
    root.resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(widthClass(), DashboardWidthClass::compact);
}

TEST_F(DashboardEnvironmentTest, CardBackgroundIsTheFill_orTheHostsCard)
{
    Host host;
    auto* plain = dashboardCardBackground(new QWidget, std::nullopt, 12, &host.window);
    EXPECT_NE(qobject_cast<DashboardCardSurface*>(plain), nullptr);
    delete plain;

    // Starts as red so that the later check for no fill can pass only if the hook ran and
    // overwrote it.
    std::optional<QColor> seenFill = QColor(Qt::red);
    double seenRadius = 0;
    QWidget* hostCard = nullptr;
    host.environment().set(DashboardKeys::dashboardSurfaceHooks,
                           std::make_shared<const DashboardSurfaceHooks>(
                               true, std::nullopt, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
                               [&](QWidget* content, const std::optional<QColor>& fill, double radius) {
                                   hostCard = new QWidget;
                                   // The content becomes a child of the host's card, so deleting
                                   // the card below deletes the content with it.
                                   content->setParent(hostCard);
                                   seenFill = fill;
                                   seenRadius = radius;
                                   return hostCard;
                               }));
    QWidget* card = dashboardCard(new QWidget, 16, 16.8, 14.4, std::nullopt, &host.window);
    EXPECT_EQ(card, hostCard);
    // No colour fixed at build time: the host's card reads the palette when it paints, so it follows a later change.
    EXPECT_EQ(seenFill, std::nullopt);
    // None of the numbers passed to dashboardCard is 12, so the radius the hook receives is
    // supplied by dashboardCard itself.
    EXPECT_EQ(seenRadius, 12);
    delete card;
    card = dashboardCard(new QWidget, 16, 16.8, 14.4, QColor(Qt::blue), &host.window);
    EXPECT_EQ(seenFill, QColor(Qt::blue));
    delete card;
}

TEST(StatusAnnouncementRuleTest, FirstTextOnlyWhenArmed_laterTextsWhenTheyDiffer)
{
    struct Case {
        std::optional<QString> seen;
        const char* text;
        bool armed;
        bool announces;
    };
    // No seen value means that the line has not had a text yet, which differs from having shown an
    // empty one. A first text speaks only when armed. After that a changed text speaks even when
    // not armed, as from an empty text to "Lädt", while an unchanged or empty text stays silent.
    const Case cases[] = {
        {std::nullopt, "", true, false},
        {std::nullopt, "Lädt", false, false},
        {std::nullopt, "Lädt", true, true},
        {QStringLiteral("Lädt"), "Lädt", true, false}, {QStringLiteral("Lädt"), "Fertig", false, true},
                                                        {QStringLiteral(""), "Lädt", false, true},
                                                         {QStringLiteral("Lädt"), "", true, false},
                                                        };
    for (const Case& c : cases)
        EXPECT_EQ(StatusAnnouncementRule::announces(c.seen, QString::fromUtf8(c.text), c.armed), c.announces)
            << c.seen.value_or(QStringLiteral("<none>")).toStdString() << " -> " << c.text << " armed " << c.armed;
}

TEST_F(DashboardEnvironmentTest, AStatusLineSpeaksChangesAndAnEarlierTextAgainAfterEmpty)
{
    Host host;
    QWidget line(&host.window);
    // The first text comes before announcements are armed, so it is remembered but not spoken.
    // Arming does not make up for it: the same text set again is no change.
    announcesStatus(&line, QStringLiteral("Lädt"));
    host.environment().set(DashboardKeys::announcementsArmed, true);
    announcesStatus(&line, QStringLiteral("Lädt"));
    EXPECT_TRUE(announcer.announced.isEmpty());
    // The empty text is silent but replaces the remembered one, so the "Lädt" that follows counts
    // as a change and is the single announcement expected.
    announcesStatus(&line, QString());
    announcesStatus(&line, QStringLiteral("Lädt"));
    EXPECT_EQ(announcer.announced, QStringList{QStringLiteral("Lädt")});
}

// The dashboard's ring turns once in 0.7 s from 135 degrees before three o'clock, and rings shown
// at different moments turn in step because the phase comes from the clock alone.
TEST(BusySpinnerTest, TheAngleDependsOnlyOnTheClock)
{
    using namespace std::chrono_literals;
    Platform::ManualClock time;
    BramwickUI::AnimationClock clock{time};
    QWidget owner;
    // The remainder within 0.7 s gives the part of a turn. At 0.35 s that is half, so the angle is
    // -135 + 180 = 45 degrees.
    const auto expected = [&time] {
        const double seconds = std::chrono::duration<double>(time.now()).count();
        return -135 + 360 * std::fmod(seconds, 0.7) / 0.7;
    };
    // Within the one frame the ring may lag, whole turns apart.
    const auto shows = [&expected](const BramwickUI::BusySpinner& ring) {
        // Adding 540, taking the remainder by 360 and subtracting 180 folds the difference into
        // -180 to 180. A ring at -359 from the expected angle gives 181, then 1, so it counts as
        // one degree off and not almost a full turn.
        const double off = std::fmod(ring.look().restAngle + ring.angle() - expected() + 540, 360.0) - 180;
        // One frame of 16 ms at 0.7 s a turn is about 8.2 degrees.
        return std::abs(off) < 360 * 0.016 / 0.7;
    };
    BramwickUI::BusySpinner first(&owner, BusySpinner::look(), clock);
    first.setRunning(true);
    EXPECT_TRUE(shows(first));
    time.advance(350ms);
    EXPECT_TRUE(shows(first));
    // This ring starts 350 ms, half a turn, after the first. If it counted from its own start it
    // would be 180 degrees off and fail.
    BramwickUI::BusySpinner later(&owner, BusySpinner::look(), clock);
    later.setRunning(true);
    EXPECT_TRUE(shows(later));
    // 1234 ms is one whole turn and 534 ms more, so the angle also has to wrap correctly.
    time.advance(1234ms);
    EXPECT_TRUE(shows(first));
    EXPECT_TRUE(shows(later));
    first.setRunning(false);
    // The angle is counted from the look's restAngle, so 0 means the ring stands at its resting
    // position.
    EXPECT_EQ(first.angle(), 0) << "a stopped ring rests";
}

TEST_F(DashboardEnvironmentTest, TheCopyMenuPutsTheTextOnThePasteboard)
{
    QWidget owner;
    QMenu* menu = copyMenu(&owner, QStringLiteral("72 bpm"));
    // An assertion that ends the test, because first() below must not be called on an empty list.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions().first()->text().isEmpty());
    menu->actions().first()->trigger();
    EXPECT_EQ(Platform::Pasteboard::general().text(), QStringLiteral("72 bpm"));
}

// An icon made before it hangs in a dark page is drawn in the dark palette's colour, and follows the
// scheme as it changes.
TEST_F(DashboardEnvironmentTest, ALineIconTakesItsColourFromWhereItPaints)
{
    // The icon is given a pointer to a palette member, not a colour, so the colour can be looked
    // up in whichever palette applies when it paints.
    auto* icon = new LineIcon(QStringLiteral("moon"), &DashboardPalette::text);
    Host host;
    pin({.dark = true});
    icon->setParent(&host.window);
    host.show();
    // The most opaque pixel of the icon drawn alone, without its parent's background.
    const auto ink = [icon] {
        // DrawChildren without DrawWindowBackground leaves the widget's background out, so what is
        // opaque in the transparent image was drawn by the icon.
        QImage image(icon->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        icon->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QColor most = Qt::transparent;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > most.alpha())
                    most = pixel;
        return most;
    };
    // Edges blend, so the colour is compared within a few steps.
    const auto near = [](const QColor& drawn, const QColor& wanted) {
        return std::abs(drawn.red() - wanted.red()) < 8 && std::abs(drawn.green() - wanted.green()) < 8 &&
               std::abs(drawn.blue() - wanted.blue()) < 8;
    };
    // If nothing were drawn, ink would return the transparent start colour and the comparisons
    // below would say nothing about the icon.
    ASSERT_GT(ink().alpha(), 128);
    EXPECT_TRUE(near(ink(), DashboardPalette::dark().text)) << ink().name().toStdString();
    pin({.dark = false});
    EXPECT_TRUE(near(ink(), DashboardPalette::light().text)) << ink().name().toStdString();
}
