/*
 * Loads the dashboard from the backend and publishes it as observed state, and keeps period,
 * comparison, chart tabs and dismissed banners around it. User choices and core events mostly end
 * in load(), which sends the unit defaults first if needed, fetches a view, sorts its day table
 * and then updates board, view, comparison and error in a fixed order. Since a coroutine can be
 * overtaken or outlive the store while it waits, tickets or a QPointer are checked after a wait
 * before members are touched again. The focus and training stores are made here and read the
 * period and comparison through a callback.
 */
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiKit/Backends/CallFailure.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Foundation/OffGuiThread.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

#include "Platform/Defaults.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace DodiZavudiKit {

namespace {

// Start of the stored settings keys; with another prefix, dismissals saved earlier would no longer
// be found.
const QString dismissedPrefix = u"dashboard.dismissed."_s;

} // namespace

DashboardStore::DashboardStore(DashboardBackend& backend, bool fetchGateReady, Messages messages, QString appName,
                               Platform::Defaults& defaults, std::function<MacUnitDefaults()> macUnits,
                               Platform::Clock::Duration focusDebounce, QObject* parent)
    : QObject(parent), m_backend(backend), m_defaults(defaults), m_appName(std::move(appName)),
      m_macUnits(std::move(macUnits)), m_messages(std::move(messages)), m_fetchGateReady(fetchGateReady)
{
    // Restores the dismissals that dismiss() saved, one key per banner. The map is filled
    // directly, without a signal, as nothing can be connected during construction.
    for (const DashboardBanner banner : allCases<DashboardBanner>())
        if (const std::optional<QString> key = m_defaults.string(dismissedPrefix + rawValue(banner)))
            m_dismissedKeys.insert(banner, *key);
    // The focus store must exist before the training store, which is given a pointer to its extras
    // requester.
    makeFocusStore(backend, focusDebounce);
    m_training = std::make_unique<TrainingStore>(backend, &m_focus->workoutExtras());
    m_training->setQuery(focusQuery());
}

DashboardStore::~DashboardStore() = default;

std::function<ChartFocusStore::Query()> DashboardStore::focusQuery() const
{
    // The callback may be called after this store is gone, so it holds a QPointer and then answers
    // with a default query.
    const QPointer<const DashboardStore> self(this);
    return [self] { return self ? ChartFocusStore::Query{self->m_days, self->m_compare} : ChartFocusStore::Query(); };
}

void DashboardStore::makeFocusStore(DashboardBackend& backend, Platform::Clock::Duration debounce)
{
    Platform::Defaults& defaults = m_defaults;
    // The consent check captures the defaults and not this store, so the defaults must outlive the
    // focus store.
    m_focus = std::make_unique<ChartFocusStore>(backend, debounce,
                                                [&defaults] { return OnlineConsent::isAnswered(defaults); });
    const QPointer<DashboardStore> self(this);
    m_focus->query = focusQuery();
    m_focus->resolvedTab = [self](ChartSectionID section) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const std::optional<ChartTab> tab = self->selectedTab(section);
        return tab ? std::optional<QString>(tab->id) : std::nullopt;
    };
    m_focus->onSelectTab = [self](const QString& tab, ChartSectionID section) {
        if (self)
            self->selectTab(tab, section);
    };
    // The focus store counts as locked while the layout is being edited; without a dashboard store
    // it is not locked.
    m_focus->isLocked = [self] { return self && self->m_editingLayout; };
    // This lambda is no coroutine itself: it hands the pointer by value to a static one, whose
    // frame keeps it during the wait.
    m_focus->onOpenTraining = [self] { return openTrainingHome(self); };
    m_focus->errorText = [self](const std::exception& error) { return self ? self->errorText(error) : QString(); };
}

QCoro::Task<> DashboardStore::openTrainingHome(QPointer<DashboardStore> self)
{
    if (self)
        co_await self->openTraining(TrainingLevel::home());
}

void DashboardStore::setLumoWrites(bool writes)
{
    assign(this, m_lumoWrites, writes, &DashboardStore::lumoWritesChanged);
}

void DashboardStore::setFetchGateReady(bool ready)
{
    assign(this, m_fetchGateReady, ready, &DashboardStore::fetchGateReadyChanged);
}

void DashboardStore::setView(DashboardView view)
{
    // The view is assigned before its rows, so a reader of the rows should follow
    // dayTableRowsChanged and not viewChanged.
    assignFreeingElsewhere(this, m_view, std::optional<DashboardView>(std::move(view)), &DashboardStore::viewChanged);
    refreshDayTableRows();
}

void DashboardStore::setView(DashboardView view, QList<DayTableSection::Row> dayTableRows)
{
    assignFreeingElsewhere(this, m_view, std::optional<DashboardView>(std::move(view)), &DashboardStore::viewChanged);
    assignFreeingElsewhere(this, m_dayTableRows, std::move(dayTableRows), &DashboardStore::dayTableRowsChanged);
}

void DashboardStore::refreshDayTableRows()
{
    // Sorts on the calling thread whatever the table's length; without a view the rows become
    // empty.
    assignFreeingElsewhere(this, m_dayTableRows, m_view ? sortedRows(*m_view, m_sort) : QList<DayTableSection::Row>(),
                           &DashboardStore::dayTableRowsChanged);
}

QCoro::Task<QList<DayTableSection::Row>> DashboardStore::sortedRowsBeside(const DashboardView& view, DayTableSort sort)
{
    const DayTableSection* table = dayTableOf(view);
    // With the limit of 256, a table of 256 rows is sorted right here and one of 257 goes to the
    // worker. The worker's lambda copies view and sort, so it shares nothing with the GUI thread.
    if (!table || table->rows.size() <= rowsSortedAtOnce)
        co_return sortedRows(view, sort);
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice.
    QCoro::Task<QList<DayTableSection::Row>> sorting = offGuiThread([view, sort] { return sortedRows(view, sort); });
    co_return co_await std::move(sorting);
}

QCoro::Task<> DashboardStore::load()
{
    // The load ticket makes this the latest load and overtakes earlier ones. The layout ticket
    // only watches its counter, to notice a change made during the request.
    const RequestTicket request = issueTicket(this, m_loadGeneration);
    const RequestTicket layout = watchTicket(this, m_layoutEpoch);
    assign(this, m_loading, true, &DashboardStore::loadingChanged);
    if (!m_unitsReady) {
        co_await refreshUnits();
        // An overtaken load returns without clearing the loading flag, because the newer load now
        // owns it. A failed unit refresh does not stop the load.
        if (!request.isCurrent())
            co_return;
    }
    std::optional<CompareRequest> compare;
    if (m_compare)
        compare = m_compare->forCore();
    DashboardView answer;
    try {
        answer = co_await m_backend.dashboardWithWidgets(m_days, compare, m_editingLayout, m_widgetBoard != nullptr,
                                                         CallLimits::longCall);
    } catch (const std::exception& error) {
        // Only the latest load reports its failure. The previous view stays in place, and the
        // failed demo action is forgotten so that retry() repeats this load instead.
        if (request.isCurrent()) {
            assign(this, m_loadError, std::optional<QString>(errorText(error)), &DashboardStore::loadErrorChanged);
            m_failedDemoAction.reset();
            assign(this, m_loading, false, &DashboardStore::loadingChanged);
        }
        co_return;
    }
    if (!request.isCurrent())
        co_return;
    // The sort can change while the worker runs, so the one used is remembered and compared
    // afterwards.
    const DayTableSort sort = m_sort;
    // The caller's answer outlives the sort, which copies what it hands to the worker.
    QCoro::Task<QList<DayTableSection::Row>> sorting = sortedRowsBeside(answer, sort);
    QList<DayTableSection::Row> rows = co_await std::move(sorting);
    if (!request.isCurrent())
        co_return;
    // The layout counter moved during the request, so the answer is dropped. This is still the
    // latest load, so it has to clear the loading flag itself.
    if (!layout.isCurrent()) {
        assign(this, m_loading, false, &DashboardStore::loadingChanged);
        co_return;
    }
    // If the rows were sorted by day descending and the user has since chosen ascending, they are
    // sorted again here, without a wait, so the order cannot change once more before publishing.
    if (m_sort != sort)
        rows = sortedRows(answer, m_sort);
    // Read before setView() replaces the view; refocusAfterLayoutChange() needs the former section
    // ids, and gets none on the first load.
    const std::optional<QStringList> previous =
        m_view ? std::optional<QStringList>(m_view->sectionIds()) : std::nullopt;
    // The comparison the core reports as active replaces the requested one; if it reports none,
    // m_compare is cleared.
    std::optional<CompareRequest> active;
    if (answer.compare && answer.compare->active)
        active = CompareRequest{answer.compare->active->kind, answer.compare->active->fromDay,
                                answer.compare->active->toDay};
    // Widgets and their layout are copied out before the answer is moved into setView(). An answer
    // without widgets counts as an empty list.
    const QList<WidgetView> widgets = answer.widgets.value_or(QList<WidgetView>());
    const std::optional<WidgetLayout> widgetLayout = answer.widgetLayout;
    // The board first: a page built for the new view then builds its board with the tiles at once.
    if (m_widgetBoard)
        m_widgetBoard->apply(widgets, widgetLayout);
    setView(std::move(answer), std::move(rows));
    // Moves even when the new view equals the old one and viewChanged therefore stays silent.
    assign(this, m_viewEpoch, m_viewEpoch + 1, &DashboardStore::viewEpochChanged);
    assign(this, m_compare, active, &DashboardStore::compareChanged);
    assign(this, m_loadError, std::optional<QString>(), &DashboardStore::loadErrorChanged);
    refocusAfterLayoutChange(previous);
    m_failedDemoAction.reset();
    assign(this, m_loading, false, &DashboardStore::loadingChanged);
    // The view is already published and loading is false. Focus, training and brief now reload one
    // after the other, and after the first two waits the store must be found alive before its
    // members are used.
    if (m_focus->open()) {
        co_await m_focus->reloadAfterDataChange();
        if (!request.isOwnerAlive())
            co_return;
    }
    if (m_training) {
        co_await m_training->reloadAfterDataChange();
        if (!request.isOwnerAlive())
            co_return;
    }
    if (m_selectedDay)
        co_await loadBrief(*m_selectedDay);
}

// Tells the core this machine's unit defaults; the answer itself is not used. A failed call is not
// reported but leaves m_unitsReady false, so the next load() tries again.
QCoro::Task<> DashboardStore::refreshUnits()
{
    const QPointer<DashboardStore> self(this);
    bool ready = true;
    // Made before the co_await: GCC 12 destroys a temporary of a conditional inside one twice.
    const MacUnitDefaults mac = m_macUnits ? m_macUnits() : MacUnitDefaults::current();
    try {
        co_await m_backend.units(mac, CallLimits::quickCall);
    } catch (const std::exception&) {
        ready = false;
    }
    // The store may have been destroyed during the call, and writing the member would then touch
    // freed memory.
    if (self)
        m_unitsReady = ready;
}

QCoro::Task<> DashboardStore::retry()
{
    // An empty optional equals neither action, so without a failed demo action the plain load is
    // repeated.
    if (m_failedDemoAction == DemoAction::start)
        co_await startDemo();
    else if (m_failedDemoAction == DemoAction::stop)
        co_await stopDemo();
    else
        co_await load();
}

QCoro::Task<> DashboardStore::handle(QString name, JSONValue data)
{
    if (name == u"health.dataChanged"_s) {
        // The callback is skipped while a demo action runs or the shown view is a demo. Before the
        // first view it does run, as no demo is known then.
        if (!m_demoBusy && !(m_view && m_view->demo) && m_onHealthDataChanged)
            m_onHealthDataChanged();
        co_await load();
    } else if (name == u"layout.changed"_s) {
        co_await load();
    } else if (name == u"widgets.layout.changed"_s) {
        std::optional<WidgetLayoutChanged> change;
        try {
            change = WidgetLayoutChanged::decode(data);
        } catch (const DecodingError&) {
            // A change that cannot be decoded is ignored, and the board keeps its layout.
            co_return;
        }
        if (m_widgetBoard)
            m_widgetBoard->received(change->layout, change->origin);
    } else if (name == u"settings.changed"_s) {
        // Kept in a local: the object hands out its member by value.
        const JSONValue::Object* object = data.ifObject();
        // Data that is no object, or has no "kind", gives an empty value without text, and the
        // event is ignored.
        const JSONValue kindValue = object ? object->value(u"kind"_s) : JSONValue();
        const std::optional<JSONString> kind = kindValue.ifString();
        if (!kind)
            co_return;
        const QPointer<DashboardStore> self(this);
        // Only "settings" sends the units again before loading; "health" and "profile" just load,
        // and other kinds do nothing.
        if (*kind == u"settings"_s) {
            co_await refreshUnits();
            if (!self)
                co_return;
            co_await load();
        } else if (*kind == u"health"_s || *kind == u"profile"_s) {
            co_await load();
        }
    }
}

QCoro::Task<> DashboardStore::messagesChanged(std::optional<Messages> messages)
{
    const QPointer<DashboardStore> self(this);
    // Without new texts the current ones stay, but the units are still sent and the dashboard
    // still reloads.
    if (messages)
        assign(this, m_messages, std::move(*messages), &DashboardStore::messagesTableChanged);
    co_await refreshUnits();
    if (self)
        co_await load();
}

// Starts no request itself: the next load() sends the unit defaults again before it asks for the
// dashboard.
void DashboardStore::coreRestarted() { m_unitsReady = false; }

QCoro::Task<> DashboardStore::localeChanged()
{
    m_unitsReady = false;
    co_await load();
}

void DashboardStore::consumeRequestedPage()
{
    // Clearing the request lets the same page be asked for again: assigning an equal value would
    // send no signal.
    assign(this, m_requestedPage, std::optional<DashboardPageID>(), &DashboardStore::requestedPageChanged);
}

QCoro::Task<> DashboardStore::openTraining(TrainingLevel level)
{
    // The page is requested before the wait, so switching to it does not depend on how long the
    // training store takes to open the level.
    assign(this, m_requestedPage, std::optional<DashboardPageID>(DashboardPageID::workout),
           &DashboardStore::requestedPageChanged);
    if (m_training)
        co_await m_training->open(std::move(level));
}

std::optional<ChartTab> DashboardStore::selectedTab(ChartSectionID section) const
{
    const std::optional<ChartView> found = chart(section);
    if (!found)
        return std::nullopt;
    const auto remembered = m_tabChoices.constFind(section);
    // The remembered tab id is only a wish passed to the chart; with no choice for this section
    // the chart is given none.
    return found->tab(remembered == m_tabChoices.constEnd() ? std::nullopt : std::optional<QString>(*remembered));
}

void DashboardStore::selectTab(const QString& tab, ChartSectionID section)
{
    // Changes a copy and assigns it whole, so that old and new can be compared and selecting the
    // same tab again stays silent.
    QMap<ChartSectionID, QString> choices = m_tabChoices;
    choices.insert(section, tab);
    assign(this, m_tabChoices, choices, &DashboardStore::tabChoicesChanged);
}

// Returns the option closest to the wanted days. A listed value is kept as it is, 0 and -1
// included; otherwise only positive options compete. With the built-in list, 20 gives 14 (distance
// 6 against 10 for 30).
qint64 DashboardStore::nearestRange(qint64 days, QList<qint64> options)
{
    if (options.isEmpty())
        options = {7, 14, 30, 90, 365, -1, 0};
    if (options.contains(days))
        return days;
    QList<qint64> positive;
    for (const qint64 option : options)
        if (option > 0)
            positive.append(option);
    // Without a positive option there is nothing to measure against, so the wanted value is
    // returned unchanged.
    if (positive.isEmpty())
        return days;
    std::sort(positive.begin(), positive.end());
    qint64 best = positive.first();
    // The list is ascending and the comparison strict, so a tie goes to the shorter period: 22 is
    // 8 away from both 14 and 30 and gives 14.
    for (const qint64 option : positive)
        if (std::abs(option - days) < std::abs(best - days))
            best = option;
    return best;
}

QCoro::Task<> DashboardStore::selectDays(qint64 days)
{
    preselect(days);
    closeBrief();
    co_await load();
}

void DashboardStore::preselect(qint64 days)
{
    // Before the first view this list stays empty and nearestRange() uses its built-in one. No
    // load is started here.
    QList<qint64> options;
    if (m_view)
        for (const DashboardRange& range : m_view->ranges)
            options.append(range.days);
    assign(this, m_days, nearestRange(days, options), &DashboardStore::daysChanged);
}

QCoro::Task<> DashboardStore::applyCompare(CompareRequest request)
{
    // Set before the load so that the request carries it. If the load fails it stays set, and
    // retry() asks for the same comparison again.
    assign(this, m_compare, std::optional<CompareRequest>(std::move(request)), &DashboardStore::compareChanged);
    co_await load();
}

QCoro::Task<> DashboardStore::clearCompare()
{
    assign(this, m_compare, std::optional<CompareRequest>(), &DashboardStore::compareChanged);
    co_await load();
}

QString DashboardStore::text(const QString& key, const Messages::Values& values) const
{
    return m_messages.text(key, values, m_appName);
}

QString DashboardStore::errorText(const std::exception& error) const { return text(CallFailure::of(error).textKey()); }

QString DashboardStore::failureText(const std::exception_ptr& failure) const
{
    return text(CallFailure::of(failure).textKey());
}

std::optional<DashboardNotice> DashboardStore::notice() const
{
    if (!m_view)
        return std::nullopt;
    // All sections hidden takes precedence over an empty period when the view carries both.
    if (m_view->allHidden)
        return DashboardNotice(*m_view->allHidden);
    if (m_view->emptyPeriod)
        return DashboardNotice(*m_view->emptyPeriod);
    return std::nullopt;
}

std::optional<DashboardNotice> DashboardStore::pageNotice() const
{
    std::optional<DashboardNotice> shown = notice();
    // The "emptyCharts" section shows the empty period itself.
    if (shown && std::holds_alternative<EmptyPeriodHint>(*shown))
        for (const DashboardSectionView& section : m_view->sections)
            if (section.as<EmptyPeriodHint>())
                return std::nullopt;
    return shown;
}

std::optional<QString> DashboardStore::kpiHint(const DashboardKPI& kpi) const
{
    return isHidden(kpi) ? std::optional<QString>(text(u"health.layout.kpiHidden"_s)) : std::nullopt;
}

// The key of the banner as the current view carries it; none without a view or without that
// banner. A value other than sourceGap is answered from eveningTension.
std::optional<QString> DashboardStore::dismissKey(DashboardBanner banner) const
{
    if (!m_view)
        return std::nullopt;
    if (banner == DashboardBanner::sourceGap)
        return m_view->sourceGap ? std::optional<QString>(m_view->sourceGap->dismissKey) : std::nullopt;
    return m_view->eveningTension ? std::optional<QString>(m_view->eveningTension->dismissKey) : std::nullopt;
}

bool DashboardStore::isDismissed(DashboardBanner banner) const
{
    const std::optional<QString> key = dismissKey(banner);
    const auto dismissed = m_dismissedKeys.constFind(banner);
    // The stored key must equal the current one: if "a" was dismissed and the view now carries
    // "b", the banner shows again.
    return key && dismissed != m_dismissedKeys.constEnd() && *dismissed == *key;
}

void DashboardStore::dismiss(DashboardBanner banner)
{
    const std::optional<QString> key = dismissKey(banner);
    if (!key)
        return;
    QMap<DashboardBanner, QString> keys = m_dismissedKeys;
    keys.insert(banner, *key);
    // The map in memory is updated for this session and the same key is stored for the constructor
    // to read at the next start.
    assign(this, m_dismissedKeys, keys, &DashboardStore::dismissedKeysChanged);
    m_defaults.setString(dismissedPrefix + rawValue(banner), *key);
}

std::optional<SourceGapBanner> DashboardStore::visibleSourceGap() const
{
    if (!m_view || isDismissed(DashboardBanner::sourceGap))
        return std::nullopt;
    return m_view->sourceGap;
}

std::optional<EveningTensionBanner> DashboardStore::visibleEveningTension() const
{
    if (!m_view || isDismissed(DashboardBanner::eveningTension))
        return std::nullopt;
    return m_view->eveningTension;
}

} // namespace DodiZavudiKit
