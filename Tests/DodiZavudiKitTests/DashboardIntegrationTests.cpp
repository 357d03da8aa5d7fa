/*
 * Checks the dashboard models and the store against a running core process instead of canned JSON.
 * The fixture starts a core for each test and switches it to demo mode, and the tests then request
 * pages, day briefs and workouts and check that the answers decode and agree with what was asked.
 * Values for later requests, such as ranges, days and workout starts, are taken from earlier
 * answers, so the tests don't depend on the dates of the demo data.
 */
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

#include "Platform/Defaults.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// This is the limit given to the request; page() waits at most 120 s for the task, so that shorter
// limit ends a stuck page first.
const TimeLimit pageLimit = std::chrono::milliseconds(600s);
const TimeLimit shortLimit = std::chrono::milliseconds(30s);

// The stand-in core in demo mode (ten years of data), reached only through the application's backend.
class DashboardIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise use a null core.
        ASSERT_TRUE(TestSupport::StandInCore::bundled())
            << "the bundled stand-in core is missing; build bundle-resources";
        core = std::make_unique<TestSupport::StandInCore>();
        core->start();
        TestSupport::runTask(backend().startDemo(shortLimit), 120s);
    }

    // Valid only once SetUp has created the core.
    DashboardBackend& backend() { return *core->backend; }

    DashboardView page(qint64 days, std::optional<CompareRequest> compare = std::nullopt, bool editing = false)
    {
        return TestSupport::runTask(backend().dashboardWithWidgets(days, std::move(compare), editing, true, pageLimit),
                                    120s);
    }

    // GoogleTest builds a new fixture for each test, so stopping the demo in one test leaves the
    // others in demo mode.
    std::unique_ptr<TestSupport::StandInCore> core;
};

// A custom comparison over the days the dialog offers as the previous period.
std::optional<CompareRequest> customOffer(const DashboardView& view)
{
    // The offered days are sent back unchanged under the custom kind. Without a comparison, or
    // without a previous option that has both days, there is no offer.
    if (view.compare)
        for (const DashboardCompare::Dialog::Option& option : view.compare->dialog.options)
            if (option.kind == CompareKind::previous && option.fromDay && option.toDay)
                return CompareRequest{CompareKind::custom, option.fromDay, option.toDay};
    return std::nullopt;
}

// The result points into the view, so the view must outlive it; null means that the page has no
// day table.
const DayTableSection* dayTableOf(const DashboardView& view)
{
    for (const DashboardSectionView& section : view.sections)
        if (const auto* table = section.as<DayTableSection>())
            return table;
    return nullptr;
}

} // namespace

TEST_F(DashboardIntegrationTest, EveryPeriodPageAndComparisonDecodes)
{
    const DashboardView first = page(14);
    ASSERT_TRUE(first.demo);
    // Without ranges the loops below would check nothing and still pass.
    ASSERT_FALSE(first.ranges.isEmpty());
    const std::optional<CompareRequest> custom = customOffer(first);
    for (const DashboardRange& range : first.ranges) {
        // If no custom offer was found, the last entry is a second request without comparison; the
        // check after the loops then reports the missing offer.
        const std::vector<std::optional<CompareRequest>> comparisons{
            std::nullopt, CompareRequest{CompareKind::previous, {}, {}}, CompareRequest{CompareKind::lastYear, {}, {}},
            custom};
        for (const std::optional<CompareRequest>& compare : comparisons) {
            // Names the failing combination, for example "14 none" for a page without comparison.
            const std::string label = std::to_string(range.days) + " " +
                                      (compare ? rawValue(compare->kind).toStdString() : std::string("none"));
            DashboardView view;
            ASSERT_NO_THROW(view = page(range.days, compare)) << label;
            EXPECT_TRUE(view.hasData) << label;
            // The core must mark the requested period as the selected one, not merely list it.
            EXPECT_TRUE(std::any_of(view.ranges.begin(), view.ranges.end(), [&](const DashboardRange& r) {
                return r.selected && r.days == range.days;
            })) << label;
            EXPECT_TRUE(view.widgets.has_value()) << label;
            if (compare) {
                EXPECT_TRUE(view.compare && view.compare->active) << label;
            }
            for (const DashboardPageID id : allCases<DashboardPageID>())
                EXPECT_FALSE(DashboardPages::lacksOwnSection(view.sections, id))
                    << label << " " << rawValue(id).toStdString();
            ASSERT_NE(dayTableOf(view), nullptr) << label;
        }
    }
    EXPECT_TRUE(custom.has_value()) << "the dialog offers no previous period";
    // Edit data is requested separately, as the pages above are all loaded with editing off.
    EXPECT_TRUE(page(30, std::nullopt, true).edit.has_value());
}

TEST_F(DashboardIntegrationTest, DayBriefsAndWorkoutsOfTheDemoDecode)
{
    const DashboardView view = page(30);
    const DayTableSection* table = dayTableOf(view);
    ASSERT_NE(table, nullptr);
    // Counts the details checked, because days without workouts would let the inner loop pass
    // unseen.
    qsizetype workouts = 0;
    for (const DayTableSection::Row& row : table->rows) {
        std::optional<DayBriefView> brief;
        ASSERT_NO_THROW(brief = TestSupport::runTask(backend().dayBrief(30, row.day, std::nullopt, shortLimit), 60s))
            << row.day.toStdString();
        // Every day listed in the table must have a brief; an empty answer is a failure here.
        ASSERT_TRUE(brief) << row.day.toStdString();
        EXPECT_EQ(brief->day, row.day);
        for (const WorkoutSummaryView& workout : brief->allWorkouts()) {
            std::optional<WorkoutSummaryView> detail;
            // A workout is looked up by its start, and the detail must carry the same start back.
            ASSERT_NO_THROW(detail = TestSupport::runTask(
                                backend().workoutDetail(30, std::nullopt, workout.start, shortLimit), 60s))
                << workout.start.toStdString();
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->start, workout.start);
            ++workouts;
        }
    }
    EXPECT_GT(workouts, 0);
    for (const ChartTopic topic : allCases<ChartTopic>())
        EXPECT_NO_THROW(TestSupport::runTask(backend().dayBrief(30, table->rows.first().day, topic, shortLimit), 60s));
}

TEST_F(DashboardIntegrationTest, TheStoreLoadsSwitchesPeriodsAndStopsTheDemo)
{
    QTemporaryDir folder;
    // The defaults live in a temporary folder, so the user's own settings are not touched. Folder
    // and defaults are declared before the store that uses them and so outlive it.
    Platform::Defaults defaults(folder.filePath(u"defaults.json"_s));
    DashboardStore store(backend(), true, Messages(), u"Lumo Health"_s, defaults, [] { return MacUnitDefaults(); });
    TestSupport::runTask(store.load(), 120s);
    ASSERT_TRUE(store.view());
    EXPECT_EQ(store.loadError(), std::nullopt);
    EXPECT_FALSE(store.dayTableRows().isEmpty());
    for (const qint64 days : {qint64(365), qint64(0), qint64(7)}) {
        TestSupport::runTask(store.selectDays(days), 120s);
        EXPECT_EQ(store.loadError(), std::nullopt) << days;
        // Compares the view with the store, not with the literal, so the check is that both agree
        // on the period.
        EXPECT_EQ(store.view()->days, store.days()) << days;
    }
    TestSupport::runTask(store.stopDemo(), 120s);
    EXPECT_EQ(store.loadError(), std::nullopt);
    EXPECT_FALSE(store.view()->demo);
    // The last period chosen was 7, so 30 comes from stopping the demo.
    EXPECT_EQ(store.days(), 30);
}
