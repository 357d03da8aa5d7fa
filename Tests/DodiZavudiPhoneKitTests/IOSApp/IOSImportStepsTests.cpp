/*
 * Checks how the three import steps (check, recent days, history) are worked out from two sources:
 * a progress report, folded into earlier steps or taken alone, and the saved import state with its
 * days. The step tests are tables whose results are compared as short strings, so a mismatch
 * prints the whole set of steps. The last test covers equality of app phases, which must take the
 * payload into account as well as the kind.
 */
#include "DodiZavudiKit/IOSApp/IOSAppPhase.h"
#include "DodiZavudiKit/IOSApp/IOSImportSteps.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

using State = IOSImportSteps::State;
using Phase = HealthImportProgress::Phase;
constexpr State Waits = State::waiting, Runs = State::running, Done = State::done;

// Renders steps compactly: {Done, Runs, 40, Waits} becomes "DR 40 W". The day count gets exactly
// two digits, so it must lie between 0 and 99, which the total of 90 used here respects.
std::string text(const IOSImportSteps& steps)
{
    const auto letter = [](State state) { return state == Waits ? 'W' : state == Runs ? 'R' : 'D'; };
    return {letter(steps.check),
            letter(steps.recent),
            ' ',
            char('0' + steps.recentDays / 10),
            char('0' + steps.recentDays % 10),
            ' ',
            letter(steps.history)};
}

} // namespace

TEST(IOSImportStepsTest, ReportsFoldIntoTheSteps)
{
    // The report is applied to `before` to give `applied`, and turned into steps with no history
    // to give `alone`. The two differ where a report leaves some steps untouched: anchors keeps an
    // earlier "done, 90, done" but alone yields "waiting, 0, waiting".
    struct Case {
        const char* name;
        IOSImportSteps before;
        HealthImportProgress report;
        IOSImportSteps applied;
        IOSImportSteps alone;
    };
    // Day counts are clamped to 0 through 90, so -3 becomes 0 and 120 becomes 90. A history report
    // also completes the recent step, lifting 40 to 90. A failure turns the running step back to
    // waiting but keeps finished steps and the days counted so far.
    const Case cases[] = {
        {"anchors change the check only",
         {Waits, Done, 90, Done},
         {Phase::anchors, 0, 0},
         {Runs, Done, 90, Done},
         {Runs, Waits, 0, Waits}},
        {"negative recent days count as none",
         {},
         {Phase::recent, -3, 90},
         {Done, Runs, 0, Waits},
         {Done, Runs, 0, Waits}},
        {"recent days stop at the recent total",
         {},
         {Phase::recent, 120, 90},
         {Done, Runs, 90, Waits},
         {Done, Runs, 90, Waits}},
        {"history", {Done, Runs, 40, Waits}, {Phase::history, 10, 640}, {Done, Done, 90, Runs}, {Done, Done, 90, Runs}},
        {"refresh changes nothing",
         {Done, Runs, 40, Waits},
         {Phase::refresh, 3, 5},
         {Done, Runs, 40, Waits},
         {Waits, Waits, 0, Waits}},
        {"failed stops the running recent step",
         {Done, Runs, 40, Waits},
         {Phase::failed, 0, 0},
         {Done, Waits, 40, Waits},
         {Waits, Waits, 0, Waits}},
        {"failed stops the running history",
         {Done, Done, 90, Runs},
         {Phase::failed, 0, 0},
         {Done, Done, 90, Waits},
         {Waits, Waits, 0, Waits}},
        {"failed stops the running check",
         {Runs, Waits, 0, Waits},
         {Phase::failed, 0, 0},
         {Waits, Waits, 0, Waits},
         {Waits, Waits, 0, Waits}},
        {"done", {Runs, Waits, 0, Waits}, {Phase::done, 0, 0}, {Done, Done, 90, Done}, {Done, Done, 90, Done}},
    };
    for (const Case& c : cases) {
        IOSImportSteps steps = c.before;
        // The 90 is the recent total, used both as the cap and as the count shown once the recent
        // step is done.
        steps.apply(c.report, 90);
        EXPECT_EQ(text(steps), text(c.applied)) << c.name;
        EXPECT_EQ(text(IOSImportSteps::from(c.report, 90)), text(c.alone)) << c.name;
    }
}

TEST(IOSImportStepsTest, DerivedFromTheStateFile)
{
    struct Case {
        const char* name;
        bool complete;
        std::optional<QString> today;
        std::optional<QString> doneThrough;
        IOSImportSteps expected;
    };
    // Days count back from today with both ends included. March 1 to March 31 is 31 days; January
    // 2 gives 30 + 28 + 31 = 89, and January 1 gives 90, which completes the recent step and
    // starts history. A day after today counts as 0, and without a today nothing has begun, even
    // if a done-through day is present.
    const Case cases[] = {
        {"complete, whatever the days say", true, std::nullopt, QStringLiteral("2026-03-31"), {Done, Done, 90, Done}},
         {"no first import yet", false, std::nullopt, QStringLiteral("2026-03-01"), {Waits, Waits, 0, Waits}},
          {"first import begun, no day in", false, QStringLiteral("2026-03-31"), std::nullopt, {Done, Runs, 0, Waits}},
           {"31 recent days in",
            false,
            QStringLiteral("2026-03-31"), QStringLiteral("2026-03-01"), {Done, Runs, 31, Waits}},
            {"89 recent days in",
             false,
             QStringLiteral("2026-03-31"), QStringLiteral("2026-01-02"), {Done, Runs, 89, Waits}},
             {"all 90 recent days in",
              false,
              QStringLiteral("2026-03-31"), QStringLiteral("2026-01-01"), {Done, Done, 90, Runs}},
              {"older days in too",
               false,
               QStringLiteral("2026-03-31"), QStringLiteral("2025-12-01"), {Done, Done, 90, Runs}},
               {"done through a later day",
                false,
                QStringLiteral("2026-03-31"), QStringLiteral("2026-04-02"), {Done, Runs, 0, Waits}},
               };
    // UTC keeps the expected counts independent of the time zone of the machine running the tests.
    const HealthDayPlan plan(QTimeZone::utc());
    for (const Case& c : cases) {
        HealthImportState state;
        state.firstImportComplete = c.complete;
        state.firstImportToday = c.today;
        state.firstImportDoneThrough = c.doneThrough;
        EXPECT_EQ(text(IOSImportSteps::derived(state, plan, 90)), text(c.expected)) << c.name;
    }
}

TEST(IOSAppPhaseTest, PhasesAreEqualOnlyWithEqualPayloads)
{
    using Reason = IOSKeyPlan::LockReason;
    // Same kind, one day apart: comparing kinds alone would wrongly call these equal.
    EXPECT_NE(IOSAppPhase::importing({Done, Runs, 40, Waits}), IOSAppPhase::importing({Done, Runs, 41, Waits}));
    EXPECT_EQ(IOSAppPhase::importing({Done, Runs, 40, Waits}), IOSAppPhase::importing({Done, Runs, 40, Waits}));
    EXPECT_NE(IOSAppPhase::locked(Reason::notReadableNow), IOSAppPhase::locked(Reason::failed));
    EXPECT_NE(IOSAppPhase::failed(QStringLiteral("RPCError")), IOSAppPhase::failed(QStringLiteral("FileError")));
    EXPECT_NE(IOSAppPhase::of(IOSAppPhase::Kind::welcome), IOSAppPhase::of(IOSAppPhase::Kind::terms));
    // A default-constructed phase is the starting one, so the two ways of making it must agree.
    EXPECT_EQ(IOSAppPhase(), IOSAppPhase::of(IOSAppPhase::Kind::starting));
}
