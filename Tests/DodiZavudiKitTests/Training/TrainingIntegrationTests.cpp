#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Training/TrainingStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include "Platform/Defaults.h"
#include "TestSupport/ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The stand-in core in demo mode, reached through the application's backend.
class StandInTrainingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestSupport::StandInCore::bundled())
            << "the bundled stand-in core is missing; build bundle-resources";
        core = std::make_unique<TestSupport::StandInCore>();
        core->start();
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }

    std::unique_ptr<TestSupport::StandInCore> core;
};

// A board fed by a dashboard store over the stand-in, with the core's layout events handed to the
// store as the application's event loop does.
class StandInWidgetBoardTest : public StandInTrainingTest {
protected:
    void SetUp() override
    {
        StandInTrainingTest::SetUp();
        board = std::make_unique<WidgetBoardStore>(*core->backend, WidgetBoardStore::newOrigin(),
                                                   WidgetBoardStore::defaultDebounce, clock);
        defaults = std::make_unique<Platform::Defaults>(folder.filePath(u"defaults.json"_s));
        store = std::make_unique<DashboardStore>(*core->backend, true, Messages(), u"Lumo Health"_s, *defaults,
                                                 [] { return MacUnitDefaults(); });
        store->setWidgetBoard(board.get());
    }

    // The next "widgets.layout.changed" of the core's event stream, passed through the store; other
    // events are skipped.
    WidgetLayoutChanged deliverNextLayoutEvent()
    {
        for (;;) {
            const std::optional<CoreEvent> event = TestSupport::runTask(core->process->events().next(), 60s);
            if (!event)
                throw std::runtime_error("the event stream ended");
            if (event->name != u"widgets.layout.changed"_s)
                continue;
            TestSupport::runTask(store->handle(event->name, event->data), 60s);
            return WidgetLayoutChanged::decode(event->data);
        }
    }

    WidgetLayout storedLayout()
    {
        const DashboardView view = TestSupport::runTask(
            core->backend->dashboardWithWidgets(30, std::nullopt, false, true, std::chrono::milliseconds(600s)), 120s);
        if (!view.widgetLayout)
            throw std::runtime_error("the dashboard answer has no widget layout");
        return *view.widgetLayout;
    }

    static WidgetPageLayout onlyFirst(const WidgetPageLayout& page, bool hidden)
    {
        const QList<QString> first = page.order.mid(0, 1);
        return {first, hidden ? first : QList<QString>(), std::nullopt, std::nullopt};
    }

    Platform::ManualClock clock;
    std::unique_ptr<WidgetBoardStore> board;
    QTemporaryDir folder;
    std::unique_ptr<Platform::Defaults> defaults;
    std::unique_ptr<DashboardStore> store;
};

class TrainingIntegrationTest : public StandInTrainingTest, public ::testing::WithParamInterface<qint64> {};

} // namespace

// Home, a sport page, a workout of it, a step to the next older one and back up with Escape.
TEST_P(TrainingIntegrationTest, WalksTheTrainingArea)
{
    const qint64 days = GetParam();
    TrainingStore store(*core->backend, nullptr);
    store.setQuery([days] { return ChartFocusStore::Query{days, std::nullopt}; });

    TestSupport::runTask(store.setVisible(true), 120s);
    ASSERT_TRUE(store.contentReady());
    ASSERT_FALSE(store.failed());
    ASSERT_FALSE(store.home()->tabs.isEmpty());
    const QString sport = store.home()->tabs.first();

    TestSupport::runTask(store.go(TrainingLevel::sportPage(sport)), 120s);
    ASSERT_TRUE(store.contentReady());
    ASSERT_GE(store.sportPage()->list.size(), 2);
    const WorkoutListEntry newest = store.sportPage()->list.first();

    TestSupport::runTask(store.openWorkout(newest.start, sport), 120s);
    EXPECT_EQ(store.level(), TrainingLevel::workout(newest.start, sport));
    ASSERT_TRUE(store.contentReady());
    EXPECT_FALSE(store.pinned());
    EXPECT_EQ(store.position()->number, 1);

    ASSERT_TRUE(store.canStep(-1));
    TestSupport::runTask(store.step(-1), 120s);
    EXPECT_EQ(store.level(), TrainingLevel::workout(store.sportPage()->list.at(1).start, sport));
    EXPECT_TRUE(store.contentReady());
    EXPECT_EQ(store.position()->number, 2);

    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.level(), TrainingLevel::sportPage(sport));
    EXPECT_TRUE(store.contentReady());
    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.level(), TrainingLevel::home());

    // A day of the home's calendar opens its first workout.
    const QString day = store.home()->dayOf.value(newest.start);
    TestSupport::runTask(store.openDay(day), 120s);
    EXPECT_EQ(store.level().kind, TrainingLevel::Kind::workout);
    EXPECT_TRUE(store.contentReady());
}

INSTANTIATE_TEST_SUITE_P(Periods, TrainingIntegrationTest, ::testing::Values(qint64(30), qint64(0)),
                         [](const ::testing::TestParamInfo<qint64>& period) {
                             return period.param == 0 ? std::string("AllDays") : std::to_string(period.param) + "Days";
                         });

// An edit reaches the core after the quiet time, and the core's stored form comes back with the next
// dashboard answer.
TEST_F(StandInTrainingTest, WidgetLayoutSavesThroughTheCore)
{
    Platform::ManualClock clock;
    WidgetBoardStore board(*core->backend, WidgetBoardStore::newOrigin(), WidgetBoardStore::defaultDebounce, clock);
    board.setPageLayout(DashboardPageID::sleep,
                        {{u"sleep.score"_s}, {}, QHash<QString, qint64>{{u"sleep.score"_s, 2}}, std::nullopt});
    clock.advance(500ms);
    const auto stored = [&] { return board.layout() && !board.hasPendingSave(); };
    for (int i = 0; i < 200 && !(stored() && board.layout()->page(DashboardPageID::sleep).spans); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(board.layout());
    EXPECT_EQ(board.layout()->page(DashboardPageID::sleep).order, QList<QString>{u"sleep.score"_s});

    const DashboardView view = TestSupport::runTask(
        core->backend->dashboardWithWidgets(30, std::nullopt, false, true, std::chrono::milliseconds(600s)), 120s);
    ASSERT_TRUE(view.widgetLayout);
    EXPECT_EQ(view.widgetLayout->page(DashboardPageID::sleep), board.layout()->page(DashboardPageID::sleep));
}

// An edit before any layout arrived saves a one-page layout, and the core's answer fills in the other
// pages; a reset page gets its default back, in the board and in what the core stores.
TEST_F(StandInWidgetBoardTest, ALackingOrResetPageGetsItsDefault)
{
    const WidgetLayout coreDefaults = storedLayout();
    const WidgetPageLayout defaultSleep = coreDefaults.page(DashboardPageID::sleep);
    ASSERT_FALSE(defaultSleep.order.isEmpty());
    ASSERT_FALSE(coreDefaults.page(DashboardPageID::overview).order.isEmpty());

    const WidgetPageLayout edited = onlyFirst(defaultSleep, true);
    board->setPageLayout(DashboardPageID::sleep, edited);
    TestSupport::runTask(board->finishEditing(), 60s);
    ASSERT_TRUE(board->layout());
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), edited);
    EXPECT_EQ(board->layout()->page(DashboardPageID::overview), coreDefaults.page(DashboardPageID::overview));

    TestSupport::runTask(board->resetPage(DashboardPageID::sleep), 60s);
    ASSERT_TRUE(board->layout());
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), defaultSleep);
    EXPECT_EQ(storedLayout().page(DashboardPageID::sleep), defaultSleep);

    // The next dashboard answer keeps it.
    TestSupport::runTask(store->load(), 120s);
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), defaultSleep);
}

// The core announces every save. The board's own announcements, arriving late, neither undo a later
// save nor a pending edit; one from another origin replaces the layout.
TEST_F(StandInWidgetBoardTest, LayoutEventsReachTheBoardThroughTheStore)
{
    TestSupport::runTask(store->load(), 120s);
    ASSERT_TRUE(board->layout());
    const WidgetPageLayout defaultSleep = board->layout()->page(DashboardPageID::sleep);
    ASSERT_FALSE(defaultSleep.order.isEmpty());
    const WidgetPageLayout first = onlyFirst(defaultSleep, true);
    const WidgetPageLayout second = onlyFirst(defaultSleep, false);
    const WidgetPageLayout pending{{}, {}, std::nullopt, std::nullopt};

    board->setPageLayout(DashboardPageID::sleep, first);
    TestSupport::runTask(board->finishEditing(), 60s);
    board->setPageLayout(DashboardPageID::sleep, second);
    TestSupport::runTask(board->finishEditing(), 60s);
    ASSERT_FALSE(board->hasPendingSave());

    const WidgetLayoutChanged firstEcho = deliverNextLayoutEvent();
    EXPECT_EQ(firstEcho.origin, board->origin());
    EXPECT_EQ(firstEcho.layout.page(DashboardPageID::sleep), first);
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), second);

    board->setPageLayout(DashboardPageID::sleep, pending);
    EXPECT_EQ(deliverNextLayoutEvent().layout.page(DashboardPageID::sleep), second);
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), pending);
    EXPECT_TRUE(board->hasPendingSave());
    TestSupport::runTask(board->finishEditing(), 60s);
    EXPECT_EQ(deliverNextLayoutEvent().layout.page(DashboardPageID::sleep), pending);
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), pending);

    // Another device saves a layout of one page; the board takes it as the core completed it.
    WidgetLayout foreign;
    foreign.pages.insert(rawValue(DashboardPageID::sleep), second);
    const WidgetLayout completed = TestSupport::runTask(core->backend->setWidgetLayout(foreign, u"phone"_s), 60s);
    const WidgetLayoutChanged foreignEcho = deliverNextLayoutEvent();
    EXPECT_EQ(foreignEcho.origin, u"phone"_s);
    ASSERT_TRUE(board->layout());
    EXPECT_EQ(*board->layout(), completed);
    EXPECT_EQ(board->layout()->page(DashboardPageID::sleep), second);
    EXPECT_EQ(board->layout()->page(DashboardPageID::overview).order.isEmpty(), false);
}
