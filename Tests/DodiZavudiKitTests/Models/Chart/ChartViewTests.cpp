/*
 * Checks how charts, their tabs and the heat map are decoded, and how a tab is chosen. Tests start
 * from a complete JSON answer and swap single members, so a failure points to one rule. Three
 * outcomes are told apart: a default for a missing or unusable value, a dropped list element of
 * unknown kind, and a DecodingError for the whole answer. A tab is decoded alone and inside a
 * chart, and a broken tab makes its chart unreadable.
 */
#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include "Models/Chart/VariationCheck.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;

namespace {

// Leaves out yTicks, dashed and both opacities, so that their defaults show. The null among the
// values is a gap in the line, not a zero.
const char* const tabAnswer = R"({"id":"sleep","label":"Schlaf","footer":[{"label":"Ø","value":"7 h"}],
  "legend":[{"kind":"line","name":"Dauer","color":"#fff"}],"xTicks":[{"index":0,"text":"Mo","anchor":"start"}],
  "zeroLine":false,
  "series":[{"kind":"line","key":"d","name":"Dauer","color":"#fff","strokeWidth":2,"dots":false,"hidden":false,
             "values":[1,null,3]}],
  "yDomain":[40,120],"points":[{"day":"2025-03-01","date":"1. März","rows":[{"name":"D","color":"#fff","text":"7 h"}]}]})";

// The empty tabs are valid and serve the test of the tab choice; the chart variations put a full
// tab in.
const char* const chartAnswer = R"({"icon":"moon","tone":"green","topic":"sleep","defaultTab":"sleep","tabs":[]})";

const char* const heatmap = R"({"tone":"green","weekdayLabels":["Mo"],"months":[{"weekIndex":0,"label":"März"}],
  "tabs":{"minutes":{"weeks":[[null,{"day":"2025-03-01","level":2,"inRange":true,"tipDate":"1. März",
                                     "tip":["30 min"],"aria":"1. März, 30 min"}]]}}})";

// Fixes the argument type to JSONValue, so that it can be handed to expectReadable as a plain
// function.
ChartTab decodeTab(const JSONValue& value) { return ChartTab::decode(value); }

} // namespace

TEST(ChartViewTest, TabReadsEveryMemberAndFillsTheStatedDefaults)
{
    const ChartTab decoded = decodeTab(json(tabAnswer));
    EXPECT_EQ(decoded.yDomain, (ChartDomain{40, 120}));
    EXPECT_TRUE(decoded.yTicks.isEmpty());
    ASSERT_EQ(decoded.series.size(), 1);
    const ChartSeries& series = decoded.series[0];
    // A null keeps its place as nullopt, so the 3 stays at index 2 and does not move up.
    EXPECT_EQ(series.values, (QList<std::optional<double>>{1.0, std::nullopt, 3.0}));
    EXPECT_FALSE(series.dashed);
    EXPECT_EQ(series.opacity, 1.0);
    EXPECT_EQ(series.fillOpacity, 1.0);
    EXPECT_EQ(decoded.xTicks[0].anchor, ChartTickAnchor::start);
    // A footer item with label and value becomes a stat. The pointer has to be checked first, as
    // the next line dereferences it.
    ASSERT_NE(decoded.footer[0].stat(), nullptr);
    EXPECT_EQ(decoded.footer[0].stat()->extra, std::nullopt);
    EXPECT_EQ(decoded.points[0].rows[0].text, u"7 h"_s);
}

TEST(ChartViewTest, TabVariations)
{
    // Legend and series must be present, although elements of unknown kind are dropped from them.
    // The kind is read first: pie alone passes, but a kind that is a number, or an element that is
    // no object, fails. An anchor may hold any text yet must not be missing. In a footer item text
    // is enough, while a label alone lacks its value.
    const Variation variations[] = {
        {"no yTicks", {"yTicks"}, std::nullopt, true},
        {"yTicks null", {"yTicks"}, JSONValue(), true},
        {"no legend", {"legend"}, std::nullopt, false},
        {"no series", {"series"}, std::nullopt, false},
        {"no yDomain", {"yDomain"}, std::nullopt, false},
        {"yDomain with null", {"yDomain"}, json("[0,null]"), false},
        {"yDomain not a list", {"yDomain"}, json("{}"), false},
        {"values with a text",
         {"series"},
         json(R"([{"kind":"line","key":"d","name":"D","color":"c","strokeWidth":1,
            "dots":false,"hidden":false,"values":[1,"2"]}])"),
         false},
        {"unknown series kind, nothing else", {"series"}, json(R"([{"kind":"pie"}])"), true},
        {"line without strokeWidth",
         {"series"},
         json(R"([{"kind":"line","key":"d","name":"D","color":"c",
            "dots":false,"hidden":false,"values":[]}])"),
         false},
        {"series kind not a text", {"series"}, json(R"([{"kind":3}])"), false},
        {"series element a number", {"series"}, json("[1]"), false},
        {"unknown legend kind", {"legend"}, json(R"([{"kind":"dot"}])"), true},
        {"tick with any anchor text", {"xTicks"}, json(R"([{"index":0,"text":"x","anchor":"left"}])"), true},
        {"tick without anchor", {"xTicks"}, json(R"([{"index":0,"text":"x"}])"), false},
        {"tick index fractional", {"xTicks"}, json(R"([{"index":0.5,"text":"x","anchor":"end"}])"), false},
        {"footer text and label", {"footer"}, json(R"([{"text":"t","label":"l"}])"), true},
        {"footer label only", {"footer"}, json(R"([{"label":"l"}])"), false},
        {"point without rows", {"points"}, json(R"([{"day":"d","date":"d"}])"), false},
        {"weekday cell without title", {"weekdayStrip"}, json(R"([{"label":"Mo","level":1,"tone":"g"}])"), false},
        {"type bar", {"typeBars"}, json(R"([{"label":"Lauf","value":"3","ratio":0.5,"color":"#fff"}])"), true},
        {"headline without value", {"headline"}, json(R"({"label":"l"})"), false},
        {"help", {"help"}, json(R"({"title":"t","body":"b","source":"s"})"), true},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(tabAnswer), decodeTab);
}

TEST(ChartViewTest, LenientListsKeepTheKnownElementsInOrder)
{
    // The pie in the middle is dropped, so the refLine moves from index 2 to 1. Its null opacity
    // gives the default of 1, like a missing one.
    const ChartTab decoded = decodeTab(withMember(json(tabAnswer), {"series"}, json(R"([
        {"kind":"bar","key":"a","name":"A","color":"c","strokeWidth":1,"dots":false,"hidden":false,"values":[]},
        {"kind":"pie"},
        {"kind":"refLine","key":"b","name":"B","color":"c","strokeWidth":1,"dots":false,"hidden":false,"values":[],
         "opacity":null,"dashed":true}])")));
    ASSERT_EQ(decoded.series.size(), 2);
    EXPECT_EQ(decoded.series[0].key, u"a"_s);
    EXPECT_EQ(decoded.series[1].kind, ChartSeriesKind::refLine);
    EXPECT_EQ(decoded.series[1].opacity, 1.0);
    EXPECT_TRUE(decoded.series[1].dashed);
    EXPECT_TRUE(
        decodeTab(withMember(json(tabAnswer), {"legend"}, json(R"([{"kind":"x"},{"kind":"y"}])"))).legend.isEmpty());
    // Tolerance covers the elements, not the list itself: null or an object in its place throws.
    EXPECT_THROW(decodeTab(withMember(json(tabAnswer), {"legend"}, json("null"))), DecodingError);
    EXPECT_THROW(decodeTab(withMember(json(tabAnswer), {"legend"}, json("{}"))), DecodingError);
}

TEST(ChartViewTest, YDomainTakesOnlyTwoIncreasingNumbers)
{
    // A list of numbers that is not exactly two rising values falls back to 0 to 1 and does not
    // fail; [5,5] would span no height at all. Negative bounds are kept. A null inside the list,
    // or an object instead of it, is still an error, as the tab variations show.
    const struct {
        const char* domain;
        ChartDomain expected;
    } cases[] = {
        {"[40,120]", {40, 120}}, {"[5,5]", {0, 1}},      {"[120,40]", {0, 1}},      {"[0]", {0, 1}},
        {"[]", {0, 1}},          {"[0,50,100]", {0, 1}}, {"[-3.5,-1]", {-3.5, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTab(withMember(json(tabAnswer), {"yDomain"}, json(c.domain))).yDomain, c.expected) << c.domain;
}

TEST(ChartViewTest, ChartVariations)
{
    const JSONValue withTab = withMember(json(chartAnswer), {"tabs"}, JSONValue(JSONValue::Array{json(tabAnswer)}));
    // Unknown text is tolerated, but differently for each member: the icon becomes pulse, the
    // topic becomes nullopt. A number in either place is rejected below.
    EXPECT_EQ(ChartView::decode(withMember(withTab, {"icon"}, JSONValue(u"rocket"_s))).icon, ChartIcon::pulse);
    EXPECT_EQ(ChartView::decode(withMember(withTab, {"topic"}, JSONValue(u"mood"_s))).topic, std::nullopt);
    EXPECT_EQ(ChartView::decode(withTab).topic, ChartTopic::sleep);
    // Heat map and recent list may be missing, but once present they are read strictly: a heat map
    // with just a tone, or a recent entry without its amount, fails the whole chart.
    const Variation variations[] = {
        {"topic a number", {"topic"}, JSONValue(3), false},
        {"icon a number", {"icon"}, JSONValue(3), false},
        {"no icon", {"icon"}, std::nullopt, false},
        {"no tone", {"tone"}, std::nullopt, false},
        {"no defaultTab", {"defaultTab"}, std::nullopt, false},
        {"a broken tab", {"tabs"}, json(R"([{"id":"x"}])"), false},
        {"heat map", {"heatmap"}, json(heatmap), true},
        {"broken heat map", {"heatmap"}, json(R"({"tone":"g"})"), false},
        {"recent", {"recent"}, json(R"([{"start":"s","date":"d","type":"Lauf","amount":"5 km"}])"), true},
        {"recent without amount", {"recent"}, json(R"([{"start":"s","date":"d","type":"Lauf"}])"), false},
        {"weekday strip", {"weekdayStrip"}, json(R"([{"label":"Mo","level":1,"tone":"g","title":"t"}])"), true},
    };
    for (const Variation& v : variations)
        expectReadable(v, withTab, ChartView::decode<JSONValue>);
}

TEST(ChartViewTest, TabChoiceFallsBackToDefaultThenFirst)
{
    ChartView view = ChartView::decode(json(chartAnswer));
    // With no tabs the result is nullopt, even though defaultTab names sleep.
    EXPECT_EQ(view.tab(u"x"_s), std::nullopt);
    ChartTab a = decodeTab(json(tabAnswer));
    a.id = u"a"_s;
    ChartTab b = a;
    b.id = u"b"_s;
    // The default b is not the first tab, so a fallback to the default can be told from a fallback
    // to the first.
    view.tabs = {a, b};
    view.defaultTab = u"b"_s;
    EXPECT_EQ(view.tab(u"a"_s)->id, u"a"_s);
    EXPECT_EQ(view.tab(u"gone"_s)->id, u"b"_s);
    // Now neither the request nor the default matches, which leaves the first tab, a.
    view.defaultTab = u"gone"_s;
    EXPECT_EQ(view.tab(std::nullopt)->id, u"a"_s);
    // Two tabs show the bar; after one is removed there is nothing to switch between and it goes
    // away.
    EXPECT_TRUE(view.showsTabBar());
    view.tabs.removeLast();
    EXPECT_FALSE(view.showsTabBar());
}

TEST(HeatmapViewTest, GridIsTakenAsSent)
{
    const HeatmapView view = HeatmapView::decode(json(heatmap));
    const HeatmapView::Tab& minutes = view.tabs.value(u"minutes"_s);
    ASSERT_EQ(minutes.weeks.size(), 1);
    // An empty cell stays in the week as nullopt, so the filled one after it keeps index 1.
    EXPECT_EQ(minutes.weeks[0][0], std::nullopt);
    EXPECT_EQ(minutes.weeks[0][1]->level, 2);
    EXPECT_TRUE(minutes.weeksMinutes.isEmpty());

    // The change sits in the tip of a single cell, so equality has to compare down through tabs
    // and weeks to notice it.
    HeatmapView otherTip = view;
    otherTip.tabs[u"minutes"_s].weeks[0][1]->tip = {u"31 min"_s};
    EXPECT_NE(view, otherTip);

    // The path with count adds a second tab next to minutes, and its wrong type fails the whole
    // heat map although minutes is fine. An empty tabs object passes, a missing one does not. A
    // level sent as text is not converted to a number.
    const Variation variations[] = {
        {"weeksMinutes null", {"tabs", "minutes", "weeksMinutes"}, JSONValue(), true},
        {"weeksMinutes", {"tabs", "minutes", "weeksMinutes"}, json(R"([{"start":"s","value":30,"text":"30"}])"), true},
        {"no tabs", {"tabs"}, std::nullopt, false},
        {"empty tabs", {"tabs"}, json("{}"), true},
        {"tab not an object", {"tabs", "count"}, JSONValue(1), false},
        {"cell without aria",
         {"tabs", "minutes", "weeks"},
         json(R"([[{"day":"d","level":1,"inRange":true,
            "tipDate":"t","tip":[]}]])"),
         false},
        {"cell level a text",
         {"tabs", "minutes", "weeks"},
         json(R"([[{"day":"d","level":"1","inRange":true,
            "tipDate":"t","tip":[],"aria":"a"}]])"),
         false},
        {"month without weekIndex", {"months"}, json(R"([{"label":"März"}])"), false},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(heatmap), HeatmapView::decode<JSONValue>);
}
