/*
 * Moves between the training home, a sport page and a single workout, and loads what each draws.
 * showHome, showSport and the private openWorkout set the level before any loading; a missing home
 * is loaded first, because pinning and the offered sports are read from it. Each load takes a new
 * generation number and drops its answer if a later number was taken meanwhile. The store may be
 * destroyed or moved to another level during a co_await, so coroutines check a QPointer, and often
 * the level, before using members again.
 */
#include "DodiZavudiKit/Training/TrainingStore.h"

#include "DodiZavudiKit/Models/Dashboard/CompareDraft.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The entry of the first list entry with that start, or none.
std::optional<qsizetype> indexOf(const QList<WorkoutListEntry>& list, const QString& start)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.start == start; });
    return found == list.end() ? std::nullopt : std::optional<qsizetype>(found - list.begin());
}

// handleEscape does not wait for this task, so the store is held by a QPointer and the target by
// value.
QCoro::Task<> goDetached(QPointer<TrainingStore> store, TrainingLevel target)
{
    if (store)
        co_await store->go(std::move(target));
}

} // namespace

// The backend is kept as a reference and must outlive the store; `extras` may be null, and then no
// extras are requested.
TrainingStore::TrainingStore(DashboardBackend& backend, WorkoutExtrasRequester* extras, QObject* parent)
    : QObject(parent), m_backend(backend), m_extras(extras)
{
}

void TrainingStore::setPinned(bool pinned, std::optional<qint64> days)
{
    assign(this, m_pinned, pinned, &TrainingStore::pinnedChanged);
    m_pinnedDays = days;
}

std::optional<CompareRequest> TrainingStore::compare() const
{
    std::optional<CompareRequest> compare = m_query().compare;
    // Explicit days belong to a custom comparison only; for the other kinds they are removed
    // before the request.
    if (compare && compare->kind != CompareKind::custom) {
        compare->fromDay.reset();
        compare->toDay.reset();
    }
    return compare;
}

std::optional<qint64> TrainingStore::daysSince(const QString& start) const
{
    // The first ten characters of the start are read as its day. Today's workout gives 1 and one
    // from four days ago gives 5; if either day cannot be read there is no count.
    const std::optional<QDateTime> day = IsoDay::date(start.left(10));
    const std::optional<QDateTime> today = IsoDay::date(IsoDay::string(m_now()));
    if (!day || !today)
        return std::nullopt;
    const qint64 count = day->date().daysTo(today->date());
    return count < 0 ? 1 : count + 1;
}

const QList<WorkoutListEntry>* TrainingStore::originList() const
{
    if (m_origin == Origin::sport) {
        // The sport page may be missing or belong to another sport while it loads. No list is
        // returned then, so stepping and the position are off instead of following the wrong list.
        if (m_level.kind == TrainingLevel::Kind::workout && m_level.sport && m_sportPage &&
            m_sportPage->sport == *m_level.sport)
            return &m_sportPage->list;
        return nullptr;
    }
    return m_home ? &m_home->list : nullptr;
}

TrainingStore::Neighbours TrainingStore::neighbours() const
{
    const QList<WorkoutListEntry>* list = originList();
    // A pinned workout lies outside the period, so it gets no neighbours.
    if (m_level.kind != TrainingLevel::Kind::workout || m_pinned || !list)
        return {};
    const std::optional<qsizetype> index = indexOf(*list, m_level.id);
    if (!index)
        return {};
    Neighbours neighbours;
    // The list runs from newest to oldest: at index 2 of 5 the older neighbour is at index 3 and
    // the newer one at index 1.
    if (*index + 1 < list->size())
        neighbours.older = list->at(*index + 1).start;
    if (*index > 0)
        neighbours.newer = list->at(*index - 1).start;
    return neighbours;
}

std::optional<TrainingListPosition> TrainingStore::position() const
{
    const QList<WorkoutListEntry>* list = originList();
    if (m_level.kind != TrainingLevel::Kind::workout || m_pinned || !list)
        return std::nullopt;
    const std::optional<qsizetype> index = indexOf(*list, m_level.id);
    if (!index)
        return std::nullopt;
    // originList() returned a list, so the optional read here is set. Index 2 of 5 entries becomes
    // number 3 of 5, and a list note sets `more`.
    const bool more = m_origin == Origin::sport ? m_sportPage->listNote.has_value() : m_home->listNote.has_value();
    return TrainingListPosition{qint64(*index + 1), qint64(list->size()), more};
}

bool TrainingStore::contentReady() const
{
    switch (m_level.kind) {
    case TrainingLevel::Kind::home:
        return m_home.has_value();
    case TrainingLevel::Kind::sport:
        // An answer counts only if it belongs to the level shown; a page left over from another
        // sport does not make this one ready.
        return m_home && m_sportPage && m_sportPage->sport == m_level.id;
    case TrainingLevel::Kind::workout:
        return m_detail && m_detail->start == m_level.id;
    }
    return false;
}

QCoro::Task<bool> TrainingStore::loadHome()
{
    const QPointer<TrainingStore> self(this);
    // Counts the loads under way, including superseded ones, so that setVisible does not start
    // another beside them.
    ++m_homeLoads;
    const qint64 generation = ++m_homeGeneration;
    const ChartFocusStore::Query query = m_query();
    std::optional<TrainingHomeView> answer;
    bool threw = false;
    try {
        answer = co_await m_backend.trainingHome(query.days, compare(), loadTimeout);
    } catch (const std::exception&) {
        // The exception is only noted here, so that a failed load passes the same checks below as
        // an answered one; a superseded failure must not set the failed state.
        threw = true;
    }
    if (!self)
        co_return false;
    // Counted down before the generation check, or a superseded load would leave the counter above
    // zero for good.
    --m_homeLoads;
    // False also means superseded, not just failed; callers stop and leave the rest to the newer
    // load.
    if (generation != m_homeGeneration)
        co_return false;
    if (threw || !answer) {
        setFailed();
        co_return false;
    }
    assign(this, m_home, std::move(answer), &TrainingStore::homeChanged);
    co_return true;
}

QCoro::Task<> TrainingStore::loadSport(QString sport)
{
    const QPointer<TrainingStore> self(this);
    const qint64 generation = ++m_sportGeneration;
    std::optional<SportCalendarView> answer;
    try {
        answer = co_await m_backend.sportCalendar(m_query().days, compare(), sport, loadTimeout);
    } catch (const std::exception&) {
    }
    // An exception leaves `answer` empty and is handled below as a failure, but only if this is
    // still the latest sport load.
    if (!self || generation != m_sportGeneration)
        co_return;
    if (!answer || answer->sport != sport) {
        setFailed();
        co_return;
    }
    assign(this, m_sportPage, std::move(answer), &TrainingStore::sportPageChanged);
    // Cleared only after a matching answer, so a failed load leaves the page marked for reloading.
    m_sportPageStale = false;
}

QCoro::Task<> TrainingStore::loadDetail(QString start, qint64 days)
{
    const QPointer<TrainingStore> self(this);
    const qint64 generation = ++m_detailGeneration;
    std::optional<WorkoutSummaryView> answer;
    try {
        answer = co_await m_backend.workoutDetail(days, compare(), start, loadTimeout);
    } catch (const std::exception&) {
    }
    if (!self || generation != m_detailGeneration)
        co_return;
    if (!answer || answer->start != start) {
        setFailed();
        co_return;
    }
    // `answer` is copied, not moved, because the extras request below still reads it.
    assign(this, m_detail, answer, &TrainingStore::detailChanged);
    requestExtras(*answer, days);
}

void TrainingStore::showHome()
{
    setLevel(TrainingLevel::home());
    m_pinUndecided = false;
    setPinned(false, std::nullopt);
    assign(this, m_failed, false, &TrainingStore::failedChanged);
    assign(this, m_detail, std::optional<WorkoutSummaryView>(), &TrainingStore::detailChanged);
    // Answers still under way for a sport page or workout are dropped by these new numbers. The
    // home's number stays, since its answer is still wanted.
    ++m_sportGeneration;
    ++m_detailGeneration;
}

QCoro::Task<> TrainingStore::showSport(QString sport)
{
    const QPointer<TrainingStore> self(this);
    const TrainingLevel target = TrainingLevel::sportPage(sport);
    setLevel(target);
    m_pinUndecided = false;
    setPinned(false, std::nullopt);
    assign(this, m_failed, false, &TrainingStore::failedChanged);
    assign(this, m_detail, std::optional<WorkoutSummaryView>(), &TrainingStore::detailChanged);
    ++m_detailGeneration;
    if (!m_home) {
        const bool loaded = co_await loadHome();
        // The user may have gone elsewhere while the home loaded; that navigation then does its
        // own loading.
        if (!self || !loaded || m_level != target)
            co_return;
    }
    // A page already held for this sport is shown again without a request. The new number keeps a
    // running load from replacing it.
    if (m_sportPage && m_sportPage->sport == sport && !m_sportPageStale) {
        ++m_sportGeneration;
        co_return;
    }
    // Emptied before loading, so the previous sport's page is not shown under the new level.
    assign(this, m_sportPage, std::optional<SportCalendarView>(), &TrainingStore::sportPageChanged);
    co_await loadSport(sport);
}

QCoro::Task<> TrainingStore::openWorkout(QString start, std::optional<QString> sport, Origin origin)
{
    const QPointer<TrainingStore> self(this);
    std::optional<QString> levelSport;
    // The sport becomes part of the level only when the workout comes from a sport page; "other"
    // is left out.
    if (origin == Origin::sport && sport && *sport != u"other"_s)
        levelSport = sport;
    m_origin = origin;
    const TrainingLevel target = TrainingLevel::workout(start, levelSport);
    setLevel(target);
    assign(this, m_failed, false, &TrainingStore::failedChanged);
    // A detail of the same workout stays visible while it is loaded again.
    if (!(m_detail && m_detail->start == start))
        assign(this, m_detail, std::optional<WorkoutSummaryView>(), &TrainingStore::detailChanged);
    ++m_detailGeneration;
    // Whether the workout needs pinning is known only once a home is there. If a reload supersedes
    // the home load below, this call ends and reloadAll finds the flag and decides instead.
    m_pinUndecided = true;
    if (!m_home) {
        const bool loaded = co_await loadHome();
        if (!self || !loaded)
            co_return;
    }
    if (m_level != target || !m_home)
        co_return;
    m_pinUndecided = false;
    if (levelSport && !homeOffers(*levelSport)) {
        // No longer a tab of the home: the path and the stepping both follow the home's list.
        setLevel(TrainingLevel::workout(start));
        m_origin = Origin::home;
    }
    qint64 days = m_query().days;
    const std::optional<qint64> since = daysSince(start);
    // Inside the period the dashboard's own day count is used. Outside it the count must reach
    // back to the workout: with a 7-day period and a workout from 29 days ago, 30 days are asked
    // for. An unreadable start is not pinned.
    if (m_home->dayOf.contains(start) || !since) {
        setPinned(false, std::nullopt);
    } else {
        setPinned(true, since);
        days = *since;
    }
    co_await loadDetail(start, days);
}

QCoro::Task<> TrainingStore::open(TrainingLevel level)
{
    if (level.kind == TrainingLevel::Kind::workout)
        co_await openWorkout(level.id, level.sport, Origin::home);
    else
        co_await go(std::move(level));
}

QCoro::Task<> TrainingStore::go(TrainingLevel level)
{
    switch (level.kind) {
    case TrainingLevel::Kind::home:
        showHome();
        if (!m_home)
            co_await loadHome();
        break;
    case TrainingLevel::Kind::sport:
        co_await showSport(level.id);
        break;
    case TrainingLevel::Kind::workout:
        co_await openWorkout(level.id, level.sport);
        break;
    }
}

QCoro::Task<> TrainingStore::openWorkout(QString start, std::optional<QString> sport)
{
    // Read before the call, which replaces m_level. The sport page is the origin only when it
    // shows this very sport.
    const bool fromSportPage = m_level.kind == TrainingLevel::Kind::sport && sport && *sport == m_level.id;
    co_await openWorkout(std::move(start), std::move(sport), fromSportPage ? Origin::sport : Origin::home);
}

QCoro::Task<> TrainingStore::openDay(QString day)
{
    const QPointer<TrainingStore> self(this);
    if (!m_home) {
        const bool loaded = co_await loadHome();
        if (!self || !loaded)
            co_return;
    }
    const auto first = m_home->firstByDay.constFind(day);
    // A day without a workout leads to the home.
    if (first == m_home->firstByDay.constEnd()) {
        showHome();
        co_return;
    }
    const QString start = *first;
    const std::optional<qsizetype> index = indexOf(m_home->list, start);
    const std::optional<QString> sport = index ? m_home->list.at(*index).sport : std::nullopt;
    co_await openWorkout(start, sport, Origin::home);
}

QCoro::Task<> TrainingStore::openSportDay(QString day)
{
    if (m_level.kind != TrainingLevel::Kind::sport || !m_sportPage || m_sportPage->sport != m_level.id)
        co_return;
    const auto first = m_sportPage->firstByDay.constFind(day);
    if (first == m_sportPage->firstByDay.constEnd())
        co_return;
    co_await openWorkout(*first, m_level.id, Origin::sport);
}

bool TrainingStore::canStep(int delta) const
{
    const Neighbours around = neighbours();
    // Negative steps go to the older workout and positive ones to the newer; zero is never
    // possible.
    return delta < 0 ? around.older.has_value() : delta > 0 && around.newer.has_value();
}

QCoro::Task<> TrainingStore::step(int delta)
{
    if (delta == 0 || m_level.kind != TrainingLevel::Kind::workout)
        co_return;
    const Neighbours around = neighbours();
    // Only the sign of `delta` counts, so -3 also moves by one entry.
    const std::optional<QString> target = delta < 0 ? around.older : around.newer;
    if (!target)
        co_return;
    // The origin is passed on, so repeated steps stay in the list the first workout was opened
    // from.
    if (m_origin == Origin::sport)
        co_await openWorkout(*target, m_level.sport, Origin::sport);
    else
        co_await openWorkout(*target, std::nullopt, Origin::home);
}

QCoro::Task<> TrainingStore::returnToStart()
{
    // A counter rather than a flag: each call gives a new value, even when the home is already
    // shown.
    ++m_topRequest;
    Q_EMIT topRequestChanged();
    co_await go(TrainingLevel::home());
}

bool TrainingStore::handleEscape()
{
    const std::optional<TrainingLevel> target = m_level.parent();
    if (!target)
        return false;
    goDetached(QPointer<TrainingStore>(this), *target);
    return true;
}

QCoro::Task<> TrainingStore::setVisible(bool shown)
{
    assign(this, m_visible, shown, &TrainingStore::visibleChanged);
    // Loads on showing only when there is a reason: data changed while hidden, or no home yet. A
    // home load already running is not doubled.
    if (shown && m_homeLoads == 0 && (m_stale || !m_home)) {
        m_stale = false;
        co_await reloadAll();
    }
}

QCoro::Task<> TrainingStore::reloadAfterDataChange()
{
    if (m_visible) {
        m_stale = false;
        co_await reloadAll();
    } else {
        // While hidden, the reload is put off until setVisible shows the area.
        m_stale = true;
    }
}

QCoro::Task<> TrainingStore::retry() { co_await reloadAll(); }

QCoro::Task<> TrainingStore::reloadAll()
{
    const QPointer<TrainingStore> self(this);
    assign(this, m_failed, false, &TrainingStore::failedChanged);
    const bool loaded = co_await loadHome();
    if (!self || !loaded || !m_home)
        co_return;
    // Marks the held sport page as outdated even if it is not reloaded below, so that showSport
    // asks for it again later.
    m_sportPageStale = true;
    // The level is read after the wait, so the reload follows wherever the user is by now.
    switch (m_level.kind) {
    case TrainingLevel::Kind::home:
        assign(this, m_sportPage, std::optional<SportCalendarView>(), &TrainingStore::sportPageChanged);
        assign(this, m_detail, std::optional<WorkoutSummaryView>(), &TrainingStore::detailChanged);
        co_return;
    case TrainingLevel::Kind::sport:
        assign(this, m_detail, std::optional<WorkoutSummaryView>(), &TrainingStore::detailChanged);
        if (homeOffers(m_level.id))
            co_await loadSport(m_level.id);
        else
            showHome();
        co_return;
    case TrainingLevel::Kind::workout:
        break;
    }

    const QString start = m_level.id;
    const bool inPeriod = m_home->dayOf.contains(start);
    if (inPeriod) {
        // Settles a choice that openWorkout left open when this reload overtook its home load.
        m_pinUndecided = false;
    } else if (m_pinUndecided) {
        m_pinUndecided = false;
        if (const std::optional<qint64> since = daysSince(start))
            setPinned(true, since);
    }
    // A workout pinned earlier stays open although the period does not contain it.
    if (!m_pinned && !inPeriod) {
        // Left behind by a new period: back to its sport page, or to the home.
        if (m_level.sport && homeOffers(*m_level.sport))
            co_await showSport(*m_level.sport);
        else
            showHome();
        co_return;
    }
    if (m_level.sport && !homeOffers(*m_level.sport)) {
        setLevel(TrainingLevel::workout(start));
        m_origin = Origin::home;
    }
    // The sport page comes first because its list gives the open workout its neighbours and
    // position. If the level changed meanwhile, the detail is left to that navigation.
    if (m_level.sport && m_origin == Origin::sport) {
        const TrainingLevel before = m_level;
        co_await loadSport(*m_level.sport);
        if (!self || m_level != before)
            co_return;
    }
    qint64 days = m_query().days;
    // A pin ends once the period contains the workout. Otherwise the count is taken anew, as it
    // grows by one with each passing day; the old count serves only if no new one can be made.
    if (inPeriod) {
        setPinned(false, std::nullopt);
    } else if (const std::optional<qint64> since = daysSince(start)) {
        m_pinnedDays = since;
        days = *since;
    } else if (m_pinnedDays) {
        days = *m_pinnedDays;
    }
    co_await loadDetail(start, days);
}

void TrainingStore::requestExtrasForOpenWorkout()
{
    // Uses the pinned day count if there is one, so a later reload with the extras reaches back to
    // the workout as well.
    if (m_level.kind == TrainingLevel::Kind::workout && m_detail && m_detail->start == m_level.id)
        requestExtras(*m_detail, m_pinnedDays.value_or(m_query().days));
}

// A coroutine of its own, not a capturing lambda: the requester may drop the callback while it runs.
QCoro::Task<> TrainingStore::reloadWithExtras(QPointer<TrainingStore> self, QString start, qint64 days)
{
    // Skipped when another workout's detail has taken its place. loadDetail ends in a new extras
    // request, so the requester may be called again for the same workout.
    if (self && self->m_detail && self->m_detail->start == start)
        co_await self->loadDetail(start, days);
}

void TrainingStore::requestExtras(const WorkoutSummaryView& workout, qint64 days)
{
    if (!m_extras)
        return;
    const QPointer<TrainingStore> self(this);
    // The callback holds copies and a QPointer, not `workout` or a plain `this`, since it may run
    // after the detail was replaced or the store destroyed.
    m_extras->request({workout}, [self, start = workout.start, days] { return reloadWithExtras(self, start, days); });
}

} // namespace DodiZavudiKit
