/*
 * Table-driven GoogleTest checks for two pieces of startup logic. The first suite feeds a sequence
 * of core states and ready counts to a tracker and checks the change reported after each one. The
 * second passes single events to a stateless call and checks its optional answer.
 */
#include "DodiZavudiKit/Core/CoreReadyTracker.h"
#include "DodiZavudiKit/Core/StartupProgress.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Change = CoreReadyTracker::Change;

namespace {

struct Observation {
    CoreState state;
    int readyCount;
    Change expected;
};

struct TrackerCase {
    // Becomes the test name suffix through the lambda at the instantiation, so it must be unique
    // in the suite and hold only letters, digits or underscores.
    const char* name;
    QList<Observation> observations;
};

class CoreReadyTrackerSequences : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(CoreReadyTrackerSequences, ReportEachNewReadyOnce)
{
    // One tracker lives through the whole case, so each expected value depends on the observations
    // before it and their order matters.
    CoreReadyTracker tracker;
    int step = 0;
    for (const Observation& o : GetParam().observations)
        EXPECT_EQ(tracker.observe(o.state, o.readyCount), o.expected) << "step " << step++;
}

const CoreState running = CoreState::running(u"1.0"_qs);

// A first running observation gives firstReady even when the count is already 2. Counts seen while
// not running are not taken over: after running at 1, starting and failed at 3 give none, and
// running at 3 still gives restarted.
INSTANTIATE_TEST_SUITE_P(Cases, CoreReadyTrackerSequences,
                         ::testing::Values(TrackerCase{"startThenRestart",
                                                       {{CoreState::starting(), 0, Change::none},
                                                        {running, 1, Change::firstReady},
                                                        {running, 1, Change::none},
                                                        {running, 2, Change::restarted}}},
                                           TrackerCase{"restartBeforeFirstPoll",
                                                       {{running, 2, Change::firstReady}, {running, 2, Change::none}}},
                                           TrackerCase{"notRunningKeepsTheCount",
                                                       {{running, 1, Change::firstReady},
                                                        {CoreState::starting(), 3, Change::none},
                                                        {CoreState::failed(), 3, Change::none},
                                                        {running, 3, Change::restarted}}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ProgressCase {
    const char* name;
    CoreEvent event;
    // Empty means the event says nothing about preparing, which differs from false, meaning
    // preparation is over.
    std::optional<bool> expected;
};

class StartupProgressCases : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(StartupProgressCases, ReadsWhetherTheCoreIsPreparing)
{
    EXPECT_EQ(StartupProgress::preparing(GetParam().event), GetParam().expected);
}

// The extra key checks that unrelated fields don't affect the result.
JSONValue step(JSONValue value) { return JSONValue::Object{{u"step"_qs, std::move(value)}, {u"other"_qs, 1}}; }

// The match is case-sensitive: "done" gives false, while "Done" and "migrate" give true.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupProgressCases,
    ::testing::Values(ProgressCase{"done", {u"startup.progress"_qs, step(u"done"_qs)}, false},
                      ProgressCase{"otherCase", {u"startup.progress"_qs, step(u"Done"_qs)}, true},
                      ProgressCase{"anyStep", {u"startup.progress"_qs, step(u"migrate"_qs)}, true},
                      ProgressCase{"numericStep", {u"startup.progress"_qs, step(1)}, std::nullopt},
                      ProgressCase{"noStep", {u"startup.progress"_qs, JSONValue::Object{}}, std::nullopt},
                      ProgressCase{"dataNotAnObject", {u"startup.progress"_qs, u"done"_qs}, std::nullopt},
                      ProgressCase{"otherEvent", {u"import.progress"_qs, step(u"done"_qs)}, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
