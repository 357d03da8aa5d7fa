#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "Platform/Pasteboard.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using UITest::Host;

class DashboardEnvironmentTest : public UITest::DashboardFixture {};

TEST_F(DashboardEnvironmentTest, AWidgetOutsideAnyRootReadsTheDefaults)
{
    QWidget lone;
    const Environment& environment = Environment::of(&lone);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardPalette), DashboardPalette::light());
    EXPECT_EQ(environment.value(DashboardKeys::surfaceChoice), SurfaceChoice::dark);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardWidthClass), DashboardWidthClass::regular);
    EXPECT_EQ(environment.value(DashboardKeys::dashboardSurfaceHooks), nullptr);
    EXPECT_EQ(environment.value(DashboardKeys::pageViewportSize), QSizeF(0, 0));
    EXPECT_EQ(environment.value(DashboardKeys::pageViewportTopInset), 0);
    EXPECT_EQ(environment.value(DashboardKeys::stickyHeaderHeight), 0);
    EXPECT_EQ(environment.value(DashboardKeys::seriesChartHeight), 252);
    EXPECT_FALSE(environment.value(DashboardKeys::announcementsArmed));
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
    pin({.dark = false});
    EXPECT_EQ(paletteOf(&child), DashboardPalette::light());
}

TEST_F(DashboardEnvironmentTest, TheRootSwitchesTheWidthClassWhenTheWidthCrosses600)
{
    auto* content = new QWidget;
    DashboardRoot root(content);
    const auto widthClass = [&] { return Environment::of(content).value(DashboardKeys::dashboardWidthClass); };
    EXPECT_EQ(widthClass(), DashboardWidthClass::regular);
    root.resize(800, 300);
    root.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(widthClass(), DashboardWidthClass::regular);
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

    QColor seenFill;
    double seenRadius = 0;
    auto* hostCard = new QWidget;
    host.environment().set(DashboardKeys::dashboardSurfaceHooks,
                           std::make_shared<const DashboardSurfaceHooks>(
                               true, std::nullopt, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
                               [&](QWidget* content, const QColor& fill, double radius) {
                                   content->setParent(hostCard);
                                   seenFill = fill;
                                   seenRadius = radius;
                                   return hostCard;
                               }));
    QWidget* card = dashboardCard(new QWidget, 16, 16.8, 14.4, std::nullopt, &host.window);
    EXPECT_EQ(card, hostCard);
    EXPECT_EQ(seenFill, DashboardPalette::light().card);
    EXPECT_EQ(seenRadius, 12);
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
    const Case cases[] = {
        {std::nullopt, "", true, false},        {std::nullopt, "Lädt", false, false},
        {std::nullopt, "Lädt", true, true},     {QStringLiteral("Lädt"), "Lädt", true, false},
        {QStringLiteral("Lädt"), "Fertig", false, true}, {QStringLiteral(""), "Lädt", false, true},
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
    announcesStatus(&line, QStringLiteral("Lädt"));
    host.environment().set(DashboardKeys::announcementsArmed, true);
    announcesStatus(&line, QStringLiteral("Lädt"));
    EXPECT_TRUE(announcer.announced.isEmpty());
    announcesStatus(&line, QString());
    announcesStatus(&line, QStringLiteral("Lädt"));
    EXPECT_EQ(announcer.announced, QStringList{QStringLiteral("Lädt")});
}

TEST(BusySpinnerTest, TheAngleDependsOnlyOnTheClock)
{
    EXPECT_DOUBLE_EQ(BusySpinner::angle(0), -135);
    EXPECT_NEAR(BusySpinner::angle(0.35), 45, 1e-9);
    EXPECT_NEAR(BusySpinner::angle(0.35 + 1.4), BusySpinner::angle(0.35), 1e-6);
}

TEST_F(DashboardEnvironmentTest, TheCopyMenuPutsTheTextOnThePasteboard)
{
    QWidget owner;
    QMenu* menu = copyMenu(&owner, QStringLiteral("72 bpm"));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions().first()->text().isEmpty());
    menu->actions().first()->trigger();
    EXPECT_EQ(Platform::Pasteboard::general().text(), QStringLiteral("72 bpm"));
}
