#include "DodiZavudiApp/Window/DashboardWindow.h"
#include "DodiZavudiApp/Window/HealthFamilyTexts.h"
#include "DodiZavudiApp/Window/HealthSidebar.h"
#include "DodiZavudiApp/Window/MainWindow.h"
#include "DodiZavudiApp/Window/SidebarMinimum.h"
#include "DodiZavudiApp/Window/WindowFront.h"

#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using Page = DashboardPageID;

namespace {

HealthFamilyTexts echoTexts()
{
    return HealthFamilyTexts([](const QString& key, const QHash<QString, QString>&) { return key; });
}

TEST(HealthSidebarTest, GroupsThePagesIntoOverviewAndAreasLeavingOutEmptyGroups)
{
    using Group = HealthSidebar::Group;
    const QString overview = QStringLiteral("macos.family.group.overview");
    const QString areas = QStringLiteral("macos.family.group.areas");
    const struct {
        QList<Page> pages;
        QList<Group> groups;
    } cases[] = {
        {{Page::overview, Page::sleep, Page::body, Page::activity, Page::vitals, Page::workout},
         {{overview, {Page::overview}},
          {areas, {Page::sleep, Page::body, Page::activity, Page::vitals, Page::workout}}}},
        {{Page::sleep, Page::workout}, {{areas, {Page::sleep, Page::workout}}}},
        {{Page::overview}, {{overview, {Page::overview}}}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HealthSidebar::groups(c.pages), c.groups) << c.pages.size();
}

TEST(HealthSidebarTest, PageNamesAndSymbolsComeFromTheFixedTable)
{
    const struct {
        Page page;
        const char* key;
        const char* symbol;
    } rows[] = {
        {Page::overview, "macos.family.page.overview", "square.grid.2x2"},
        {Page::sleep, "health.layout.section.sleep", "bed.double"},
        {Page::body, "health.layout.section.body", "figure.stand"},
        {Page::activity, "health.layout.section.activity", "flame"},
        {Page::vitals, "health.layout.section.vitals", "heart"},
        {Page::workout, "macos.family.page.workout", "figure.run"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(echoTexts().pageName(row.page), QLatin1String(row.key));
        EXPECT_EQ(HealthSidebar::symbol(row.page), QLatin1String(row.symbol));
    }
}

TEST(HealthSidebarTest, ClickingARowReportsItEveryTimeAlsoWhenItIsSelected)
{
    HealthSidebar sidebar(echoTexts(), {Page::overview, Page::sleep, Page::workout}, nullptr);
    sidebar.resize(220, 500);
    sidebar.show();
    sidebar.setSelection(Page::workout);
    QSignalSpy selected(&sidebar, &HealthSidebar::selected);
    QSignalSpy tapped(&sidebar, &HealthSidebar::rowTapped);
    QWidget* row = TestSupport::widgetNamed(&sidebar, echoTexts().pageName(Page::workout), QAccessible::ListItem);
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_EQ(tapped.count(), 2);
    EXPECT_EQ(tapped.at(1).at(0).value<Page>(), Page::workout);
    EXPECT_EQ(selected.count(), 2);
    // The sidebar shows what it is given, not what was clicked.
    EXPECT_EQ(sidebar.selection(), Page::workout);
}

// A window whose split view is added later; the first pane is restored at a given width.
struct SplitWindow {
    QWidget window;
    QPointer<QSplitter> split;

    void addSplit(int sidebarWidth)
    {
        split = new QSplitter(&window);
        split->setChildrenCollapsible(false);
        split->addWidget(new QWidget);
        split->addWidget(new QWidget);
        split->resize(1000, 600);
        split->show();
        const int room = split->width() - split->handleWidth();
        split->setSizes({sidebarWidth, room - sidebarWidth});
    }
    int sidebarWidth() const { return split->sizes().value(0); }
};

TEST(SidebarMinimumTest, WidensOnlyASidebarNarrowerThanItsMinimum)
{
    const struct {
        int restored, min, ideal, expected;
    } cases[] = {
        {150, 180, 220, 220},
        {200, 180, 220, 200},
        {150, 180, 160, 180},
    };
    for (const auto& c : cases) {
        Platform::ManualClock clock;
        SplitWindow w;
        w.window.resize(1000, 600);
        w.addSplit(c.restored);
        ASSERT_EQ(w.sidebarWidth(), c.restored);
        SidebarMinimum::enforce(&w.window, c.min, c.ideal, 320, 0, clock);
        clock.advance(0ms);
        EXPECT_EQ(w.sidebarWidth(), c.expected) << c.restored << " " << c.ideal;
        EXPECT_EQ(w.split->widget(0)->minimumWidth(), c.min);
        EXPECT_EQ(w.split->widget(0)->maximumWidth(), 320);
    }
}

TEST(SidebarMinimumTest, AHiddenSidebarIsLeftAlone)
{
    Platform::ManualClock clock;
    SplitWindow w;
    w.addSplit(150);
    w.split->widget(0)->hide();
    SidebarMinimum::enforce(&w.window, 180, 220, 320, 0, clock);
    clock.advance(0ms);
    EXPECT_TRUE(w.split->widget(0)->isHidden());
    EXPECT_EQ(w.split->widget(0)->minimumWidth(), 180) << "the limits are set all the same";
    w.split->widget(0)->show();
    EXPECT_EQ(w.sidebarWidth(), 150) << "but nothing was moved";
}

TEST(SidebarMinimumTest, LooksNineTimesAQuarterSecondApart)
{
    for (const auto& [appearsAfter, repaired] : {std::pair{1100ms, true}, std::pair{2100ms, false}}) {
        Platform::ManualClock clock;
        SplitWindow w;
        SidebarMinimum::enforce(&w.window, 180, 220, 320, 0, clock);
        clock.advance(appearsAfter);
        w.addSplit(150);
        clock.advance(1250ms + 1000ms - appearsAfter);
        EXPECT_EQ(w.sidebarWidth(), repaired ? 220 : 150) << appearsAfter.count();
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

TEST(SidebarMinimumTest, AClosedWindowEndsTheRetries)
{
    Platform::ManualClock clock;
    auto* window = new QWidget;
    SidebarMinimum::enforce(window, 180, 220, 320, 0, clock);
    clock.advance(0ms);
    delete window;
    clock.advance(3s);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(WindowFrontTest, LooksAgainEveryTenthOfASecondThenActivatesTheApp)
{
    Platform::ManualClock clock;
    QWidget window;
    int looks = 0;
    QWidget* shown = nullptr;
    int activations = 0;
    WindowFront::bringWhenReady(
        30, [&]() -> QWidget* { return ++looks == 3 ? &window : nullptr; }, clock, [&](QWidget* w) { shown = w; },
        [&] { ++activations; });
    clock.advance(199ms);
    EXPECT_EQ(shown, nullptr);
    clock.advance(1ms);
    EXPECT_EQ(shown, &window);
    EXPECT_EQ(looks, 3);

    looks = 0;
    WindowFront::bringWhenReady(
        0,
        [&]() -> QWidget* {
            ++looks;
            return nullptr;
        },
        clock, {}, [&] { ++activations; });
    EXPECT_EQ(activations, 1) << "no tries left: the app is activated at once";
    EXPECT_EQ(clock.pendingTimers(), 0);

    WindowFront::bringWhenReady(
        30,
        [&]() -> QWidget* {
            ++looks;
            return nullptr;
        },
        clock, {}, [&] { ++activations; });
    clock.advance(10s);
    EXPECT_EQ(looks, 1 + 31);
    EXPECT_EQ(activations, 2);
}

TEST(MainWindowTest, DefaultSizeFollowsTheScreen)
{
    EXPECT_EQ(MainWindow::defaultSize(std::nullopt), QSize(1200, 680));
    EXPECT_EQ(MainWindow::defaultSize(QSize(700, 500)), QSize(720, 520));
    EXPECT_EQ(MainWindow::defaultSize(QSize(1440, 875)), QSize(1200, 680));
    EXPECT_EQ(MainWindow::defaultSize(QSize(1000, 600)), QSize(960, 560));
}

TEST(OnboardingRuleTest, OpensWhenTheWelcomeIsDueAndOncePerRunForUnacceptedTerms)
{
    const struct {
        WelcomeState welcome;
        bool accepted, hold, shownThisRun, opens;
    } cases[] = {
        {WelcomeState::shown, true, false, true, true},    {WelcomeState::shown, false, false, false, true},
        {WelcomeState::hidden, false, false, false, true}, {WelcomeState::hidden, false, false, true, false},
        {WelcomeState::hidden, true, false, false, false}, {WelcomeState::unknown, false, false, false, false},
        {WelcomeState::shown, false, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DashboardWindow::opensOnboarding(c.welcome, c.accepted, c.hold, c.shownThisRun), c.opens)
            << int(c.welcome) << c.accepted << c.hold << c.shownThisRun;
    }
}

} // namespace
