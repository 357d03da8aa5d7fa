/*
 * Pins down which answers the focus view's models accept and which they reject. Most tests start
 * from one complete JSON answer, change a single member per Variation and pass it to
 * expectReadable with the decoder; the last value says whether decoding should work. In a
 * Variation, nullopt removes the member while an empty JSONValue sets it to null, so absent and
 * null are tested apart. The request is checked in the other direction, by the JSON it writes.
 */
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"

#include "Models/Chart/VariationCheck.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;

namespace {

// Holds the optional table and copy parts, so that their inner members can be removed one by one;
// cumulative and zoomHint are absent and get added where needed.
const char* const statsAnswer = R"({"range":"1.–7. März",
  "table":{"head":{"avg":"Ø","median":"Med","min":"Min","max":"Max"},
           "rows":[{"name":"Dauer","color":"#fff","cells":{"avg":"7","median":"7","min":"6","minDate":"1.","max":"8",
                                                            "maxDate":"2.","coverage":"7/7"}}]},
  "copy":{"label":"Kopieren","copied":"Kopiert","failed":"Fehlgeschlagen","text":"7 h"}})";

const char* const detail = R"({"start":"w1","title":"Lauf","line":"5 km"})";

// The id w1 ties the parts together: dayOf maps it to its day, firstByDay maps the day back, and
// first, selected and detail point to the same entry.
const char* const workoutsAnswer = R"({"meta":"3 Trainings","kpis":[{"label":"Zeit","value":"2 h"}],"foot":[],
  "list":[{"start":"w1","date":"1. März","type":"Lauf","amount":"5 km","sport":"run"}],
  "dayOf":{"w1":"2025-03-01"},"firstByDay":{"2025-03-01":"w1"},"first":"w1","selected":"w1",
  "detail":{"start":"w1","title":"Lauf","line":"5 km"}})";

// Has no list, blocks or first, which the test of the defaults relies on.
const char* const calendarAnswer = R"({"sport":"run","heatmap":{"tone":"g","weekdayLabels":[],"months":[],"tabs":{}},
  "dayOf":{},"firstByDay":{}})";

const char* const tab = R"({"id":"a","label":"A","footer":[],"legend":[],"xTicks":[],"zeroLine":false,"series":[],
  "yDomain":[0,1],"points":[]})";

// The tools object is empty but present, because an answer without it is rejected. Stats, workouts
// and sport are absent, and the variations add them.
JSONValue focusAnswer()
{
    return JSONValue(JSONValue::Object{{u"section"_s, u"workoutChart"_s},
                                       {u"title"_s, u"Training"_s},
                                       {u"tabs"_s, json(R"([{"id":"a","label":"A"}])")},
                                       {u"tab"_s, json(tab)},
                                       {u"tools"_s, json("{}")},
                                       {u"zoomable"_s, true},
                                       {u"keysHint"_s, u"← →"_s}});
}

} // namespace

TEST(ChartFocusStatsTest, OptionalPartsAndStrictLists)
{
    const ChartFocusStats bare = ChartFocusStats::decode(json(R"({"range":"r"})"));
    EXPECT_EQ(bare, (ChartFocusStats{u"r"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    // An empty list stays an empty list while a missing one stays nullopt, and the two compare as
    // different.
    const ChartFocusStats empty = ChartFocusStats::decode(json(R"({"range":"r","cumulative":[]})"));
    EXPECT_EQ(empty.cumulative, QList<ChartFocusStats::CumulativeLine>());
    EXPECT_NE(empty, bare);

    // A row may do without cells if it has its empty text, but cells that are present need their
    // coverage. Empty rows pass, a missing head does not. A wrong type in an optional member, such
    // as a number for zoomHint, is an error and is not read as absent.
    const Variation variations[] = {
        {"row without cells but empty", {"table", "rows"}, json(R"([{"name":"n","color":"c","empty":"–"}])"), true},
        {"cells without coverage",
         {"table", "rows"},
         json(R"([{"name":"n","color":"c","cells":{"avg":"","median":"",
            "min":"","minDate":"","max":"","maxDate":""}}])"),
         false},
        {"table without head", {"table", "head"}, std::nullopt, false},
        {"table without rows", {"table", "rows"}, json("[]"), true},
        {"copy without failed", {"copy", "failed"}, std::nullopt, false},
        {"cumulative line without muted", {"cumulative"}, json(R"([{"text":"t"}])"), false},
        {"cumulative line", {"cumulative"}, json(R"([{"text":"t","muted":true}])"), true},
        {"no range", {"range"}, std::nullopt, false},
        {"zoomHint a number", {"zoomHint"}, JSONValue(1), false},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(statsAnswer), ChartFocusStats::decode);
}

TEST(WorkoutExploreViewTest, PanelVariations)
{
    const WorkoutExploreView panel = WorkoutExploreView::decode(json(workoutsAnswer));
    EXPECT_EQ(panel.list[0].sport, u"run"_s);
    EXPECT_EQ(panel.dayOf.value(u"w1"_s), u"2025-03-01"_s);
    // Equality has to include the optional sport, so a copy that differs in nothing else must
    // compare as unequal.
    WorkoutExploreView::Entry other = panel.list[0];
    other.sport.reset();
    EXPECT_NE(other, panel.list[0]);

    // Lists are strict here: one entry without its amount makes the whole answer unreadable. An
    // analysis of an unknown kind fails as well, unlike the blocks of the sport calendar, where it
    // is dropped.
    const Variation variations[] = {
        {"no listNote", {"listNote"}, std::nullopt, true},
        {"no selected", {"selected"}, std::nullopt, false},
        {"no detail", {"detail"}, std::nullopt, false},
        {"entry without amount", {"list"}, json(R"([{"start":"w","date":"d","type":"t"}])"), false},
        {"entry sport null",
         {"list"},
         json(R"([{"start":"w","date":"d","type":"t","amount":"a","sport":null}])"),
         true},
        {"kpi value a number", {"kpis"}, json(R"([{"label":"l","value":5}])"), false},
        {"empty dayOf", {"dayOf"}, json("{}"), true},
        {"dayOf value a number", {"dayOf", "w1"}, JSONValue(1), false},
        {"detail analysis of an unknown kind", {"detail", "analysis"}, json(R"([{"kind":"map"}])"), false},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(workoutsAnswer), WorkoutExploreView::decode);
}

TEST(SportCalendarViewTest, ListsAndBlocksDefaultToEmpty)
{
    const SportCalendarView bare = SportCalendarView::decode(json(calendarAnswer));
    EXPECT_TRUE(bare.list.isEmpty());
    EXPECT_TRUE(bare.blocks.isEmpty());
    // Optional here, whereas WorkoutExploreView cannot be read without its first.
    EXPECT_EQ(bare.first, std::nullopt);

    // The unknown hologram block is dropped and the rest closes up, so the line block ends at
    // index 0.
    const SportCalendarView mixed = SportCalendarView::decode(
        withMember(json(calendarAnswer), {"blocks"}, json(R"([{"kind":"hologram"},{"kind":"line","text":"5 km"}])")));
    ASSERT_EQ(mixed.blocks.size(), 1);
    EXPECT_EQ(mixed.blocks[0].as<SportBlock::Line>()->text, u"5 km"_s);

    // A null list reads like a missing one. Tolerance for blocks ends with unknown kinds: a chart
    // block without its members fails the answer.
    const Variation variations[] = {
        {"no sport", {"sport"}, std::nullopt, false},
        {"no firstByDay", {"firstByDay"}, std::nullopt, false},
        {"list null", {"list"}, JSONValue(), true},
        {"broken entry", {"list"}, json(R"([{"start":"w"}])"), false},
        {"broken known block", {"blocks"}, json(R"([{"kind":"chart"}])"), false},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(calendarAnswer), SportCalendarView::decode);
}

TEST(ChartFocusViewTest, ToolsTellAbsentFromEmpty)
{
    const ChartFocusView view = ChartFocusView::decode(focusAnswer());
    EXPECT_EQ(view.section, ChartSectionID::workoutChart);
    // An empty object decodes to the same value as default-built tools.
    EXPECT_EQ(view.tools, ChartFocusView::Tools());

    const auto tools = [](const char* text) { return ChartFocusView::Tools::decode(json(text)); };
    EXPECT_EQ(tools(R"({"views":[]})").views, QList<ChartFocusView::Tools::ViewOption>());
    // The id is judged before the rest: radar is no known mode, so the option is skipped although
    // label and selected are missing. With the known id trend, a missing selected is an error.
    const auto views = tools(R"({"views":[{"id":"trend","label":"Verlauf","selected":true},{"id":"radar"}]})").views;
    ASSERT_TRUE(views);
    EXPECT_EQ(*views, (QList<ChartFocusView::Tools::ViewOption>{{ChartFocusMode::trend, u"Verlauf"_s, true}}));

    // Dereferences the optional at once, so it may only be used with text that contains a
    // baseline.
    const auto baseline = [&](const char* text) { return *tools(text).baseline; };
    // With both tooFew and label present, tooFew decides the form; label with on gives a toggle,
    // and label alone is rejected.
    EXPECT_EQ(*baseline(R"({"baseline":{"tooFew":"Zu wenige Tage","label":"Basis"}})").tooFew(), u"Zu wenige Tage"_s);
    const ChartFocusView::Tools::Baseline toggle = baseline(R"({"baseline":{"label":"Basis","on":true}})");
    ASSERT_NE(toggle.toggle(), nullptr);
    EXPECT_EQ(toggle.toggle()->note, std::nullopt);
    EXPECT_TRUE(toggle.toggle()->on);
}

TEST(ChartFocusViewTest, AnswerVariations)
{
    // An unknown section rejects the whole answer, unlike an unknown view mode. Null for stats,
    // workouts or sport reads as absent, but once one of them holds an object, its own strict
    // rules apply: workouts without first, or stats without a range, make the focus answer
    // unreadable.
    const Variation variations[] = {
        {"no tools", {"tools"}, std::nullopt, false},
        {"unknown section", {"section"}, JSONValue(u"mood"_s), false},
        {"no keysHint", {"keysHint"}, std::nullopt, false},
        {"view option without selected", {"tools", "views"}, json(R"([{"id":"trend","label":"l"}])"), false},
        {"baseline with label only", {"tools", "baseline"}, json(R"({"label":"l"})"), false},
        {"smoothing with a broken option",
         {"tools", "smoothing"},
         json(R"({"label":"l","options":[{"window":7}]})"),
         false},
        {"smoothing",
         {"tools", "smoothing"},
         json(R"({"label":"l","options":[{"window":7,"label":"7",
            "selected":false}]})"),
         true},
        {"stats null", {"stats"}, JSONValue(), true},
        {"workouts null", {"workouts"}, JSONValue(), true},
        {"sport null", {"sport"}, JSONValue(), true},
        {"stats", {"stats"}, json(statsAnswer), true},
        {"broken stats", {"stats"}, json("{}"), false},
        {"workouts", {"workouts"}, json(workoutsAnswer), true},
        {"broken workouts", {"workouts"}, withMember(json(workoutsAnswer), {"first"}, std::nullopt), false},
        {"sport",
         {"sport"},
         json(R"({"tabsLabel":"Sport","tabs":[{"id":"all","label":"Alle"}],"all":[],
            "sports":{"run":[{"kind":"note","text":"n"}]}})"),
         true},
        {"broken tab", {"tab", "points"}, std::nullopt, false},
    };
    for (const Variation& v : variations)
        expectReadable(v, focusAnswer(), ChartFocusView::decode);
}

TEST(ChartFocusRequestTest, WritesTheWorkoutOnlyWhenPicked)
{
    // The workout is left empty. The comparison covers the whole object, so writing the key with a
    // null would fail as well.
    ChartFocusRequest request{ChartSectionID::workoutChart, u"minutes"_s, 7, true, ChartFocusMode::cumulative, {}};
    EXPECT_EQ(JSONValue(request.encode()), json(R"({"section":"workoutChart","tab":"minutes","smoothing":7,
        "baseline":true,"view":"cumulative"})"));
    request.workout = u"w1"_s;
    EXPECT_EQ(JSONValue(request.encode()).ifObject()->value(u"workout"_s), JSONValue(u"w1"_s));
}
