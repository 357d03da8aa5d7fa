/*
 * Holds the state of an opened chart: its section, tab, tools, zoom range, statistics and picked
 * workout. open() resets that state and calls load(), which asks the backend for the view and
 * passes the answer to applyFocusAnswer(); the tab and tool setters go through load() as well.
 * setRange() fetches statistics for a part of the chart after a debounce. By the time an answer
 * arrives the store may be gone or a newer request under way, so load() and loadStats() check a
 * QPointer and a generation number before they write the result.
 */
#include "DodiZavudiKit/Chart/ChartFocusStore.h"

#include "DodiZavudiKit/Chart/PhoneFocusRange.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartFocusStore::ChartFocusStore(DashboardBackend& backend, Platform::Clock::Duration debounce,
                                 std::function<bool()> consent, Platform::Clock& clock, QObject* parent)
    : QObject(parent), m_backend(backend), m_debounce(debounce), m_clock(clock),
      m_workoutExtras(backend, std::move(consent))
{
}

ChartFocusStore::~ChartFocusStore()
{
    // Cancelling resumes debouncedStats() at once; it sees that the sleep was cut short and ends
    // without looking at the store.
    if (m_statsSleep)
        m_statsSleep->cancel();
}

// ---- Queries and requests ----

ChartFocusStore::Query ChartFocusStore::effectiveQuery() const
{
    Query queried = query();
    // An explicit override wins over the phone ranges; without either, the query's own days are
    // used unchanged.
    if (m_daysOverride)
        queried.days = *m_daysOverride;
    else if (m_usesPhoneRanges)
        queried.days = PhoneFocusRanges::days(PhoneFocusRanges::nearest(queried.days));
    return queried;
}

ChartFocusStore::Query ChartFocusStore::sentQuery() const
{
    Query sent = effectiveQuery();
    // forCore() is applied only to this copy, so effectiveQuery() still returns the comparison as
    // query() gave it.
    if (sent.compare)
        sent.compare = sent.compare->forCore();
    return sent;
}

std::optional<ChartFocusRequest> ChartFocusStore::request(const std::optional<QString>& tab) const
{
    // With no open chart or no known tab there is nothing to ask for, and callers take the empty
    // result as the signal to stop.
    if (!m_open || !tab)
        return std::nullopt;
    return ChartFocusRequest{*m_open, *tab, m_smoothing, m_baseline, m_mode, m_pickedWorkout};
}

QString ChartFocusStore::failureText(std::exception_ptr failure) const
{
    // An exception_ptr can only be examined by rethrowing it; anything not derived from
    // std::exception is reported as an unknown failure.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return errorText(error);
    } catch (...) {
        return errorText(std::runtime_error("unknown failure"));
    }
}

void ChartFocusStore::cancelStats()
{
    // The number moves on first, so a statistics call already sent finds its generation outdated
    // and drops its answer. The sleep leaves the member before it is cancelled, because cancel()
    // runs the waiting coroutine at once.
    ++m_statsGeneration;
    if (const std::shared_ptr<CancellableSleep> sleep = std::exchange(m_statsSleep, nullptr))
        sleep->cancel();
}

void ChartFocusStore::resetSportCalendar()
{
    ++m_calendarGeneration;
    assign(this, m_sportCalendar, std::optional<SportCalendarView>(), &ChartFocusStore::sportCalendarChanged);
    assign(this, m_sportCalendarFailed, false, &ChartFocusStore::sportCalendarFailedChanged);
}

// Picked workout, detail, page, sport tab, choices, calendar and the shown answer: what opening and
// closing both clear.
void ChartFocusStore::resetWorkoutState()
{
    assign(this, m_pickedWorkout, std::optional<QString>(), &ChartFocusStore::pickedWorkoutChanged);
    assign(this, m_workoutDetail, std::optional<WorkoutSummaryView>(), &ChartFocusStore::workoutDetailChanged);
    assign(this, m_workoutPageOpen, false, &ChartFocusStore::workoutPageOpenChanged);
    assign(this, m_workoutPageFailed, false, &ChartFocusStore::workoutPageFailedChanged);
    assign(this, m_sportTab, allSportsTab, &ChartFocusStore::sportTabChanged);
    m_sportChoices.clear();
    resetSportCalendar();
    assign(this, m_view, std::optional<ChartFocusView>(), &ChartFocusStore::viewChanged);
    assign(this, m_stats, std::optional<ChartFocusStats>(), &ChartFocusStore::statsChanged);
    assign(this, m_range, std::optional<FocusRange>(), &ChartFocusStore::rangeChanged);
    assign(this, m_error, std::optional<QString>(), &ChartFocusStore::errorChanged);
    assign(this, m_statsError, std::optional<QString>(), &ChartFocusStore::statsErrorChanged);
}

// ---- Opening and closing ----

QCoro::Task<> ChartFocusStore::open(ChartSectionID section, std::optional<QString> tab)
{
    if (isLocked())
        co_return;
    // With a handler set, the workout chart is handed over to it and the store's own state stays
    // as it was.
    if (section == ChartSectionID::workoutChart && onOpenTraining) {
        co_await onOpenTraining();
        co_return;
    }
    cancelStats();
    ++m_detailGeneration;
    assign(this, m_openCount, m_openCount + 1, &ChartFocusStore::openCountChanged);
    assign(this, m_open, std::optional<ChartSectionID>(section), &ChartFocusStore::openChanged);
    assign(this, m_tab, std::move(tab), &ChartFocusStore::tabChanged);
    resetWorkoutState();
    assign(this, m_smoothing, qint64(0), &ChartFocusStore::smoothingChanged);
    assign(this, m_baseline, true, &ChartFocusStore::baselineChanged);
    assign(this, m_mode, ChartFocusMode::trend, &ChartFocusStore::modeChanged);
    co_await load(true, std::nullopt, false);
}

void ChartFocusStore::close(bool returnFocus)
{
    assign(this, m_returnsFocusOnClose, returnFocus, &ChartFocusStore::returnsFocusOnCloseChanged);
    // Without this, a load still under way would bring the view back when its answer arrives. A
    // load outdated in this way returns without touching m_loading, so the flag is cleared below.
    ++m_loadGeneration;
    ++m_detailGeneration;
    cancelStats();
    assign(this, m_open, std::optional<ChartSectionID>(), &ChartFocusStore::openChanged);
    assign(this, m_tab, std::optional<QString>(), &ChartFocusStore::tabChanged);
    resetWorkoutState();
    assign(this, m_loading, false, &ChartFocusStore::loadingChanged);
}

// ---- The focus load ----

QCoro::Task<> ChartFocusStore::load(bool resetZoom, std::optional<QString> tab, bool sharesTab)
{
    if (!m_open)
        co_return;
    // The wanted tab stays out of m_tab until the answer comes, so a failed call leaves the old
    // tab and view in place.
    const std::optional<ChartFocusRequest> wanted = request(tab ? tab : m_tab);
    if (!wanted)
        co_return;
    const quint64 generation = ++m_loadGeneration;
    const quint64 detailGeneration = m_detailGeneration;
    const ChartSectionID section = *m_open;
    cancelStats();
    assign(this, m_loading, true, &ChartFocusStore::loadingChanged);

    const QPointer<ChartFocusStore> self(this);
    const Query sent = sentQuery();
    std::optional<ChartFocusView> answer;
    std::exception_ptr failure;
    try {
        answer = co_await m_backend.chartFocus(sent.days, sent.compare, *wanted, callTimeout);
    } catch (...) {
        // Kept for later instead of being handled here, so that the check below also drops the
        // failure of an outdated load.
        failure = std::current_exception();
    }
    // self is tested first, since the member may be read only while the store lives. If loads 4
    // and 5 are both under way, the result of 4 ends here and m_loading is left for load 5 to
    // clear.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failure) {
        assign(this, m_error, std::optional<QString>(failureText(failure)), &ChartFocusStore::errorChanged);
        assign(this, m_loading, false, &ChartFocusStore::loadingChanged);
        co_return;
    }
    applyFocusAnswer(answer, *wanted, section, detailGeneration, sharesTab);
    if (!answer) {
        close(true);
        co_return;
    }
    const qint64 count = answer->tab.pointCount();
    // A range refers to a fixed number of points and survives only while that number stays the
    // same: one chosen among 90 points gives way to the full range when 30 come back.
    if (resetZoom || !m_range || m_range->count != count) {
        assign(this, m_range, std::optional<FocusRange>(FocusRange::all(count)), &ChartFocusStore::rangeChanged);
    } else if (!m_range->isAll()) {
        // applyFocusAnswer() has just put in the view's own statistics, which stand for the full
        // range, so a range that is kept needs its own figures again. It also moved the generation
        // on, hence the fresh read here.
        co_await loadStats(*m_range, m_statsGeneration);
        if (!self)
            co_return;
    }
    if (m_sportTab != allSportsTab && answer->workouts)
        co_await loadSportCalendar();
}

void ChartFocusStore::applyFocusAnswer(const std::optional<ChartFocusView>& answer, const ChartFocusRequest& wanted,
                                       ChartSectionID section, quint64 detailGeneration, bool sharesTab)
{
    // setRange() may have started a statistics call during the wait, and its answer would belong
    // to the view being replaced.
    cancelStats();
    if (m_tab != wanted.tab) {
        assign(this, m_tab, std::optional<QString>(wanted.tab), &ChartFocusStore::tabChanged);
        // Among the loads started here only selectTab() sets sharesTab, so a tab changed by a
        // reload is not reported.
        if (sharesTab)
            onSelectTab(wanted.tab, section);
    }
    assign(this, m_view, answer, &ChartFocusStore::viewChanged);
    assign(this, m_stats, answer ? answer->stats : std::nullopt, &ChartFocusStore::statsChanged);
    changeSportTab(validSportTab(m_sportTab, answer ? answer->sport : std::nullopt));

    const WorkoutExploreView* panel = answer && answer->workouts ? &*answer->workouts : nullptr;
    // The page stays open only while a workout is picked and the new panel still lists it in
    // dayOf; an answer without workouts closes it.
    if (m_workoutPageOpen && !(m_pickedWorkout && panel && panel->dayOf.contains(*m_pickedWorkout)))
        closeWorkoutPage();
    // If the detail's generation moved after the load began, this answer is the older one and must
    // not overwrite the detail. Otherwise the number moves on, so that work still holding the old
    // one no longer matches.
    if (detailGeneration == m_detailGeneration) {
        ++m_detailGeneration;
        assign(this, m_workoutDetail, panel ? std::optional<WorkoutSummaryView>(panel->detail) : std::nullopt,
               &ChartFocusStore::workoutDetailChanged);
        requestExtras(m_workoutDetail);
    }
    assign(this, m_error, std::optional<QString>(), &ChartFocusStore::errorChanged);
    assign(this, m_statsError, std::optional<QString>(), &ChartFocusStore::statsErrorChanged);
    assign(this, m_loading, false, &ChartFocusStore::loadingChanged);
}

// A new sport tab empties the picks and resets its calendar.
void ChartFocusStore::changeSportTab(const QString& tab)
{
    // Every applied answer comes through here, so without the early return a plain reload would
    // lose the picks and the calendar.
    if (tab == m_sportTab)
        return;
    m_sportChoices.clear();
    assign(this, m_sportTab, tab, &ChartFocusStore::sportTabChanged);
    resetSportCalendar();
}

// ---- Tabs and tools ----

QCoro::Task<> ChartFocusStore::selectTab(QString id)
{
    if (!m_open)
        co_return;
    assign(this, m_workoutPageOpen, false, &ChartFocusStore::workoutPageOpenChanged);
    co_await load(true, std::move(id), true);
}

// Finds the tab step places from the current one, without wrapping round. With four tabs and the
// second one current (i = 1), steps from -1 to 2 are accepted: 2 gives index 3, while 3 and -2
// give nothing. Fewer than two tabs, or a current tab not in the list, give nothing either.
std::optional<QString> ChartFocusStore::adjacentTab(qint64 step) const
{
    if (!m_open || !m_view || m_view->tabs.size() < 2 || !m_tab)
        return std::nullopt;
    const QList<ChartFocusView::TabChoice>& tabs = m_view->tabs;
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i].id == *m_tab) {
            // Both in range before adding, so the sum cannot overflow.
            if (step < -qint64(i) || step >= qint64(tabs.size() - i))
                return std::nullopt;
            return tabs[qsizetype(i + step)].id;
        }
    return std::nullopt;
}

QCoro::Task<> ChartFocusStore::setSmoothing(qint64 window)
{
    if (!m_open)
        co_return;
    assign(this, m_smoothing, window, &ChartFocusStore::smoothingChanged);
    // Keeps the zoom as long as the number of points stays the same, whereas setMode() goes back
    // to the full range.
    co_await load(false, std::nullopt, false);
}

QCoro::Task<> ChartFocusStore::toggleBaseline()
{
    if (!m_open)
        co_return;
    assign(this, m_baseline, !m_baseline, &ChartFocusStore::baselineChanged);
    co_await load(false, std::nullopt, false);
}

QCoro::Task<> ChartFocusStore::setMode(ChartFocusMode mode)
{
    if (!m_open)
        co_return;
    assign(this, m_mode, mode, &ChartFocusStore::modeChanged);
    co_await load(true, std::nullopt, false);
}

QCoro::Task<> ChartFocusStore::reload()
{
    if (m_open)
        co_await load(false, std::nullopt, false);
}

QCoro::Task<> ChartFocusStore::reloadAfterDataChange()
{
    // Asks for the tab that resolvedTab() gives now, not the one last shown, and drops the zoom,
    // since the points may have changed.
    if (m_open)
        co_await load(true, resolvedTab(*m_open), false);
}

// An empty value lifts the override, and effectiveQuery() falls back to the phone ranges or the
// query's days. While no chart is open the choice is only stored, and the next load uses it.
QCoro::Task<> ChartFocusStore::setDays(std::optional<qint64> days)
{
    if (days == m_daysOverride)
        co_return;
    assign(this, m_daysOverride, days, &ChartFocusStore::daysOverrideChanged);
    if (m_open)
        co_await load(true, std::nullopt, false);
}

void ChartFocusStore::setUsesPhoneRanges(bool phoneRanges)
{
    // Starts no load; the setting takes effect the next time a query is put together.
    assign(this, m_usesPhoneRanges, phoneRanges, &ChartFocusStore::usesPhoneRangesChanged);
}

// ---- The range and its statistics ----

void ChartFocusStore::setRange(FocusRange range)
{
    if (!m_open || !m_view)
        return;
    // Has to come before m_statsGeneration is copied below, because it moves the number on and
    // loadStats() would reject an earlier copy. It also ends the previous sleep, so three changes
    // within the debounce time lead to one call, for the last range.
    cancelStats();
    assign(this, m_range, std::optional<FocusRange>(range), &ChartFocusStore::rangeChanged);
    if (range.isAll()) {
        // The view already carries the statistics of the full range, so no call is needed.
        assign(this, m_stats, m_view->stats, &ChartFocusStore::statsChanged);
        return;
    }
    const quint64 generation = m_statsGeneration;
    if (m_debounce <= Platform::Clock::Duration::zero()) {
        debouncedStats(this, nullptr, range, generation);
        return;
    }
    m_statsSleep = std::make_shared<CancellableSleep>(m_clock, m_debounce);
    debouncedStats(this, m_statsSleep, range, generation);
}

// Takes the guarded pointer and the sleep by value so that the coroutine owns them: the sleep's
// awaiter holds just a plain pointer to the state, and the store may be destroyed during the wait.
QCoro::Task<> ChartFocusStore::debouncedStats(QPointer<ChartFocusStore> self, std::shared_ptr<CancellableSleep> sleep,
                                              FocusRange range, quint64 generation)
{
    if (sleep) {
        const bool ranOut = co_await *sleep;
        if (!ranOut)
            co_return;
    }
    if (self)
        co_await self->loadStats(range, generation);
}

QCoro::Task<> ChartFocusStore::loadStats(FocusRange range, quint64 generation)
{
    // A range set or a load started in the meantime has moved the number on, and then nothing is
    // sent.
    if (generation != m_statsGeneration)
        co_return;
    const std::optional<ChartFocusRequest> wanted = request(m_tab);
    if (!wanted)
        co_return;
    const QPointer<ChartFocusStore> self(this);
    const Query sent = sentQuery();
    std::optional<ChartFocusStats> answer;
    std::exception_ptr failure;
    try {
        answer =
            co_await m_backend.chartFocusStats(sent.days, sent.compare, *wanted, range.lower, range.upper, callTimeout);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_statsGeneration)
        co_return;
    if (failure) {
        // The earlier figures stay in m_stats beside the error; the next answer that arrives in
        // time replaces them and clears it.
        assign(this, m_statsError, std::optional<QString>(failureText(failure)), &ChartFocusStore::statsErrorChanged);
        co_return;
    }
    assign(this, m_stats, std::move(answer), &ChartFocusStore::statsChanged);
    assign(this, m_statsError, std::optional<QString>(), &ChartFocusStore::statsErrorChanged);
}

} // namespace DodiZavudiKit
