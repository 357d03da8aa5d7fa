/*
 * Drives the day brief of a dashboard, with the widget brief, workout detail, section layout, day
 * table sorting and KPI focus around it. A selection goes through selectDay, which records day,
 * topic and section and then awaits loadBrief; the answer lands in applyBriefAnswer, which may ask
 * for workout extras that lead back to another load. The brief, widget brief and workout detail
 * each have their own generation counter, and an answer or error is stored only while its
 * request's ticket is current. State changes go through assign, which is handed the matching
 * change signal. The presentation decides much of the flow: inline briefs scroll into place and
 * can divert to the workout page, while a sheet gets a list of days to step through.
 */
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// Topic and day range are read from the members when the request starts, so callers must set
// m_selectedTopic and m_briefDaysOverride first. Without an override the dashboard's own m_days
// applies. On failure only the error is stored; m_brief keeps what it held.
QCoro::Task<> DashboardStore::loadBrief(QString day)
{
    const RequestTicket request = issueTicket(this, m_briefGeneration);
    std::optional<DayBriefView> answer;
    try {
        answer = co_await m_backend.dayBrief(m_briefDaysOverride.value_or(m_days), day, m_selectedTopic,
                                             CallLimits::quickCall);
    } catch (const std::exception& error) {
        // A failure of a superseded request must not put its error over the brief that replaced
        // it.
        if (request.isCurrent())
            assign(this, m_briefError, std::optional<QString>(errorText(error)), &DashboardStore::briefErrorChanged);
        co_return;
    }
    if (request.isCurrent())
        applyBriefAnswer(day, std::move(answer));
}

void DashboardStore::applyBriefAnswer(const QString& day, std::optional<DayBriefView> answer)
{
    // The workouts and the missing flag are taken before answer is moved into m_brief, as its
    // content can't be relied on afterwards.
    const QList<WorkoutSummaryView> workouts = answer ? answer->allWorkouts() : QList<WorkoutSummaryView>();
    const bool missing = !answer;
    assign(this, m_brief, std::move(answer), &DashboardStore::briefChanged);
    assign(this, m_briefError, std::optional<QString>(), &DashboardStore::briefErrorChanged);
    requestExtras(workouts, day, false);
    // No brief for the day closes it whole, as the close button does.
    if (missing)
        closeBrief();
}

void DashboardStore::requestExtras(const QList<WorkoutSummaryView>& workouts, const QString& day, bool widget)
{
    // The callback may run after the store is gone. The QPointer then reads null, which a captured
    // this could not show.
    const QPointer<DashboardStore> self(this);
    workoutExtras().request(workouts, [self, day, widget] { return reloadAfterExtras(self, day, widget); });
}

// Takes its arguments by value so that the coroutine frame owns them; the lambda that starts it
// may be destroyed while the task is suspended.
QCoro::Task<> DashboardStore::reloadAfterExtras(QPointer<DashboardStore> self, QString day, bool widget)
{
    if (!self)
        co_return;
    if (widget) {
        // Reloads only if the widget still shows the day the extras were asked for; otherwise the
        // user has moved on and the reload would bring the old day back.
        if (self->m_widgetBrief && self->m_widgetBrief->day == day)
            co_await self->loadWidgetBrief(day);
    } else if (self->m_selectedDay == day) {
        // A closed brief has an empty m_selectedDay, which compares unequal to every day, so late
        // extras don't reopen it.
        co_await self->loadBrief(day);
    }
}

WorkoutExtrasRequester& DashboardStore::workoutExtras() const { return m_focus->workoutExtras(); }

QCoro::Task<> DashboardStore::retryBrief()
{
    if (!m_selectedDay)
        co_return;
    // The old error is removed before the request starts, so it isn't displayed while the retry is
    // running.
    assign(this, m_briefError, std::optional<QString>(), &DashboardStore::briefErrorChanged);
    co_await loadBrief(*m_selectedDay);
}

void DashboardStore::closeBrief()
{
    DayPartFold fold = m_dayPart;
    fold.reset();
    assign(this, m_dayPart, fold, &DashboardStore::dayPartChanged);
    // A load still waiting holds a ticket from before this step. Moving the counter on makes its
    // late answer count as outdated, so it can't fill a brief that has been closed.
    ++m_briefGeneration;
    m_briefDaysOverride.reset();
    assign(this, m_selectedDay, std::optional<QString>(), &DashboardStore::selectedDayChanged);
    assign(this, m_selectedTopic, std::optional<ChartTopic>(), &DashboardStore::selectedTopicChanged);
    assign(this, m_selectedSection, std::optional<DashboardSectionID>(), &DashboardStore::selectedSectionChanged);
    assign(this, m_brief, std::optional<DayBriefView>(), &DashboardStore::briefChanged);
    assign(this, m_briefError, std::optional<QString>(), &DashboardStore::briefErrorChanged);
}

// Independent of the selected day: it uses m_days without the override, passes no topic and has
// its own counter, so opening or closing the main brief doesn't disturb it. Unlike the main brief,
// a day without data leaves a message in m_widgetBriefError instead of closing anything.
QCoro::Task<> DashboardStore::loadWidgetBrief(QString day)
{
    const RequestTicket request = issueTicket(this, m_widgetBriefGeneration);
    assign(this, m_widgetBriefError, std::optional<QString>(), &DashboardStore::widgetBriefErrorChanged);
    const QString noData = text(u"macos.widgets.noData"_s);
    // An empty day is answered here without a backend call, and the previous brief is dropped
    // along with it.
    if (day.isEmpty()) {
        assign(this, m_widgetBrief, std::optional<DayBriefView>(), &DashboardStore::widgetBriefChanged);
        assign(this, m_widgetBriefError, std::optional<QString>(noData), &DashboardStore::widgetBriefErrorChanged);
        co_return;
    }
    std::optional<DayBriefView> answer;
    try {
        answer = co_await m_backend.dayBrief(m_days, day, std::nullopt, CallLimits::quickCall);
    } catch (const std::exception& error) {
        if (request.isCurrent())
            assign(this, m_widgetBriefError, std::optional<QString>(errorText(error)),
                   &DashboardStore::widgetBriefErrorChanged);
        co_return;
    }
    if (!request.isCurrent())
        co_return;
    const bool missing = !answer;
    const QList<WorkoutSummaryView> workouts = answer ? answer->allWorkouts() : QList<WorkoutSummaryView>();
    assign(this, m_widgetBrief, std::move(answer), &DashboardStore::widgetBriefChanged);
    requestExtras(workouts, day, true);
    // Set last for both outcomes: the no-data text when the backend had no brief, or an empty
    // value when it had one.
    assign(this, m_widgetBriefError, missing ? std::optional<QString>(noData) : std::nullopt,
           &DashboardStore::widgetBriefErrorChanged);
}

void DashboardStore::setBriefPresentation(BriefPresentation presentation)
{
    const BriefPresentation old = m_briefPresentation;
    assign(this, m_briefPresentation, presentation, &DashboardStore::briefPresentationChanged);
    m_focus->setUsesPhoneRanges(presentation == BriefPresentation::sheet);
    // Only the step from sheet to inline closes an open brief. Going from inline to sheet keeps
    // the selection, and setting the same presentation again closes nothing.
    if (old == BriefPresentation::sheet && presentation == BriefPresentation::inline_ && m_selectedDay)
        closeBrief();
}

// Sets both halves of the focus together, so passing two empty values clears it completely.
void DashboardStore::setFocus(std::optional<QString> kpi, std::optional<DashboardSectionID> section)
{
    assign(this, m_focusedKPI, std::move(kpi), &DashboardStore::focusedKPIChanged);
    assign(this, m_focusedSection, section, &DashboardStore::focusedSectionChanged);
}

// Arguments are taken by value because callers pass members such as m_selectedTopic and
// m_briefDaysOverride, which this method overwrites. Three cases follow the shared setup: same day
// and topic only moves the section, same day with a new topic reloads, and a new day clears the
// brief and loads. Nothing happens while the layout is being edited.
QCoro::Task<> DashboardStore::selectDay(QString day, std::optional<ChartTopic> topic,
                                        std::optional<DashboardSectionID> section, std::optional<qint64> days,
                                        std::optional<QList<QString>> dayList)
{
    if (m_editingLayout)
        co_return;
    setFocus(std::nullopt, std::nullopt);
    m_briefDaysOverride = days;
    // Without a list the earlier one stays, which stepping to the previous or next day depends on.
    // A given list is sorted first because std::unique removes only adjacent duplicates: b, a, b
    // becomes a, b, b and then a, b.
    if (dayList) {
        QList<QString> distinct = *dayList;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        assign(this, m_briefDayList, distinct, &DashboardStore::briefDayListChanged);
    }
    const bool inlineBrief = m_briefPresentation == BriefPresentation::inline_;
    DayPartFold fold = m_dayPart;
    fold.open(day, topic);
    assign(this, m_dayPart, fold, &DashboardStore::dayPartChanged);
    if (m_selectedDay == day) {
        if (m_selectedTopic == topic) {
            assign(this, m_selectedSection, section, &DashboardStore::selectedSectionChanged);
            co_return;
        }
        // The day hasn't changed but the topic has, so an inline brief is scrolled to again.
        // m_brief is left in place until the new answer arrives.
        if (inlineBrief)
            assign(this, m_scrollTarget, std::optional<QString>(dayBriefScrollID),
                   &DashboardStore::scrollTargetChanged);
        assign(this, m_selectedTopic, topic, &DashboardStore::selectedTopicChanged);
        assign(this, m_selectedSection, section, &DashboardStore::selectedSectionChanged);
        assign(this, m_briefError, std::optional<QString>(), &DashboardStore::briefErrorChanged);
        co_await loadBrief(day);
        co_return;
    }
    // For a different day the old brief is cleared before loading, so the previous day's content
    // never stands under the new date.
    assign(this, m_selectedDay, std::optional<QString>(day), &DashboardStore::selectedDayChanged);
    assign(this, m_selectedTopic, topic, &DashboardStore::selectedTopicChanged);
    assign(this, m_selectedSection, section, &DashboardStore::selectedSectionChanged);
    assign(this, m_brief, std::optional<DayBriefView>(), &DashboardStore::briefChanged);
    assign(this, m_briefError, std::optional<QString>(), &DashboardStore::briefErrorChanged);
    if (inlineBrief)
        assign(this, m_scrollTarget, std::optional<QString>(dayBriefScrollID), &DashboardStore::scrollTargetChanged);
    co_await loadBrief(day);
}

// An inline workout chart leads to the workout page instead of a brief; any other chart goes on to
// selectDay with its topic and section.
QCoro::Task<> DashboardStore::selectChartDay(QString day, ChartSectionID section)
{
    const std::optional<ChartView> picked = chart(section);
    const bool inlineBrief = m_briefPresentation == BriefPresentation::inline_;
    if (inlineBrief && picked && picked->topic == ChartTopic::workout) {
        setFocus(std::nullopt, std::nullopt);
        // Closing comes before the page change, so no day stays selected on the page being left.
        closeBrief();
        assign(this, m_requestedPage, std::optional<DashboardPageID>(DashboardPageID::workout),
               &DashboardStore::requestedPageChanged);
        if (m_training)
            co_await m_training->openDay(day);
        co_return;
    }
    std::optional<QList<QString>> dayList;
    // Only a presentation other than inline collects the days of the chart's selected tab. If
    // there is no selected tab, dayList stays empty and selectDay keeps the list it had.
    if (!inlineBrief)
        if (const std::optional<ChartTab> tab = selectedTab(section)) {
            dayList = QList<QString>();
            for (const ChartPoint& point : tab->points)
                dayList->append(point.day);
        }
    co_await selectDay(day, picked ? picked->topic : std::nullopt, DodiZavudiKit::sectionID(section), std::nullopt,
                       dayList);
}

// Does nothing unless a chart is open in focus. A sheet opens over the focused chart and uses the
// given range and day list; otherwise the focus is closed and the day is handled like a click in
// the chart itself, without those two arguments.
QCoro::Task<> DashboardStore::selectFocusDay(QString day, std::optional<qint64> days,
                                             std::optional<QList<QString>> dayList)
{
    // Held as a copy, because the section is still needed after m_focus has been closed below.
    const std::optional<ChartSectionID> open = m_focus->open();
    if (!open)
        co_return;
    if (m_briefPresentation == BriefPresentation::sheet) {
        const std::optional<ChartView> picked = chart(*open);
        co_await selectDay(day, picked ? picked->topic : std::nullopt, DodiZavudiKit::sectionID(*open), days, dayList);
        co_return;
    }
    m_focus->close(false);
    co_await selectChartDay(day, *open);
}

QCoro::Task<> DashboardStore::selectListDay(QString day, QList<QString> dayList, std::optional<qint64> days)
{
    co_await selectDay(day, std::nullopt, std::nullopt, days, dayList);
}

// Steps through m_briefDayList from the selected day. With three days and the last one selected,
// position is 2, so an offset of 1 gives target 3, which is out of range and yields no day. A
// selected day that isn't in the list has no neighbours either.
std::optional<QString> DashboardStore::neighbourDay(qint64 offset) const
{
    if (!m_selectedDay)
        return std::nullopt;
    const qsizetype position = m_briefDayList.indexOf(*m_selectedDay);
    if (position < 0)
        return std::nullopt;
    const qsizetype target = position + offset;
    if (target < 0 || target >= m_briefDayList.size())
        return std::nullopt;
    return m_briefDayList[target];
}

QCoro::Task<> DashboardStore::showPreviousDay()
{
    // Topic, section and day range are carried over so that only the day changes. The empty last
    // argument keeps the list being stepped through.
    if (const std::optional<QString> day = previousBriefDay())
        co_await selectDay(*day, m_selectedTopic, m_selectedSection, m_briefDaysOverride, std::nullopt);
}

QCoro::Task<> DashboardStore::showNextDay()
{
    if (const std::optional<QString> day = nextBriefDay())
        co_await selectDay(*day, m_selectedTopic, m_selectedSection, m_briefDaysOverride, std::nullopt);
}

// A day is marked only for an inline brief; with a sheet the result is empty even though a day is
// selected.
std::optional<QString> DashboardStore::markedDay() const
{
    return m_briefPresentation == BriefPresentation::inline_ ? m_selectedDay : std::nullopt;
}

bool DashboardStore::showsInlineBrief() const
{
    return m_briefPresentation == BriefPresentation::inline_ && m_selectedDay.has_value();
}

void DashboardStore::toggleDayPart()
{
    DayPartFold fold = m_dayPart;
    fold.toggle();
    assign(this, m_dayPart, fold, &DashboardStore::dayPartChanged);
}

// Clears the previous detail, missing flag and error before asking, so only the new start is set
// while the request runs. Afterwards a thrown error fills m_workoutDetailError, whereas an empty
// answer sets m_workoutDetailMissing.
QCoro::Task<> DashboardStore::loadWorkoutDetail(QString start, std::optional<qint64> days)
{
    const RequestTicket request = issueTicket(this, m_workoutDetailGeneration);
    assign(this, m_workoutDetailStart, std::optional<QString>(start), &DashboardStore::workoutDetailStartChanged);
    assign(this, m_workoutDetail, std::optional<WorkoutSummaryView>(), &DashboardStore::workoutDetailChanged);
    assign(this, m_workoutDetailMissing, false, &DashboardStore::workoutDetailMissingChanged);
    assign(this, m_workoutDetailError, std::optional<QString>(), &DashboardStore::workoutDetailErrorChanged);
    std::optional<WorkoutSummaryView> answer;
    try {
        answer = co_await m_backend.workoutDetail(days.value_or(m_days), std::nullopt, start, CallLimits::quickCall);
    } catch (const std::exception& error) {
        if (request.isCurrent())
            assign(this, m_workoutDetailError, std::optional<QString>(errorText(error)),
                   &DashboardStore::workoutDetailErrorChanged);
        co_return;
    }
    if (!request.isCurrent())
        co_return;
    const bool missing = !answer;
    assign(this, m_workoutDetail, std::move(answer), &DashboardStore::workoutDetailChanged);
    assign(this, m_workoutDetailMissing, missing, &DashboardStore::workoutDetailMissingChanged);
}

// Pairs neighbouring half-width sections without changing their order. A half-width section waits
// in held for a partner; a full-width one flushes it first. Half A, full B, half C, half D gives
// the rows [A], [B], [C, D].
QList<DashboardStore::SectionRow> DashboardStore::rows(const QList<DashboardSectionView>& sections)
{
    QList<SectionRow> result;
    std::optional<DashboardSectionView> held;
    for (const DashboardSectionView& section : sections) {
        if (section.isHalfWidth()) {
            if (held) {
                result.append({*held, section});
                held.reset();
            } else {
                held = section;
            }
            continue;
        }
        if (held) {
            result.append({*held});
            held.reset();
        }
        result.append({section});
    }
    // A half-width section at the very end has no partner left and gets a row of its own.
    if (held)
        result.append({*held});
    return result;
}

// For a single column each section becomes its own row, in reading order: [A, B], [C] turns into
// [A], [B], [C].
QList<DashboardStore::SectionRow> DashboardStore::gridRows(const QList<SectionRow>& rows, bool singleColumn)
{
    if (!singleColumn)
        return rows;
    QList<SectionRow> single;
    for (const SectionRow& row : rows)
        for (const DashboardSectionView& section : row)
            single.append({section});
    return single;
}

// Gives the index of the row holding the section the brief was opened from. The index depends on
// the layout: with rows [A, B], [C], section C is at 1, but at 2 in a single column. So
// singleColumn must match the layout the index is used with.
std::optional<qsizetype> DashboardStore::briefSlot(const QList<SectionRow>& rows,
                                                   std::optional<DashboardSectionID> from, bool singleColumn)
{
    if (!from)
        return std::nullopt;
    const QList<SectionRow> laidOut = gridRows(rows, singleColumn);
    for (qsizetype i = 0; i < laidOut.size(); ++i)
        for (const DashboardSectionView& section : laidOut[i])
            if (section.sectionID() == from)
                return i;
    return std::nullopt;
}

// Empty when no section is given, no view is loaded or the view lacks that section. Callers use
// this to leave the scroll target alone.
std::optional<QString> DashboardStore::scrollID(std::optional<DashboardSectionID> section) const
{
    if (!section || !m_view)
        return std::nullopt;
    for (const DashboardSectionView& candidate : m_view->sections)
        if (candidate.sectionID() == section)
            return candidate.id();
    return std::nullopt;
}

// To be called once the scroll has been carried out; a later request for the same anchor is then a
// change of value again.
void DashboardStore::consumeScrollTarget()
{
    assign(this, m_scrollTarget, std::optional<QString>(), &DashboardStore::scrollTargetChanged);
}

// The pointer refers into the given view and is valid only as long as that view lives unchanged.
// dayTable returns a copy for use beyond that.
const DayTableSection* DashboardStore::dayTableOf(const DashboardView& view)
{
    for (const DashboardSectionView& section : view.sections)
        if (const DayTableSection* table = section.as<DayTableSection>())
            return table;
    return nullptr;
}

std::optional<DayTableSection> DashboardStore::dayTable() const
{
    const DayTableSection* table = m_view ? dayTableOf(*m_view) : nullptr;
    return table ? std::optional<DayTableSection>(*table) : std::nullopt;
}

namespace {

// The order a file browser gives names: case-blind, digit runs by value, the user's locale. The C
// locale has no collation of its own (Qt then compares code units and ignores the numeric mode), so it
// falls back to English; the collator follows a change of the system locale.
const QCollator& naturalCollator()
{
    // Kept per thread, so threads don't share a collator that another may be rebuilding. The
    // returned reference is for immediate use on the calling thread, since a later call may assign
    // a new collator to it.
    thread_local QString localeName;
    thread_local QCollator collator;
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // The collator is rebuilt only when the locale's name differs from the last one; the empty
    // name covers the first call.
    if (locale.name() != localeName || localeName.isEmpty()) {
        localeName = locale.name();
        collator = QCollator(locale);
        // Digit runs compare as numbers, so "Run 2" comes before "Run 10".
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return collator;
}

// Returns -1, 0 or 1. A value without a number must have a text, as the last step dereferences
// both texts.
int compareValues(const DayTableSortValue& a, const DayTableSortValue& b, const QCollator& collator)
{
    if (a.number() && b.number())
        return *a.number() < *b.number() ? -1 : *b.number() < *a.number() ? 1 : 0;
    // In a mixed pair the number comes first. sortedRows reverses the result for a descending
    // sort, which puts texts ahead of numbers there.
    if (a.number() || b.number())
        return a.number() ? -1 : 1;
    const int order = collator.compare(*a.text(), *b.text());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

int DashboardStore::compareSortValues(const DayTableSortValue& a, const DayTableSortValue& b)
{
    return compareValues(a, b, naturalCollator());
}

// Sorts row indexes by the cell values under sort.key and copies the rows out at the end. A view
// without a day table gives an empty list.
QList<DayTableSection::Row> DashboardStore::sortedRows(const DashboardView& view, const DayTableSort& sort)
{
    const DayTableSection* found = dayTableOf(view);
    if (!found)
        return {};
    const DayTableSection& table = *found;
    // Points into the view's own cells to avoid copying values. A null entry stands for a row with
    // no such cell or a cell without a sort value.
    QList<const DayTableSortValue*> values;
    for (const DayTableSection::Row& row : table.rows) {
        const DayTableSection::Cell* cell = row.cell(sort.key);
        values.append(cell && cell->sort ? &*cell->sort : nullptr);
    }
    QList<qsizetype> order(table.rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Looked up once: the system locale is read anew on every lookup.
    const QCollator& collator = naturalCollator();
    // Rows without a value go last in both directions; ties keep the answer's order.
    const auto before = [&](qsizetype a, qsizetype b) {
        // True only when a has a value and b has none, and independent of the direction. For the
        // values 5, none, 3 the ascending order is 3, 5, none and the descending one 5, 3, none.
        if (!values[a] || !values[b])
            return values[a] && !values[b];
        const int c = compareValues(*values[a], *values[b], collator);
        // Descending tests c > 0 rather than negating c < 0: equal values must give false both
        // ways, or the comparison would not be a valid ordering for the sort.
        return sort.ascending ? c < 0 : c > 0;
    };
    // The rows mostly come in the table's first order (newest first): checking takes a seventh of a
    // sort of ten years' rows, and the answer's rows are kept as they are.
    if (std::is_sorted(order.begin(), order.end(), before))
        return table.rows;
    std::stable_sort(order.begin(), order.end(), before);
    QList<DayTableSection::Row> sorted;
    sorted.reserve(order.size());
    for (const qsizetype i : order)
        sorted.append(table.rows[i]);
    return sorted;
}

// A newly chosen column starts descending, and choosing it again flips the direction. The rows are
// refreshed after m_sort is set so that they follow the new order.
void DashboardStore::toggleSort(const QString& key)
{
    const DayTableSort next = key == m_sort.key ? DayTableSort{key, !m_sort.ascending} : DayTableSort{key, false};
    assign(this, m_sort, next, &DashboardStore::sortChanged);
    refreshDayTableRows();
}

// Ignores an unknown id and a KPI without a target section, leaving the present focus as it is.
void DashboardStore::focusKPI(const QString& id)
{
    if (!m_view)
        return;
    const auto kpi = std::find_if(m_view->kpis.begin(), m_view->kpis.end(),
                                  [&id](const DashboardKPI& candidate) { return candidate.id == id; });
    if (kpi == m_view->kpis.end() || !kpi->targetSection)
        return;
    // Choosing the KPI that already has the focus switches the focus off.
    if (m_focusedKPI == id) {
        setFocus(std::nullopt, std::nullopt);
        return;
    }
    const DashboardSectionID target = *kpi->targetSection;
    assign(this, m_focusedKPI, std::optional<QString>(id), &DashboardStore::focusedKPIChanged);
    // Two KPIs can point to the same section. Moving between them changes the focused KPI but
    // doesn't scroll again.
    if (m_focusedSection == target)
        return;
    assign(this, m_focusedSection, std::optional<DashboardSectionID>(target), &DashboardStore::focusedSectionChanged);
    if (const std::optional<QString> anchor = scrollID(target))
        assign(this, m_scrollTarget, anchor, &DashboardStore::scrollTargetChanged);
}

void DashboardStore::clearKPIFocus() { setFocus(std::nullopt, std::nullopt); }

// Active means that the KPI's target section exists in the loaded view, so there is somewhere to
// scroll to.
bool DashboardStore::isKPIActive(const DashboardKPI& kpi) const { return scrollID(kpi.targetSection).has_value(); }

// Returns a copy of the chart, so the result stays usable if m_view is replaced while a caller is
// suspended.
std::optional<ChartView> DashboardStore::chart(ChartSectionID section) const
{
    if (m_view)
        for (const DashboardSectionView& candidate : m_view->sections)
            if (const ChartSection* chartSection = candidate.as<ChartSection>();
                chartSection && chartSection->id == section)
                return chartSection->chart;
    return std::nullopt;
}

bool DashboardStore::isFocused(ChartSectionID section) const
{
    // With nothing focused the optional is empty and compares unequal to every section.
    return m_focusedSection == DodiZavudiKit::sectionID(section);
}

void DashboardStore::showDayTable()
{
    // If the view has no day table, a scroll target that is already waiting is kept.
    if (const std::optional<QString> anchor = scrollID(DashboardSectionID::dayTable))
        assign(this, m_scrollTarget, anchor, &DashboardStore::scrollTargetChanged);
}

} // namespace DodiZavudiKit
