/*
 * Checks how an import's progress becomes three steps for display: a check, the recent days with a
 * count, and the older history. The steps are reached in two ways, by folding live progress
 * reports into earlier steps and by deriving them from the saved import state. Both take the
 * number of recent days as an argument, 90 here, and the tests compare the steps as short texts.
 * The last test covers the app phase, which can carry such steps as its payload.
 */
#include "DodiZavudiKit/IOSApp/IOSAppPhase.h"
#include "DodiZavudiKit/IOSApp/IOSImportSteps.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

using State = IOSImportSteps::State;
using Phase = HealthImportProgress::Phase;
constexpr State W = State::waiting, R = State::running, D = State::done;

// Makes a failure readable: {D, R, 40, W} becomes "DR 40 W". The day count is written as two
// digits, so it has to stay within 0 to 99.
std::string text(const IOSImportSteps& steps)
{
    const auto letter = [](State state) { return state == W ? 'W' : state == R ? 'R' : 'D'; };
    return {letter(steps.check), letter(steps.recent), ' ', char('0' + steps.recentDays / 10), char('0' + steps.recentDays % 10),
            ' ', letter(steps.history)};
}

} // namespace

TEST(IOSImportStepsTest, ReportsFoldIntoTheSteps)
{
    // The same report is tried twice: applied is the result on top of before, alone is the result
    // with no earlier steps. They differ where a report leaves steps untouched, as with anchors,
    // refresh and failed.
    struct Case {
        const char* name;
        IOSImportSteps before;
        HealthImportProgress report;
        IOSImportSteps applied;
        IOSImportSteps alone;
    };
    // A history report implies that the recent days are finished, so a count of 40 jumps to 90. A
    // failure sets the running step back to waiting but keeps the 40 days already counted.
    const Case cases[] = {
        {"anchors change the check only", {W, D, 90, D}, {Phase::anchors, 0, 0}, {R, D, 90, D}, {R, W, 0, W}},
        {"negative recent days count as none", {}, {Phase::recent, -3, 90}, {D, R, 0, W}, {D, R, 0, W}},
        {"recent days stop at the recent total", {}, {Phase::recent, 120, 90}, {D, R, 90, W}, {D, R, 90, W}},
        {"history", {D, R, 40, W}, {Phase::history, 10, 640}, {D, D, 90, R}, {D, D, 90, R}},
        {"refresh changes nothing", {D, R, 40, W}, {Phase::refresh, 3, 5}, {D, R, 40, W}, {W, W, 0, W}},
        {"failed stops the running recent step", {D, R, 40, W}, {Phase::failed, 0, 0}, {D, W, 40, W}, {W, W, 0, W}},
        {"failed stops the running history", {D, D, 90, R}, {Phase::failed, 0, 0}, {D, D, 90, W}, {W, W, 0, W}},
        {"failed stops the running check", {R, W, 0, W}, {Phase::failed, 0, 0}, {W, W, 0, W}, {W, W, 0, W}},
        {"done", {R, W, 0, W}, {Phase::done, 0, 0}, {D, D, 90, D}, {D, D, 90, D}},
    };
    for (const Case& c : cases) {
        IOSImportSteps steps = c.before;
        steps.apply(c.report, 90);
        EXPECT_EQ(text(steps), text(c.applied)) << c.name;
        EXPECT_EQ(text(IOSImportSteps::from(c.report, 90)), text(c.alone)) << c.name;
    }
}

// The first import works backwards from its first day, so the count runs from doneThrough up to
// today with both ends included: 2026-03-01 to 2026-03-31 gives 31. At 90 the recent step is done
// and history runs; older days don't raise the count further.
TEST(IOSImportStepsTest, DerivedFromTheStateFile)
{
    struct Case {
        const char* name;
        bool complete;
        std::optional<QString> today;
        std::optional<QString> doneThrough;
        IOSImportSteps expected;
    };
    const Case cases[] = {
        {"complete, whatever the days say", true, std::nullopt, QStringLiteral("2026-03-31"), {D, D, 90, D}},
        {"no first import yet", false, std::nullopt, QStringLiteral("2026-03-01"), {W, W, 0, W}},
        {"first import begun, no day in", false, QStringLiteral("2026-03-31"), std::nullopt, {D, R, 0, W}},
        {"31 recent days in", false, QStringLiteral("2026-03-31"), QStringLiteral("2026-03-01"), {D, R, 31, W}},
        {"89 recent days in", false, QStringLiteral("2026-03-31"), QStringLiteral("2026-01-02"), {D, R, 89, W}},
        {"all 90 recent days in", false, QStringLiteral("2026-03-31"), QStringLiteral("2026-01-01"), {D, D, 90, R}},
        {"older days in too", false, QStringLiteral("2026-03-31"), QStringLiteral("2025-12-01"), {D, D, 90, R}},
        {"done through a later day", false, QStringLiteral("2026-03-31"), QStringLiteral("2026-04-02"), {D, R, 0, W}},
    };
    const HealthDayPlan plan(QTimeZone::utc());
    for (const Case& c : cases) {
        HealthImportState state;
        state.firstImportComplete = c.complete;
        state.firstImportToday = c.today;
        state.firstImportDoneThrough = c.doneThrough;
        EXPECT_EQ(text(IOSImportSteps::derived(state, plan, 90)), text(c.expected)) << c.name;
    }
}

// Comparing the kind alone would hide progress, since 40 and 41 imported days are both the
// importing phase.
TEST(IOSAppPhaseTest, PhasesAreEqualOnlyWithEqualPayloads)
{
    using LockReason = IOSKeyPlan::LockReason;
    EXPECT_NE(IOSAppPhase::importing({D, R, 40, W}), IOSAppPhase::importing({D, R, 41, W}));
    EXPECT_EQ(IOSAppPhase::importing({D, R, 40, W}), IOSAppPhase::importing({D, R, 40, W}));
    EXPECT_NE(IOSAppPhase::locked(LockReason::notReadableNow), IOSAppPhase::locked(LockReason::failed));
    EXPECT_NE(IOSAppPhase::failed(QStringLiteral("RPCError")), IOSAppPhase::failed(QStringLiteral("FileError")));
    EXPECT_NE(IOSAppPhase::of(IOSAppPhase::Kind::welcome), IOSAppPhase::of(IOSAppPhase::Kind::terms));
    EXPECT_EQ(IOSAppPhase(), IOSAppPhase::of(IOSAppPhase::Kind::starting));
}
