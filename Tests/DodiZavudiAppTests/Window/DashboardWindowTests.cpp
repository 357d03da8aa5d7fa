#include "../CoreModelFixture.h"
#include "WindowRender.h"

#include "DodiZavudiApp/Board/FamilyHeaderControls.h"
#include "DodiZavudiApp/Window/DashboardWindow.h"
#include "DodiZavudiApp/Window/HealthFamilyTexts.h"
#include "DodiZavudiApp/Window/HealthSidebar.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Controls/Segmented.h"
#include "BramwickUI/Family/DayBand.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"
#include "TestSupport/AccessibleLookup.h"

#include <QLabel>
#include <QSplitter>
#include <QTest>

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using Page = DashboardPageID;

namespace {

class NoSiblings final : public SiblingStatusClient, public SiblingDayClient {
public:
    QCoro::Task<QHash<QString, BramwickLink::LinkSiblingState>> statusOfAll(QString) const override { co_return {}; }
    QCoro::Task<std::optional<QList<BramwickLinkCore::LinkDayEntry>>>
    dayEntries(BramwickLinkCore::LinkFamilyMember, BramwickLinkCore::LinkDay) const override
    {
        co_return std::nullopt;
    }
};

// The main window over the stand-in core, with its demo data switched on by the welcome.
class DashboardWindowTest : public CoreModelFixture {
protected:
    MainWindow::Options options()
    {
        MainWindow::Options o;
        o.dashboard.defaults = &defaults;
        o.dashboard.workspace = &workspace;
        auto siblings = std::make_shared<NoSiblings>();
        o.dashboard.statusClient = siblings;
        o.dashboard.dayClient = siblings;
        o.dashboard.openWindow = [this](const QString& id) {
            opened.append(id);
            if (model->dashboard())
                BramwickUI::startTask(model->dashboard()->startDemoFromWelcome());
        };
        return o;
    }

    void startModel()
    {
        CoreModel::Setup s = setup();
        s.clock = &Platform::Clock::system();
        model = std::make_unique<CoreModel>(std::move(s));
    }

    DashboardWindow* showDashboard(MainWindow& window)
    {
        window.resize(1200, 800);
        window.show();
        model->start();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return window.dashboardWindow() != nullptr; }, 30s));
        DashboardWindow* dashboard = window.dashboardWindow();
        if (dashboard) {
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return dashboard->content() && dashboard->content()->shownName() == QLatin1String("page"); },
                30s));
        }
        return dashboard;
    }

    QStringList opened;
};

TEST_F(DashboardWindowTest, TheMainWindowSwitchesFromTheStartViewToTheDashboard)
{
    startModel();
    MainWindow window(*model, options());
    EXPECT_TRUE(window.startView());
    EXPECT_FALSE(MainWindow::showsDashboard(*model));
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(window.startView(), nullptr);
    EXPECT_EQ(model->dashboardWindow, &window);
    EXPECT_TRUE(opened.contains(QStringLiteral("onboarding"))) << "the stand-in starts with the welcome due";
    EXPECT_TRUE(model->onboardingShownThisRun);
    DashboardStore& store = *model->dashboard();
    EXPECT_TRUE(TestSupport::widgetNamed<BramwickUI::ClickableControl>(
        dashboard, DashboardWindow::orbitStrings(store).familyButton, QAccessible::Button))
        << "the orbit's signet, made when the window first showed";
    EXPECT_TRUE(TestSupport::widgetNamed<BramwickUI::DayBand>(dashboard,
                                                              HealthFamilyTexts(store)(u"macos.family.band.today"_s)))
        << "the day band";

    // A stopped core brings the start view back; the page stays stored.
    model->setCoreStopped(true);
    EXPECT_TRUE(window.startView());
    model->setCoreStopped(false);
    EXPECT_TRUE(window.dashboardWindow());
}

TEST_F(DashboardWindowTest, PagesAreChosenStoredAndSendTrainingHome)
{
    defaults.setString(DashboardWindow::pageKey, QStringLiteral("trainingStatus"));
    startModel();
    MainWindow window(*model, options());
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->page(), Page::workout);
    EXPECT_EQ(defaults.string(DashboardWindow::pageKey), QStringLiteral("trainingStatus"))
              << "reading rewrites nothing";
    EXPECT_EQ(dashboard->findChild<HealthSidebar*>()->selection(), Page::workout);

    TrainingStore& training = model->dashboard()->training();
    dashboard->select(Page::sleep);
    EXPECT_EQ(defaults.string(DashboardWindow::pageKey), QStringLiteral("sleep"));
    const qint64 before = training.topRequest();
    dashboard->select(Page::workout);
    EXPECT_EQ(training.topRequest(), before + 1) << "choosing the workout page sends training home";
    dashboard->rowTapped(Page::workout);
    EXPECT_EQ(training.topRequest(), before + 2) << "and so does a tap on its row while it shows";
    dashboard->select(std::nullopt);
    EXPECT_EQ(dashboard->page(), Page::workout);

    // A page the store asks for is shown and consumed, without a training reset.
    dashboard->select(Page::body);
    TestSupport::runTask(model->dashboard()->openTraining(TrainingLevel::home()));
    EXPECT_EQ(dashboard->page(), Page::workout);
    EXPECT_EQ(model->dashboard()->requestedPage(), std::nullopt);

    defaults.setString(DashboardWindow::pageKey, QStringLiteral("nonsense"));
    DashboardWindow::Services services = options().dashboard;
    DashboardWindow other(*model, *model->dashboard(), services);
    EXPECT_EQ(other.page(), Page::overview);
}

TEST_F(DashboardWindowTest, TheSidebarHidesForTheChartFocusAndTheToggleCancelsTheRestore)
{
    startModel();
    MainWindow window(*model, options());
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    ChartFocusStore& focus = model->dashboard()->focus();
    BramwickUI::startTask(focus.open(ChartSectionID::sleep, std::nullopt));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return focus.open().has_value(); }));
    EXPECT_FALSE(dashboard->sidebarVisible());
    focus.close(false);
    EXPECT_TRUE(dashboard->sidebarVisible());

    BramwickUI::startTask(focus.open(ChartSectionID::sleep, std::nullopt));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return focus.open().has_value(); }));
    dashboard->toggleSidebar();
    dashboard->toggleSidebar();
    EXPECT_FALSE(dashboard->sidebarVisible());
    focus.close(false);
    EXPECT_FALSE(dashboard->sidebarVisible()) << "the user toggled in between";

    // Control-Command-S toggles in both states, and the toggle moves to the detail's header row.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // One toggle shows in either place.
    const auto shownToggles = [&] {
        return TestSupport::AccessibleLookup::shownNames(dashboard, QAccessible::Button)
            .count(model->dashboard()->text(u"macos.family.sidebarToggle"_s));
    };
    QTest::keyClick(&window, Qt::Key_S, Qt::MetaModifier | Qt::ControlModifier);
    EXPECT_TRUE(dashboard->sidebarVisible());
    EXPECT_EQ(shownToggles(), 1);
    QTest::keyClick(&window, Qt::Key_S, Qt::MetaModifier | Qt::ControlModifier);
    EXPECT_FALSE(dashboard->sidebarVisible());
    EXPECT_EQ(shownToggles(), 1);
}

TEST_F(DashboardWindowTest, SurfaceHooksMakeFamilyPagesAndLeaveOutCustomiseOnTheWorkoutPage)
{
    startModel();
    MainWindow window(*model, options());
    ASSERT_TRUE(showDashboard(window));
    DashboardStore& store = *model->dashboard();

    const auto plain = DashboardWindow::surfaceHooks(
        store, nullptr, [] { return Page::sleep; }, false, {}, WidgetBoardViews::standard());
    EXPECT_TRUE(plain->familyPage);
    EXPECT_FALSE(plain->widgetBoard);
    EXPECT_FALSE(plain->headerControls);
    EXPECT_FALSE(plain->kpiStrip);
    EXPECT_TRUE(plain->card);
    EXPECT_TRUE(plain->pageColumn);
    EXPECT_FALSE(plain->showsDragStrip);
    EXPECT_FALSE(plain->pageBackground) << "without the light the page draws its own background";
    EXPECT_TRUE(
        DashboardWindow::surfaceHooks(store, nullptr, [] { return Page::sleep; }, true, {}, {})->pageBackground);

    bool customizeGiven = true;
    WidgetBoardViews views;
    views.board = [](WidgetBoardStore&, DashboardStore&, Page, DodiZavudiUI::ShowSettings) -> QWidget* {
        return new QWidget;
    };
    views.headerControls = [&](DashboardStore&, const DashboardView&, std::function<void()>,
                               WidgetBoardViews::Customize c) -> QWidget* {
        customizeGiven = bool(c);
        return new QWidget;
    };
    views.customizeControls = [](WidgetBoardStore&, DashboardStore&, std::function<Page()>) -> QWidget* {
        return new QWidget;
    };
    ASSERT_TRUE(model->widgetBoard());
    ASSERT_TRUE(store.view());
    for (const auto& [page, customizes] : {std::pair{Page::workout, false}, std::pair{Page::sleep, true}}) {
        const auto hooks = DashboardWindow::surfaceHooks(
            store, model->widgetBoard(), [page = page] { return page; }, false, {}, views);
        ASSERT_TRUE(hooks->headerControls);
        delete hooks->headerControls(store, *store.view(), {});
        EXPECT_EQ(customizeGiven, customizes) << rawValue(page).toStdString();
        hooks->customize();
        EXPECT_TRUE(model->widgetBoard()->editing());
        model->widgetBoard()->setEditing(false);
    }
}

TEST_F(DashboardWindowTest, RendersEveryPage)
{
    startModel();
    MainWindow window(*model, options());
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    for (Page page : {Page::overview, Page::sleep, Page::body, Page::activity, Page::vitals, Page::workout}) {
        dashboard->select(page);
        TestSupport::waitUntil([] { return false; }, 300ms);
        renderWindow(window, QStringLiteral("dashboard-") + rawValue(page));
    }
    dashboard->toggleSidebar();
    renderWindow(window, QStringLiteral("dashboard-sidebar-hidden"));
}

} // namespace

TEST_F(DashboardWindowTest, APageSwitchKeepsTheContentAndItsPage)
{
    startModel();
    MainWindow window(*model, options());
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    DodiZavudiUI::DashboardContent* content = dashboard->content();
    DodiZavudiUI::DashboardPage* page = content->page();
    ASSERT_NE(page, nullptr);
    for (const Page shown : {Page::sleep, Page::workout, Page::overview}) {
        dashboard->select(shown);
        EXPECT_EQ(dashboard->content(), content) << "no new content, so no new welcome evaluation";
        EXPECT_EQ(content->page(), page);
        EXPECT_EQ(page->page(), shown);
    }
}

namespace {

// Whether `root` shows a widget of type T: the header's headline tiles or its training path.
template <typename T> bool showsA(const QWidget* root)
{
    const QList<T*> all = root->findChildren<T*>();
    return std::any_of(all.begin(), all.end(), [root](const T* each) { return each->isVisibleTo(root); });
}

} // namespace

TEST_F(DashboardWindowTest, APageSwitchKeepsTheHeaderAndTheFocusedPeriod)
{
    startModel();
    MainWindow window(*model, options());
    DashboardWindow* dashboard = showDashboard(window);
    ASSERT_TRUE(dashboard);
    QApplication::setActiveWindow(&window);
    DodiZavudiUI::StickyHeader* header = dashboard->content()->page()->header();
    const auto* controls = header->findChild<FamilyHeaderControls*>();
    ASSERT_NE(controls, nullptr);
    auto* periods =
        TestSupport::widgetNamed<BramwickUI::Segmented>(controls, model->dashboard()->text(u"macos.dashboard.range"_s));
    ASSERT_NE(periods, nullptr);
    BramwickUI::Segment* period = periods->selectedSegment();
    ASSERT_NE(period, nullptr);
    // The demo that the welcome starts locks the page until its data is in.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return period->isEnabled(); }, 10s));
    period->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(period->hasFocus());
    const auto shownTitles = [&] {
        QStringList titles;
        for (const QLabel* label : header->findChildren<QLabel*>())
            if (label->isVisibleTo(header))
                titles << label->text();
        return titles;
    };

    for (const Page shown : {Page::sleep, Page::body}) {
        dashboard->select(shown);
        TestSupport::waitUntil([] { return false; }, 100ms);
        EXPECT_EQ(dashboard->content()->page()->header(), header) << rawValue(shown).toStdString();
        EXPECT_EQ(header->findChild<FamilyHeaderControls*>(), controls) << "the controls offer the same on both pages";
        EXPECT_TRUE(period->hasFocus()) << rawValue(shown).toStdString();
        EXPECT_TRUE(shownTitles().contains(HealthFamilyTexts(*model->dashboard()).pageName(shown)));
        EXPECT_FALSE(showsA<DodiZavudiUI::KPITileAccessories>(dashboard->content()->page()))
            << "the headline numbers are the overview's";
    }

    // The workout page leaves out the customise controls: the row is built anew and the focus moves on
    // to the page's first control, still in the content.
    dashboard->select(Page::workout);
    TestSupport::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(dashboard->content()->page()->header(), header);
    EXPECT_TRUE(showsA<DodiZavudiUI::TrainingPathBar>(header));
    EXPECT_TRUE(dashboard->content()->isAncestorOf(QApplication::focusWidget()));

    dashboard->select(Page::overview);
    // The headline numbers come with the overview's answer, in the header or, where it leaves too little
    // room, in the rows that scroll below it.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return showsA<DodiZavudiUI::KPITileAccessories>(dashboard->content()->page()); }, 5s));
    EXPECT_FALSE(showsA<DodiZavudiUI::TrainingPathBar>(header));
}
