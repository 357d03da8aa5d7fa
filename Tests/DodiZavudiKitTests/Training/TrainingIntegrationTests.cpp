#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Training/TrainingStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include "Platform/ManualClock.h"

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
        ASSERT_TRUE(TestSupport::StandInCore::bundled()) << "the bundled stand-in core is missing; build bundle-resources";
        core = std::make_unique<TestSupport::StandInCore>();
        core->start();
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }

    std::unique_ptr<TestSupport::StandInCore> core;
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
    board.setPageLayout(DashboardPageID::sleep, {{u"sleep.score"_s}, {}, QHash<QString, qint64>{{u"sleep.score"_s, 2}},
                                                 std::nullopt});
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
