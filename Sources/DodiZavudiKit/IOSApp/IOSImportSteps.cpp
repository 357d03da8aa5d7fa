/*
 * Turns import progress into the three step states: from one report alone, by folding a report
 * into the steps so far, or from the saved import state. The recent step's day count is capped at
 * recentTotal and equals it once that step is done.
 */
#include "DodiZavudiKit/IOSApp/IOSImportSteps.h"

#include <algorithm>

namespace DodiZavudiKit {

namespace {

using State = IOSImportSteps::State;
using Phase = HealthImportProgress::Phase;

qint64 recentDone(const HealthImportProgress& report, qint64 recentTotal)
{
    // With a recentTotal of 7, a daysDone of -1 gives 0 and one of 9 gives 7.
    return std::min(std::max<qint64>(report.daysDone, 0), recentTotal);
}

State stopped(State state) { return state == State::running ? State::waiting : state; }

} // namespace

IOSImportSteps IOSImportSteps::from(const HealthImportProgress& report, qint64 recentTotal)
{
    switch (report.phase) {
    case Phase::anchors:
        return {State::running, State::waiting, 0, State::waiting};
    case Phase::recent:
        return {State::done, State::running, recentDone(report, recentTotal), State::waiting};
    case Phase::history:
        return {State::done, State::done, recentTotal, State::running};
    // Taken alone, these two phases do not tell how far the steps got, so all steps are waiting
    // with 0 days; apply() keeps the earlier progress instead.
    case Phase::refresh:
    case Phase::failed:
        return {};
    case Phase::done:
        return {State::done, State::done, recentTotal, State::done};
    }
    return {};
}

void IOSImportSteps::apply(const HealthImportProgress& report, qint64 recentTotal)
{
    switch (report.phase) {
    case Phase::anchors:
        // The other steps and the day count keep their values, so progress already shown does not
        // drop back.
        check = State::running;
        return;
    case Phase::recent:
        check = State::done;
        recent = State::running;
        recentDays = recentDone(report, recentTotal);
        return;
    case Phase::history:
    case Phase::done: {
        const State historyState = report.phase == Phase::done ? State::done : State::running;
        *this = {State::done, State::done, recentTotal, historyState};
        return;
    }
    case Phase::refresh:
        return;
    case Phase::failed:
        // Only a running step falls back to waiting; finished steps and the count of recent days
        // survive the failure.
        check = stopped(check);
        recent = stopped(recent);
        history = stopped(history);
        return;
    }
}

IOSImportSteps IOSImportSteps::derived(const HealthImportState& state, const HealthDayPlan& plan, qint64 recentTotal)
{
    if (state.firstImportComplete)
        return {State::done, State::done, recentTotal, State::done};
    if (!state.firstImportToday)
        return {};
    // A run that has begun but finished no day yet counts as past the check.
    if (!state.firstImportDoneThrough)
        return {State::done, State::running, 0, State::waiting};
    const QStringList recentDays = plan.daysBack(*state.firstImportToday, int(recentTotal));
    const QString& doneThrough = *state.firstImportDoneThrough;
    // The days are compared as text, which relies on day strings that sort in date order. With a
    // recentTotal of 7, two days at or after doneThrough show the recent step running at 2; seven
    // show it done and history running.
    const qint64 in =
        std::count_if(recentDays.begin(), recentDays.end(), [&](const QString& day) { return day >= doneThrough; });
    if (in < recentTotal)
        return {State::done, State::running, in, State::waiting};
    return {State::done, State::done, recentTotal, State::running};
}

} // namespace DodiZavudiKit
