// Renders the chart focus over the dashboard at 1200 × 800 from the stand-in core's answers, every
// section and state, light and dark, at ratios 1 and 2, to PNGs under the build folder to look at.
#include "DodiZavudiUITests/Dashboard/Focus/FocusFixtures.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace std::chrono_literals;
using DodiZavudiKit::ChartFocusMode;
using DodiZavudiKit::ChartFocusStore;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardStore;

namespace {

// Polls the condition with the event loop running, so queued results and timers can make it true.
// The limit is checked between turns, so the wait can overrun by one turn and whatever that turn
// handles.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit.count())
        QTest::qWait(10);
    // Asked once more, so a condition that came true during the last 10 ms turn still counts.
    return done();
}

// Saves the window at both ratios and checks that the modal's panel colour was drawn.
void save(QWidget& window, const QString& name, bool dark)
{
    // At ratio 2 the image has 2400 × 1600 pixels but keeps 1200 × 800 logical units, so the
    // window paints the same layout more finely.
    for (const int ratio : {1, 2}) {
        QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        // DrawChildren without DrawWindowBackground leaves out the window's own background. Where
        // no child paints, the black fill stays, which also keeps uninitialised pixels out of the
        // PNG.
        window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QString file = QStringLiteral("%1/focus-%2-%3@%4x.png") .arg(
            UITest::renderFolder(), name, dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(ratio);
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        const QColor panel = paletteOf(&window).panel;
        // Walks down one column of pixels, 32 logical units from the left, in steps of 9 image
        // pixels, and stops at the first exact match. pixelColor takes image pixels, so the
        // logical start values are multiplied by the ratio.
        bool drawn = false;
        // Inside the panel's leading padding, below its header.
        for (int y = 60 * ratio; y < image.height() && !drawn; y += 9)
            drawn = image.pixelColor(32 * ratio, y).rgb() == panel.rgb();
        EXPECT_TRUE(drawn) << file.toStdString();
    }
}

// The core and its texts are static and shared by the whole suite, while each test gets its own
// defaults file. A store is built per look, so what one look brings about in its store does not
// reach the next.
class FocusRenderTest : public UITest::DashboardFixture {
protected:
    static void SetUpTestSuite()
    {
        // Returning here leaves core null, which SetUp later reads as the sign to skip each test.
        if (!TestSupport::StandInCore::bundled())
            return;
        core = new TestSupport::StandInCore();
        auto connection = core->start();
        // The demo start is run to its end before the texts are requested over the same
        // connection.
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(60s)), 120s);
        texts = new DodiZavudiKit::Messages(
            TestSupport::runTask(DodiZavudiKit::CoreClient(connection).messages(QStringLiteral("en")), 30s));
    }
    static void TearDownTestSuite()
    {
        // Both pointers are still null when no core was bundled, and deleting null does nothing.
        delete texts;
        texts = nullptr;
        delete core;
        core = nullptr;
    }
    void SetUp() override
    {
        // The base fixture is set up before the skip because TearDown also runs for a skipped
        // test.
        DashboardFixture::SetUp();
        if (!core)
            GTEST_SKIP() << "the stand-in core is not bundled";
    }

    // Opens a section's focus over the dashboard, brings it to a state and saves it in both looks.
    void render(const QString& name, ChartSectionID section,
                const std::function<void(DashboardStore&)>& bringAbout = {})
    {
        for (const bool dark : {false, true}) {
            // The look is pinned before the store and widgets are built, so they start out in it.
            pin({.dark = dark});
            DashboardStore store(*core->backend, true, *texts, QStringLiteral("Lumo Health"), defaults, nullptr, 0ms);
            store.focus().onOpenTraining = nullptr; // the workout chart's focus opens here
            UITest::Host host(QSize(1200, 800));
            DashboardContentOptions options;
            options.showSettings = [](auto) {};
            auto* content = new DashboardContent(store, std::move(options), &host.window);
            content->resize(host.window.size());
            host.show();
            // A failed assertion here leaves only this render call; the test goes on with its next
            // one.
            ASSERT_TRUE(waitFor([&] { return store.welcome() != DodiZavudiKit::WelcomeState::unknown; }));
            TestSupport::runTask(store.load(), 60s);
            // The tab is looked up after loading, and the check guards the tab->id read below.
            const std::optional<DodiZavudiKit::ChartTab> tab = store.selectedTab(section);
            ASSERT_TRUE(tab.has_value()) << name.toStdString();
            // Runs until the open task has ended, so the view checked next is its outcome and not
            // an intermediate state.
            TestSupport::runTask(store.focus().open(section, tab->id), 60s);
            ASSERT_TRUE(store.focus().view().has_value()) << name.toStdString();
            // An empty function means the focus is saved just as it opened.
            if (bringAbout)
                bringAbout(store);
            // Handling one event can post others, such as layout requests and repaints, so several
            // passes run before the picture is taken.
            for (int turn = 0; turn < 8; ++turn)
                QCoreApplication::processEvents();
            save(host.window, name, dark);
            // The content refers to the store, so it has to go first. On an early return the host,
            // declared after the store, is destroyed before it.
            delete content;
        }
    }

    static TestSupport::StandInCore* core;
    static DodiZavudiKit::Messages* texts;
    // Must stay above defaults, whose initialiser takes its path from this folder. Members are
    // destroyed in reverse order, so the folder is removed last.
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
};

TestSupport::StandInCore* FocusRenderTest::core = nullptr;
DodiZavudiKit::Messages* FocusRenderTest::texts = nullptr;

// A brushed window of the last third, once its statistics are there.
void brushLastThird(DashboardStore& store)
{
    // With 30 points the range is 20 to 29. Multiplying before dividing keeps the integer result
    // close: 10 points give 20 / 3 = 6, so 6 to 9.
    ChartFocusStore& focus = store.focus();
    const qint64 count = focus.view()->tab.points.size();
    // Read before the range changes; otherwise new statistics could already be in place and the
    // wait below would never see a difference. Without statistics it is empty, so the first
    // non-empty range ends the wait.
    const QString before = focus.stats() ? focus.stats()->range : QString();
    focus.setRange(DodiZavudiKit::FocusRange(count * 2 / 3, count - 1, count));
    EXPECT_TRUE(waitFor([&] { return focus.stats() && focus.stats()->range != before; }));
}

} // namespace

TEST_F(FocusRenderTest, EverySectionInTrend)
{
    render(QStringLiteral("sleep"), ChartSectionID::sleep);
    render(QStringLiteral("body"), ChartSectionID::body);
    render(QStringLiteral("activity"), ChartSectionID::activity);
    render(QStringLiteral("vitals"), ChartSectionID::vitals);
}

TEST_F(FocusRenderTest, ToolsAndBrush)
{
    render(QStringLiteral("activity-cumulative"), ChartSectionID::activity, [](DashboardStore& store) {
        // The task is awaited, so the mode change has ended before render() saves the picture.
        TestSupport::runTask(store.focus().setMode(ChartFocusMode::cumulative), 60s);
    });
    render(QStringLiteral("sleep-smoothed"), ChartSectionID::sleep,
                          [](DashboardStore& store) { TestSupport::runTask(store.focus().setSmoothing(7), 60s); });
    render(QStringLiteral("vitals-baseline-off"), ChartSectionID::vitals,
                          [](DashboardStore& store) { TestSupport::runTask(store.focus().toggleBaseline(), 60s); });
    render(QStringLiteral("sleep-brushed"), ChartSectionID::sleep, brushLastThird);
}

TEST_F(FocusRenderTest, TheWorkoutPanelItsSportCalendarAndAWorkoutPage)
{
    render(QStringLiteral("workouts"), ChartSectionID::workoutChart);
    render(QStringLiteral("workouts-sport"), ChartSectionID::workoutChart, [](DashboardStore& store) {
        ChartFocusStore& focus = store.focus();
        // Inside the lambda an assertion returns from the lambda alone, so render() still saves
        // the picture after a failure.
        ASSERT_TRUE(focus.view()->sport.has_value());
        const auto& tabs = focus.view()->sport->tabs;
        // Takes the first tab that stands for a single sport, since the tab for all sports is
        // skipped.
        const auto sport = std::find_if(tabs.begin(), tabs.end(),
                                        [](const auto& tab) { return tab.id != ChartFocusStore::allSportsTab; });
        ASSERT_NE(sport, tabs.end());
        focus.selectSportTab(sport->id);
        // A failed calendar ends the wait too, so that state is saved as a picture instead of
        // running into the time limit.
        EXPECT_TRUE(waitFor([&] { return focus.currentCalendar() || focus.sportCalendarFailed(); }));
    });
    render(QStringLiteral("workouts-page"), ChartSectionID::workoutChart, [](DashboardStore& store) {
        ChartFocusStore& focus = store.focus();
        ASSERT_TRUE(focus.view()->workouts.has_value());
        // The day comes from the answer's own map, looked up by its first workout, so no date is
        // fixed in the test.
        const QString day = focus.view()->workouts->dayOf.value(focus.view()->workouts->first);
        EXPECT_TRUE(TestSupport::runTask(focus.pickWorkoutDay(day), 60s));
        EXPECT_TRUE(waitFor([&] { return focus.pageDetail() || focus.workoutPageFailed(); }));
    });
}

// Loading and failure come from the fake backend, whose answers the test holds back or fails.
class FocusStateRenderTest : public UITest::FocusFixture {};

TEST_F(FocusStateRenderTest, LoadingAndFailed)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        UITest::Host host(QSize(1200, 800));
        loadDashboard();
        DashboardContentOptions options;
        options.showSettings = [](auto) {};
        auto* content = new DashboardContent(*store, std::move(options), &host.window);
        content->resize(host.window.size());
        host.show();
        // The request stays unanswered through the first save, which is what keeps the focus in
        // its loading state.
        open(Section::sleep);
        settle();
        save(host.window, QStringLiteral("loading"), dark);
        // Fails the latest chart.focus request, the one the open above sent, and settling lets the
        // focus show the error.
        Fake::fail(last(QStringLiteral("chart.focus")), DodiZavudiKit::RPCError(-3, QStringLiteral("Timeout")));
        settle();
        save(host.window, QStringLiteral("failed"), dark);
        // Closed while the content still exists, so the dark pass does not begin with the failed
        // focus of the light one.
        store->focus().close(true);
        delete content;
    }
}
