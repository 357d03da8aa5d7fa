#include "DodiZavudiKit/Chart/ChartFocusStore.h"

namespace DodiZavudiKit {

// ---- Derived state ----

std::optional<SportCalendarView> ChartFocusStore::currentCalendar() const
{
    if (m_sportTab != allSportsTab && m_sportCalendar && m_sportCalendar->sport == m_sportTab)
        return m_sportCalendar;
    return std::nullopt;
}

std::optional<QString> ChartFocusStore::activeWorkout() const
{
    if (!m_view || !m_view->workouts)
        return std::nullopt;
    if (const std::optional<SportCalendarView> calendar = currentCalendar()) {
        if (m_pickedWorkout && calendar->dayOf.contains(*m_pickedWorkout))
            return m_pickedWorkout;
        return calendar->first;
    }
    if (m_pickedWorkout && m_view->workouts->dayOf.contains(*m_pickedWorkout))
        return m_pickedWorkout;
    return m_view->workouts->first;
}

std::optional<QString> ChartFocusStore::markedHeatDay() const
{
    const std::optional<QString> active = activeWorkout();
    if (!active)
        return std::nullopt;
    if (const std::optional<SportCalendarView> calendar = currentCalendar())
        if (const auto it = calendar->dayOf.constFind(*active); it != calendar->dayOf.constEnd())
            return it.value();
    const QHash<QString, QString>& dayOf = m_view->workouts->dayOf;
    if (const auto it = dayOf.constFind(*active); it != dayOf.constEnd())
        return it.value();
    return std::nullopt;
}

std::optional<WorkoutSummaryView> ChartFocusStore::pageDetail() const
{
    if (m_workoutPageOpen && m_pickedWorkout && m_workoutDetail && m_workoutDetail->start == *m_pickedWorkout)
        return m_workoutDetail;
    return std::nullopt;
}

// ---- Workout panel and page ----

QCoro::Task<bool> ChartFocusStore::pickWorkoutDay(QString day)
{
    if (!m_open || !m_view || !m_view->workouts)
        co_return false;
    QHash<QString, QString> firstByDay;
    if (m_sportTab == allSportsTab)
        firstByDay = m_view->workouts->firstByDay;
    else if (const std::optional<SportCalendarView> calendar = currentCalendar())
        firstByDay = calendar->firstByDay;
    if (const auto it = firstByDay.constFind(day); it != firstByDay.constEnd())
        co_await openWorkoutPage(it.value());
    co_return true;
}

QCoro::Task<> ChartFocusStore::openWorkoutPage(QString start)
{
    if (!m_open || !m_view || !m_view->workouts || !m_view->workouts->dayOf.contains(start))
        co_return;
    assign(this, m_workoutPageOpen, true, &ChartFocusStore::workoutPageOpenChanged);
    assign(this, m_workoutPageFailed, false, &ChartFocusStore::workoutPageFailedChanged);
    const bool held = m_workoutDetail && m_workoutDetail->start == start;
    if (held && (m_pickedWorkout == start || m_view->workouts->first == start)) {
        assign(this, m_pickedWorkout, std::optional<QString>(start), &ChartFocusStore::pickedWorkoutChanged);
        ++m_detailGeneration;
        co_return;
    }
    co_await selectWorkout(std::move(start));
}

QCoro::Task<> ChartFocusStore::selectWorkout(QString start)
{
    if (!m_open || !m_view || !m_view->workouts)
        co_return;
    assign(this, m_pickedWorkout, std::optional<QString>(start), &ChartFocusStore::pickedWorkoutChanged);
    assign(this, m_workoutPageFailed, false, &ChartFocusStore::workoutPageFailedChanged);
    const quint64 generation = ++m_detailGeneration;
    const QPointer<ChartFocusStore> self(this);
    const Query sent = sentQuery();
    std::optional<WorkoutSummaryView> answer;
    bool failed = false;
    try {
        answer = co_await m_backend.workoutDetail(sent.days, sent.compare, start, callTimeout);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != m_detailGeneration)
        co_return;
    // A summary of another workout than asked would leave the page loading for good.
    if (failed || !answer || answer->start != start) {
        assign(this, m_workoutPageFailed, true, &ChartFocusStore::workoutPageFailedChanged);
        co_return;
    }
    assign(this, m_workoutDetail, std::move(answer), &ChartFocusStore::workoutDetailChanged);
    requestExtras(m_workoutDetail);
}

QCoro::Task<> ChartFocusStore::retryWorkoutPage()
{
    if (!m_workoutPageOpen || !m_pickedWorkout)
        co_return;
    assign(this, m_workoutPageFailed, false, &ChartFocusStore::workoutPageFailedChanged);
    co_await selectWorkout(*m_pickedWorkout);
}

void ChartFocusStore::closeWorkoutPage()
{
    assign(this, m_workoutPageOpen, false, &ChartFocusStore::workoutPageOpenChanged);
    assign(this, m_workoutPageFailed, false, &ChartFocusStore::workoutPageFailedChanged);
}

bool ChartFocusStore::handleEscape()
{
    if (!m_workoutPageOpen)
        return false;
    closeWorkoutPage();
    return true;
}

void ChartFocusStore::requestExtras(const std::optional<WorkoutSummaryView>& workout)
{
    if (!workout)
        return;
    const QPointer<ChartFocusStore> self(this);
    const QString start = workout->start;
    m_workoutExtras.request({*workout}, [self, start] { return refetchAfterExtras(self, start); });
}

// Fetches the summary again with its new extras, if it is still the one shown.
QCoro::Task<> ChartFocusStore::refetchAfterExtras(QPointer<ChartFocusStore> self, QString start)
{
    if (self && self->m_workoutDetail && self->m_workoutDetail->start == start)
        co_await self->selectWorkout(start);
}

// ---- Sport tabs, calendars and choices ----

QString ChartFocusStore::validSportTab(const QString& id, const std::optional<SportFocusView>& sport)
{
    if (!sport)
        return allSportsTab;
    for (const SportFocusView::Tab& tab : sport->tabs)
        if (tab.id == id)
            return id;
    return allSportsTab;
}

void ChartFocusStore::selectSportTab(const QString& id)
{
    if (!m_open)
        return;
    assign(this, m_workoutPageOpen, false, &ChartFocusStore::workoutPageOpenChanged);
    const QString old = m_sportTab;
    changeSportTab(validSportTab(id, m_view ? m_view->sport : std::nullopt));
    if (m_sportTab != old && m_sportTab != allSportsTab)
        loadSportCalendarLater(this);
}

QCoro::Task<> ChartFocusStore::loadSportCalendarLater(QPointer<ChartFocusStore> self)
{
    if (self)
        co_await self->loadSportCalendar();
}

QCoro::Task<> ChartFocusStore::loadSportCalendar()
{
    if (!m_open || m_sportTab == allSportsTab)
        co_return;
    const quint64 generation = ++m_calendarGeneration;
    const QString sport = m_sportTab;
    assign(this, m_sportCalendarFailed, false, &ChartFocusStore::sportCalendarFailedChanged);
    const QPointer<ChartFocusStore> self(this);
    const Query sent = sentQuery();
    std::optional<SportCalendarView> answer;
    bool failed = false;
    try {
        answer = co_await m_backend.sportCalendar(sent.days, sent.compare, sport, callTimeout);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != m_calendarGeneration)
        co_return;
    if (failed || !answer || answer->sport != sport) {
        assign(this, m_sportCalendarFailed, true, &ChartFocusStore::sportCalendarFailedChanged);
        co_return;
    }
    assign(this, m_sportCalendar, std::move(answer), &ChartFocusStore::sportCalendarChanged);
}

QCoro::Task<> ChartFocusStore::retrySportCalendar() { co_await loadSportCalendar(); }

std::optional<QString> ChartFocusStore::sportChoice(const QString& choice) const
{
    const auto it = m_sportChoices.constFind(choice);
    return it == m_sportChoices.constEnd() ? std::nullopt : std::optional<QString>(it.value());
}

void ChartFocusStore::selectSportChoice(const QString& choice, const QString& option)
{
    if (m_open)
        m_sportChoices.insert(choice, option);
}

} // namespace DodiZavudiKit
