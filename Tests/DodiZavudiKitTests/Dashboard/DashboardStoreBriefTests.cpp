/*
 * Drives the store through day briefs, workout details, the day table, KPI focus and grid rows
 * against a scripted backend. A test starts a task, which leaves its request recorded, then
 * answers or fails that request by index and reads the store's state. Because the test hands out
 * the answers, they can arrive out of order, which is how the rule that the latest request wins is
 * checked. Indexes count from zero per method name, so day briefs and widget briefs share one
 * numbering.
 */
#include "DashboardStoreFixture.h"

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

QString briefFor(const QString& day)
{
    return uR"({"day":"%1","title":"t","summary":"s","closeLabel":"x","disclaimer":"d","sections":[]})"_s.arg(day);
}

// The sort argument is raw JSON: numbers go in bare and texts bring their own quotes. An empty one
// leaves out the steps cell, which is how a missing value is made.
QString row(const QString& day, const QString& sort)
{
    return uR"({"day":"%1","label":"%1","workoutsShort":"","cells":[{"key":"day","text":"%1","sort":"%1"}%2]})"_s.arg(
        day, sort.isEmpty() ? QString() : uR"(,{"key":"steps","text":"x","sort":%1})"_s.arg(sort));
}

// Reduces rows to their days so that a whole order can be compared in one expectation.
QStringList days(const QList<DayTableSection::Row>& rows)
{
    QStringList list;
    for (const auto& r : rows)
        list.append(r.day);
    return list;
}

} // namespace

TEST_F(DashboardStoreTest, TheLatestBriefRequestWins)
{
    loadWith(answer(dayTableSection({})));
    auto a = store->selectDay(u"2025-03-01"_s, std::nullopt, DashboardSectionID::dayTable, std::nullopt, std::nullopt);
    // The scroll target is set when the day is picked, before any answer arrives.
    EXPECT_EQ(store->scrollTarget(), u"dayBrief"_s);
    auto b = store->selectDay(u"2025-03-02"_s, std::nullopt, DashboardSectionID::dayTable, std::nullopt, std::nullopt);
    // The newer request is answered first; the older answer then comes late and must not replace
    // it.
    Fake::answerJSON(backend.call(u"dashboard.dayBrief"_s, 1), briefFor(u"2025-03-02"_s));
    Fake::answerJSON(backend.call(u"dashboard.dayBrief"_s, 0), briefFor(u"2025-03-01"_s));
    EXPECT_EQ(store->brief()->day, u"2025-03-02"_s);
    EXPECT_EQ(store->selectedDay(), u"2025-03-02"_s);

    // Closing while a request runs keeps the brief closed.
    auto retry = store->retryBrief();
    store->closeBrief();
    Fake::answerJSON(lastCall(u"dashboard.dayBrief"_s), briefFor(u"2025-03-02"_s));
    EXPECT_EQ(store->brief(), std::nullopt);
    EXPECT_EQ(store->selectedDay(), std::nullopt);

    const qsizetype before = backend.calls().size();
    // With the brief closed there is no day left to ask for, so a retry sends nothing.
    auto nothing = store->retryBrief();
    EXPECT_EQ(backend.calls().size(), before);
}

TEST_F(DashboardStoreTest, BriefFailuresKeepTheShownBrief)
{
    loadWith(answer());
    auto a = store->selectDay(u"2025-03-01"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    Fake::answerJSON(lastCall(u"dashboard.dayBrief"_s), briefFor(u"2025-03-01"_s));
    // Adding a topic to the day already shown counts as a new request.
    auto again = store->selectDay(u"2025-03-01"_s, ChartTopic::sleep, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(lastCall(u"dashboard.dayBrief"_s)->params,
              JSONValue::parse(R"({"days":14,"day":"2025-03-01","topic":"sleep"})"));
    Fake::fail(lastCall(u"dashboard.dayBrief"_s), RPCError::timeout());
    // The failure sets the error text, while the brief from the first answer stays on show.
    EXPECT_EQ(store->briefError(), u"Zeit um"_s);
    EXPECT_TRUE(store->brief());

    // The same day and topic again sends nothing.
    const qsizetype before = backend.count(u"dashboard.dayBrief"_s);
    auto same =
        store->selectDay(u"2025-03-01"_s, ChartTopic::sleep, DashboardSectionID::sleep, std::nullopt, std::nullopt);
    EXPECT_EQ(backend.count(u"dashboard.dayBrief"_s), before);
    // The section still moves to sleep although no request went out.
    EXPECT_EQ(store->selectedSection(), DashboardSectionID::sleep);
}

TEST_F(DashboardStoreTest, ANullBriefClosesTheBriefWhole)
{
    loadWith(answer());
    // The 30 overrides the period for the brief and travels as days in the request, in place of
    // the usual 14.
    auto a = store->selectDay(u"2025-03-01"_s, ChartTopic::workout, DashboardSectionID::sleep, 30, std::nullopt);
    EXPECT_EQ(lastCall(u"dashboard.dayBrief"_s)->params,
              JSONValue::parse(R"({"days":30,"day":"2025-03-01","topic":"workout"})"));
    // A JSON null is a valid answer and not a failure: it clears the selection and the day part
    // and leaves no error.
    Fake::answer(lastCall(u"dashboard.dayBrief"_s), JSONValue());
    EXPECT_EQ(store->selectedDay(), std::nullopt);
    EXPECT_EQ(store->selectedTopic(), std::nullopt);
    EXPECT_EQ(store->selectedSection(), std::nullopt);
    EXPECT_EQ(store->dayPart(), DayPartFold());
    EXPECT_EQ(store->briefError(), std::nullopt);
    // The period override went with it.
    auto b = store->selectDay(u"2025-03-02"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(ObjectReader(lastCall(u"dashboard.dayBrief"_s)->params).required<qint64>(u"days"_s), 14);
}

TEST_F(DashboardStoreTest, WidgetBriefIsIndependent)
{
    loadWith(answer());
    auto day = store->selectDay(u"2025-03-01"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    auto w1 = store->loadWidgetBrief(u"2025-02-01"_s);
    auto w2 = store->loadWidgetBrief(u"2025-02-02"_s);
    // Index 0 belongs to the day brief, so the widget requests are 1 and 2. They are answered in
    // reverse, and the later day must remain.
    Fake::answerJSON(backend.call(u"dashboard.dayBrief"_s, 2), briefFor(u"2025-02-02"_s));
    Fake::answerJSON(backend.call(u"dashboard.dayBrief"_s, 1), briefFor(u"2025-02-01"_s));
    EXPECT_EQ(store->widgetBrief()->day, u"2025-02-02"_s);
    // The day brief's own request is still open, so there is no brief yet, and its selected day is
    // untouched by the widget answers.
    EXPECT_EQ(store->brief(), std::nullopt);
    EXPECT_EQ(store->selectedDay(), u"2025-03-01"_s);

    const qsizetype before = backend.calls().size();
    // An empty day is turned away before the backend is reached and leaves an error text instead.
    auto empty = store->loadWidgetBrief(QString());
    EXPECT_EQ(backend.calls().size(), before);
    EXPECT_EQ(store->widgetBriefError(), u"macos.widgets.noData"_s);
}

TEST_F(DashboardStoreTest, WorkoutChartPickOpensTraining)
{
    loadWith(answer(chartSection(u"workoutChart"_s, false, u"workout"_s) + u","_s + chartSection(u"sleep"_s)));
    auto pick = store->selectChartDay(u"2025-03-01"_s, ChartSectionID::workoutChart);
    EXPECT_EQ(store->requestedPage(), DashboardPageID::workout);
    // A pick in the workout chart asks for another page and sends no brief. The count is taken
    // before the sleep pick, which does select a day.
    EXPECT_EQ(backend.count(u"dashboard.dayBrief"_s), 0);
    auto sleep = store->selectChartDay(u"2025-03-01"_s, ChartSectionID::sleep);
    EXPECT_EQ(store->selectedTopic(), ChartTopic::sleep);
    EXPECT_EQ(store->selectedSection(), DashboardSectionID::sleep);
    EXPECT_EQ(store->markedDay(), u"2025-03-01"_s);
}

TEST_F(DashboardStoreTest, DayListStepping)
{
    loadWith(answer());
    // The list is passed in descending order with a duplicate; the store keeps it ascending and
    // unique, so 03, 01, 03 becomes 01, 03 and the picked day has no next one.
    auto pick =
        store->selectListDay(u"2025-03-03"_s, {u"2025-03-03"_s, u"2025-03-01"_s, u"2025-03-03"_s}, std::nullopt);
    EXPECT_EQ(store->briefDayList(), (QList<QString>{u"2025-03-01"_s, u"2025-03-03"_s}));
    EXPECT_EQ(store->previousBriefDay(), u"2025-03-01"_s);
    EXPECT_EQ(store->nextBriefDay(), std::nullopt);
    auto back = store->showPreviousDay();
    EXPECT_EQ(store->selectedDay(), u"2025-03-01"_s);
    EXPECT_EQ(store->briefDayList().size(), 2);
}

TEST_F(DashboardStoreTest, WorkoutDetailLatestWins)
{
    auto first = store->loadWorkoutDetail(u"A"_s, std::nullopt);
    auto second = store->loadWorkoutDetail(u"B"_s, 30);
    EXPECT_EQ(lastCall(u"chart.workoutDetail"_s)->params,
              JSONValue::parse(R"({"days":30,"compare":null,"start":"B"})"));
    // B is the newer request, and its null answer means the workout is missing. The late answer
    // for A must neither fill the detail nor clear that state.
    Fake::answer(backend.call(u"chart.workoutDetail"_s, 1), JSONValue());
    Fake::answerJSON(backend.call(u"chart.workoutDetail"_s, 0), uR"({"start":"A","title":"t","line":"l"})"_s);
    EXPECT_TRUE(store->workoutDetailMissing());
    EXPECT_EQ(store->workoutDetail(), std::nullopt);
    EXPECT_EQ(store->workoutDetailStart(), u"B"_s);
}

TEST_F(DashboardStoreTest, DayTableSortsWithMissingValuesLast)
{
    loadWith(answer(dayTableSection(row(u"d1"_s, u"5"_s) + u","_s + row(u"d2"_s, {}) + u","_s +
                                    row(u"d3"_s, u"\"Lauf 10\""_s) + u","_s + row(u"d4"_s, u"5"_s) + u","_s +
                                    row(u"d5"_s, u"\"lauf 9\""_s) + u","_s + row(u"d6"_s, u"1"_s))));
    // Before any toggle the table is sorted by day, newest first.
    EXPECT_EQ(days(store->dayTableRows()), (QStringList{u"d6"_s, u"d5"_s, u"d4"_s, u"d3"_s, u"d2"_s, u"d1"_s}));
    store->toggleSort(u"steps"_s);
    EXPECT_EQ(store->sort(), (DayTableSort{u"steps"_s, false}));
    // Descending puts texts above numbers. Texts compare without regard to case and by the value
    // of their digits, so "Lauf 10" ranks above "lauf 9".
    EXPECT_EQ(days(store->dayTableRows()), (QStringList{u"d3"_s, u"d5"_s, u"d1"_s, u"d4"_s, u"d6"_s, u"d2"_s}));
    store->toggleSort(u"steps"_s);
    // Ascending is not the plain reverse: d1 and d4 both hold 5 and keep the answer's order, and
    // d2 without a value stays last in both directions.
    EXPECT_EQ(days(store->dayTableRows()), (QStringList{u"d6"_s, u"d1"_s, u"d4"_s, u"d5"_s, u"d3"_s, u"d2"_s}));
    store->toggleSort(u"day"_s);
    EXPECT_EQ(store->sort(), (DayTableSort{u"day"_s, false}));
    // A reload keeps the sort.
    loadWith(answer(dayTableSection(row(u"d1"_s, {}) + u","_s + row(u"d2"_s, {}))));
    EXPECT_EQ(days(store->dayTableRows()), (QStringList{u"d2"_s, u"d1"_s}));
    loadWith(answer());
    EXPECT_TRUE(store->dayTableRows().isEmpty());
}

// A table too long to sort on the GUI thread is sorted on a worker, and published in the order of the
// sort current when the load resumes, also when it changed meanwhile.
TEST_F(DashboardStoreTest, LongDayTableIsPublishedInTheSortCurrentWhenTheLoadResumes)
{
    QStringList rows;
    // One row more than the limit forces the worker path. Days are padded to four digits so that
    // text order equals number order, and odd days get 1 step, even days 0.
    for (qsizetype day = 1; day <= DashboardStore::rowsSortedAtOnce + 1; ++day)
        rows.append(row(u"d%1"_s.arg(day, 4, 10, QLatin1Char('0')), QString::number(day % 2)));
    auto task = store->load();
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer(dayTableSection(rows.join(u','))));
    // The sort changes after the answer is in but before the load resumes. Publishing in the
    // earlier sort by day would put d0257 first.
    store->toggleSort(u"steps"_s);
    TestSupport::runTask(std::move(task));
    const QStringList sorted = days(store->dayTableRows());
    ASSERT_EQ(sorted.size(), rows.size());
    // Most steps first, ties in the answer's order.
    EXPECT_EQ(sorted.first(), u"d0001"_s);
    // With 257 rows the 129 odd days fill positions 0 to 128 and the even days follow from 129. A
    // different limit needs new positions here.
    EXPECT_EQ(sorted[128], u"d0257"_s);
    EXPECT_EQ(sorted[129], u"d0002"_s);
    EXPECT_EQ(sorted.last(), u"d0256"_s);
}

TEST_F(DashboardStoreTest, KPIFocusTogglesAndScrollsOnlyToSectionsOnThePage)
{
    const QString kpis = uR"("kpis":[{"id":"s","label":"l","value":"v","group":"sleep","targetSection":"sleep"},)"
                         uR"({"id":"b","label":"l","value":"v","group":"body","targetSection":"body"},)"
                         uR"({"id":"n","label":"l","value":"v","group":"body"}])"_s;
    loadWith(answer(chartSection(u"sleep"_s)).replace(u"\"kpis\":[]"_s, kpis));
    // This entry has no targetSection, so focusing it does nothing.
    store->focusKPI(u"n"_s);
    EXPECT_EQ(store->focusedKPI(), std::nullopt);
    store->focusKPI(u"s"_s);
    EXPECT_EQ(store->focusedSection(), DashboardSectionID::sleep);
    EXPECT_EQ(store->scrollTarget(), u"sleep"_s);
    EXPECT_TRUE(store->isFocused(ChartSectionID::sleep));
    // Taking the target away first makes the check below speak for the next focus alone.
    store->consumeScrollTarget();
    store->focusKPI(u"b"_s);
    EXPECT_EQ(store->focusedKPI(), u"b"_s);
    // The body section is not on the page: the entry is focused, but there is nothing to scroll
    // to.
    EXPECT_EQ(store->scrollTarget(), std::nullopt);
    store->focusKPI(u"b"_s);
    EXPECT_EQ(store->focusedKPI(), std::nullopt);
    EXPECT_EQ(store->focusedSection(), std::nullopt);
    store->showDayTable();
    EXPECT_EQ(store->scrollTarget(), std::nullopt);
}

TEST_F(DashboardStoreTest, GridRowsAndTheBriefSlot)
{
    const DashboardView view =
        decodeView(answer(chartSection(u"sleep"_s, true) + u","_s + chartSection(u"body"_s, true) + u","_s +
                          dayTableSection({}) + u","_s + chartSection(u"vitals"_s, true)));
    const auto rows = DashboardStore::rows(view.sections);
    // Neighbours that are both flagged true share a row, so the rows are sleep with body, the day
    // table, and vitals.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].size(), 2);
    // With false the slot is the index of the row holding body, 0. With true it is 1, which
    // matches body's place when sections are counted one by one.
    EXPECT_EQ(DashboardStore::briefSlot(rows, DashboardSectionID::body, false), 0);
    EXPECT_EQ(DashboardStore::briefSlot(rows, DashboardSectionID::body, true), 1);
    // A section that is not in the rows, or none at all, has no slot.
    EXPECT_EQ(DashboardStore::briefSlot(rows, DashboardSectionID::sources, false), std::nullopt);
    EXPECT_EQ(DashboardStore::briefSlot(rows, std::nullopt, false), std::nullopt);
    const DashboardView apart = decodeView(
        answer(chartSection(u"sleep"_s, true) + u","_s + dayTableSection({}) + u","_s + chartSection(u"body"_s, true)));
    // The table between sleep and body keeps them from pairing, as sections are never reordered to
    // fill a row.
    EXPECT_EQ(DashboardStore::rows(apart.sections).size(), 3);
}
