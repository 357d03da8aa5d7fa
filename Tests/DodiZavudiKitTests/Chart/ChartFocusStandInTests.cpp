#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Chart/ChartFocusStore.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The stand-in core with its demo data, shared by the tests of this file.
class ChartFocusStandInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!TestSupport::StandInCore::bundled())
            return;
        core = new TestSupport::StandInCore();
        core->start();
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }
    static void TearDownTestSuite()
    {
        delete core;
        core = nullptr;
    }
    void SetUp() override
    {
        if (!core)
            GTEST_SKIP() << "the stand-in core is not bundled";
    }

    static TestSupport::StandInCore* core;
};

TestSupport::StandInCore* ChartFocusStandInTest::core = nullptr;

} // namespace

TEST_F(ChartFocusStandInTest, EverySectionAndTabDecodesForEveryPeriod)
{
    const ChartSectionID sections[] = {ChartSectionID::sleep, ChartSectionID::body, ChartSectionID::activity,
                                       ChartSectionID::nutrition, ChartSectionID::workoutChart, ChartSectionID::vitals};
    for (const qint64 days : {7, 30, 365, 0}) {
        for (const ChartSectionID section : sections) {
            SCOPED_TRACE(QStringLiteral("%1 over %2 days").arg(rawValue(section)).arg(days).toStdString());
            ChartFocusStore store(*core->backend, 0ms, [] { return false; });
            store.query = [days] { return ChartFocusStore::Query{days, std::nullopt}; };
            TestSupport::runTask(store.open(section, std::nullopt), 120s);
            // Without a tab nothing is asked; the answer's tab list gives them all.
            EXPECT_EQ(store.view(), std::nullopt);
            TestSupport::runTask(store.open(section, u"?"_s), 120s);
            EXPECT_EQ(store.error(), std::nullopt);
            if (!store.view()) {
                // The demo data has no nutrition; the core answers null and the view closes.
                EXPECT_EQ(section, ChartSectionID::nutrition);
                continue;
            }
            for (const ChartFocusView::TabChoice& tab : store.view()->tabs) {
                TestSupport::runTask(store.selectTab(tab.id), 120s);
                EXPECT_EQ(store.error(), std::nullopt) << tab.id.toStdString();
                EXPECT_EQ(store.tab(), tab.id);
                const qint64 count = store.range()->count;
                if (count < 3)
                    continue;
                const ChartFocusRequest request{section, tab.id, 0, true, ChartFocusMode::trend, std::nullopt};
                EXPECT_NO_THROW(TestSupport::runTask(
                    core->backend->chartFocusStats(days, std::nullopt, request, 1, count - 2, std::chrono::milliseconds(600s)),
                    120s))
                    << tab.id.toStdString();
            }
        }
    }
}
