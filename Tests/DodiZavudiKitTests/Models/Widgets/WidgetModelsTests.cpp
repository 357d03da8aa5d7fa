/*
 * Checks dashboard widgets from decoding through to drawing and pointer handling. Widget and spark
 * are decoded strictly, with defaults for some optional spark members. The spark tests then work
 * on objects built by the helper and check where a bar begins and ends, which point belongs to a
 * pointer position and where a point is centred. The layout test decodes, encodes and decodes
 * again to make sure that nothing stored for a page is lost on the way.
 */
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

#include "DecodingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;

namespace {

// The spark has three points but only two tips, one of them null, which gives the tip lookups
// below a case for each kind of gap.
const char* const fullWidget = R"({"id":"training","page":"workout","size":"large","group":"Training","title":"Form",
  "hasData":true,"value":"42","trendText":"+3","trendTone":"good",
  "spark":{"kind":"bars","points":[0.2,null,0.4],"color":"#fff","tips":[{"date":"Mon","value":"1"},null],
           "baseline":0.5,"bridge":true},
  "focus":{"section":"workoutChart","tab":"minutes"},"section":"activity","briefDay":"2026-01-02",
  "training":{"form":{"title":"Form","spoken":"Good","chips":[]},"latest":{"start":"s1","date":"Mon","type":"Run","amount":"5 km"}}})";

// Fills the spark directly without decoding, so the baseline is stored as given; tips and color
// keep their initial state.
WidgetSpark spark(WidgetSpark::Kind kind, QList<std::optional<double>> points, bool bridge = false, double baseline = 0)
{
    WidgetSpark s;
    s.kind = kind;
    s.points = std::move(points);
    s.bridge = bridge;
    s.baseline = baseline;
    return s;
}

} // namespace

TEST(WidgetViewTest, DecodesEveryPartStrictly)
{
    const WidgetView widget = WidgetView::decode(json(fullWidget));
    EXPECT_EQ(widget.size, WidgetSize::large);
    EXPECT_EQ(widget.trendTone, WidgetTone::good);
    ASSERT_TRUE(widget.spark);
    EXPECT_EQ(widget.spark->points, (QList<std::optional<double>>{0.2, std::nullopt, 0.4}));
    EXPECT_EQ(widget.spark->tip(0), (WidgetSpark::Tip{u"Mon"_s, u"1"_s}));
    // Three ways to have no tip: a null entry, a negative index, and index 2, which has a point
    // but lies past the end of the tips.
    EXPECT_EQ(widget.spark->tip(1), std::nullopt);
    EXPECT_EQ(widget.spark->tip(-1), std::nullopt);
    EXPECT_EQ(widget.spark->tip(2), std::nullopt);
    EXPECT_EQ(widget.focus, (WidgetFocus{ChartSectionID::workoutChart, u"minutes"_s}));
    ASSERT_TRUE(widget.training && widget.training->form);
    EXPECT_EQ(widget.training->form->spoken, u"Good"_s);
    ASSERT_TRUE(widget.training->latest);
    EXPECT_EQ(widget.training->latest->start, u"s1"_s);

    const JSONValue base = json(fullWidget);
    // Optional parts may be null, but once given they must be complete: a focus needs its tab, a
    // tip its value and the latest workout its amount. One wrong point refuses the widget, whereas
    // a null point is a gap.
    const Variation variations[] = {
        {"no optional parts", {u"spark"_s}, JSONValue(), true},
        {"no id", {u"id"_s}, std::nullopt, false},
        {"unknown size", {u"size"_s}, JSONValue(u"huge"_s), false},
        {"unknown tone", {u"trendTone"_s}, JSONValue(u"meh"_s), false},
        {"null tone", {u"trendTone"_s}, JSONValue(), true},
        {"unknown spark kind", {u"spark"_s, u"kind"_s}, JSONValue(u"area"_s), false},
        {"spark without points", {u"spark"_s, u"points"_s}, std::nullopt, false},
        {"text point", {u"spark"_s, u"points"_s}, json(R"([0.1,"x"])"), false},
        {"tip without value", {u"spark"_s, u"tips"_s}, json(R"([{"date":"d"}])"), false},
        {"unknown focus section", {u"focus"_s, u"section"_s}, JSONValue(u"steps"_s), false},
        {"focus without tab", {u"focus"_s, u"tab"_s}, std::nullopt, false},
        {"hasData as text", {u"hasData"_s}, JSONValue(u"true"_s), false},
        {"training form broken", {u"training"_s, u"form"_s}, json(R"({"title":"t"})"), false},
        {"latest workout without amount", {u"training"_s, u"latest"_s, u"amount"_s}, std::nullopt, false},
    };
    for (const Variation& v : variations) {
        // The flag turns a thrown DecodingError into a value that can be compared with the
        // expectation of the row.
        bool readable = true;
        try {
            WidgetView::decode(withMember(base, v.path, v.value));
        } catch (const DecodingError&) {
            readable = false;
        }
        EXPECT_EQ(readable, v.readable) << v.name;
    }
}

TEST(WidgetSparkTest, DefaultsAndClampedBaseline)
{
    const WidgetSpark plain = WidgetSpark::decode(json(R"({"kind":"line","points":[]})"));
    EXPECT_TRUE(plain.tips.isEmpty());
    EXPECT_EQ(plain.baseline, 0);
    EXPECT_FALSE(plain.bridge);
    EXPECT_EQ(plain.color, std::nullopt);
    // A baseline outside 0 to 1 is pulled to the nearer end, so 1.7 becomes 1 and -0.2 becomes 0.
    // A null counts as absent and gives the default 0.
    EXPECT_EQ(WidgetSpark::decode(json(R"({"kind":"line","points":[],"baseline":1.7})")).baseline, 1);
    EXPECT_EQ(WidgetSpark::decode(json(R"({"kind":"line","points":[],"baseline":-0.2})")).baseline, 0);
    EXPECT_EQ(WidgetSpark::decode(json(R"({"kind":"line","points":[],"baseline":null,"tips":null})")).baseline, 0);
}

TEST(WidgetSparkTest, BarRanges)
{
    // A bar spans from the baseline to the value, after the value is held within 0 to 1, and is at
    // least 0.02 high. Too short a bar grows away from the baseline on the side of its value: 0.51
    // over 0.5 gives 0.5 to 0.52, and 0.49 gives 0.48 to 0.5. A value equal to the baseline grows
    // upwards unless that would pass 1, so 0.99 gives 0.97 to 0.99.
    const struct {
        double baseline;
        double value;
        std::pair<double, double> range;
    } cases[] = {
        {0, 0, {0, 0.02}},        {1, 1, {0.98, 1}},          {0.5, 0.7, {0.5, 0.7}}, {0.5, 0.51, {0.5, 0.52}},
        {0.5, 0.49, {0.48, 0.5}}, {0.5, 0.2, {0.2, 0.5}},     {0, -3, {0, 0.02}},     {0, 7, {0, 1}},
        {0.5, 0.5, {0.5, 0.52}},  {0.99, 0.99, {0.97, 0.99}},
    };
    for (const auto& c : cases) {
        const auto [lower, upper] = spark(WidgetSpark::Kind::bars, {}, false, c.baseline).barRange(c.value, 0.02);
        // Compared with a tolerance, as sums such as 0.99 - 0.02 are not exact in binary.
        EXPECT_NEAR(lower, c.range.first, 1e-12) << c.baseline << " " << c.value;
        EXPECT_NEAR(upper, c.range.second, 1e-12) << c.baseline << " " << c.value;
    }
}

TEST(WidgetSparkTest, HoverSlotsAndCentres)
{
    using K = WidgetSpark::Kind;
    const auto n = std::nullopt;
    const WidgetSpark bars = spark(K::bars, {1, 1, 1, 1, 1});
    const WidgetSpark line = spark(K::line, {1, 1, 1, 1, 1});
    // Two gaps lie between the known points 0 and 3, so one gap is nearer to each side; tie below
    // has a single gap at equal distance from both.
    const WidgetSpark bridged = spark(K::line, {1, n, n, 0.5}, true);
    const WidgetSpark tie = spark(K::line, {1, n, 0.5}, true);
    const struct {
        const char* name;
        // A reference, and the last gap cases bind temporaries to it. Brace initialisation of the
        // aggregate keeps these alive as long as cases; giving the struct a constructor would
        // leave them dangling.
        const WidgetSpark& spark;
        double x;
        std::optional<qint64> index;
    } cases[] = {
        {"bar right edge", bars, 100, 4},
        {"bar", bars, 19.9, 0},
        {"bar past", bars, 100.1, n},
        {"bar before", bars, -0.1, n},
        {"line half", line, 37.5, 2},
        {"line", line, 12.4, 0},
        {"bridge left", bridged, 100.0 / 3, 0},
        {"bridge right", bridged, 200.0 / 3, 3},
        {"bridge tie", tie, 50, 0},
        {"no bridge", spark(K::line, {1, n, 0.5}), 50, n},
        {"bars no bridge", spark(K::bars, {1, n, 0.5}, true), 50, n},
        {"all gaps", spark(K::line, {n, n}, true), 10, n},
        {"not a number", line, NAN, n},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidgetSparkHover::index(c.x, 100, c.spark), c.index) << c.name;
    // Without any width there is no slot to divide into, so the result is no index.
    EXPECT_EQ(WidgetSparkHover::index(10, 0, line), n);

    // A lone line point sits in the middle, since there is no distance to divide by. Bars are
    // centred in their slot: index 2 of 4 at width 80 gives 2.5 times 20, or 50. Line points run
    // from edge to edge: index 2 of 5 gives 2 times 20, or 40. An empty line gives 0.
    EXPECT_DOUBLE_EQ(WidgetSparkHover::centerX(0, 80, spark(K::line, {1})), 40);
    EXPECT_DOUBLE_EQ(WidgetSparkHover::centerX(2, 80, spark(K::bars, {1, 1, 1, 1})), 50);
    EXPECT_DOUBLE_EQ(WidgetSparkHover::centerX(2, 80, spark(K::line, {1, 1, 1, 1, 1})), 40);
    EXPECT_DOUBLE_EQ(WidgetSparkHover::centerX(2, 80, spark(K::line, {})), 0);
}

TEST(WidgetViewTest, OpensTraining)
{
    // The page is "p", so the answer can only come from the id or the focus.
    WidgetView widget = WidgetView::decode(json(R"({"id":"training","page":"p","size":"small","group":"g",
        "title":"t","hasData":true})"));
    EXPECT_TRUE(widget.opensTraining());
    widget.id = u"training.latest"_s;
    EXPECT_TRUE(widget.opensTraining());
    // Starting with "training" is not enough; the dot in "training.latest" is what sets it apart
    // from this id.
    widget.id = u"trainingLoad"_s;
    EXPECT_FALSE(widget.opensTraining());
    // The id still does not match, so the focus section alone decides here and in the check that
    // follows.
    widget.focus = WidgetFocus{ChartSectionID::workoutChart, u"t"_s};
    EXPECT_TRUE(widget.opensTraining());
    widget.focus = WidgetFocus{ChartSectionID::sleep, u"t"_s};
    EXPECT_FALSE(widget.opensTraining());
}

TEST(WidgetLayoutTest, RoundTripKeepsUnknownPagesAndAbsentMaps)
{
    // The three pages differ in their maps: filled, empty, and null or absent. "later" stands for
    // a page that has to be carried along by its key.
    const JSONValue text = json(R"({"version":7,"pages":{
        "overview":{"order":["a","b","a","c"],"hidden":["b","x"],"spans":{"a":2},"heights":{"a":180.5}},
        "sleep":{"order":[],"hidden":[],"spans":{}},
        "later":{"order":["z"],"hidden":[],"spans":null}}})");
    const WidgetLayout layout = WidgetLayout::decode(text);
    EXPECT_EQ(layout.version, 7);
    // The order a, b, a, c loses the hidden b but keeps the repeated a in both places; x is hidden
    // without being in the order and has no effect.
    EXPECT_EQ(layout.page(DashboardPageID::overview).visible(), (QList<QString>{u"a"_s, u"a"_s, u"c"_s}));
    // An empty map and an absent one are different values, and a page that is not stored at all
    // reads as a default layout.
    EXPECT_EQ(layout.page(DashboardPageID::sleep).spans, (QHash<QString, qint64>()));
    EXPECT_EQ(layout.page(DashboardPageID::sleep).heights, std::nullopt);
    EXPECT_EQ(layout.page(DashboardPageID::vitals), WidgetPageLayout());
    EXPECT_TRUE(layout.pages.contains(u"later"_s));

    const JSONValue encoded = layout.encode();
    EXPECT_EQ(WidgetLayout::decode(encoded), layout);
    // Held in a named variable because the reference taken next points into it; a temporary would
    // be gone by the following line.
    const JSONValue pagesValue = encoded.ifObject()->value(u"pages"_s);
    const JSONValue::Object& pages = *pagesValue.ifObject();
    EXPECT_EQ(pages.value(u"later"_s).ifObject()->keys().size(), 2); // "order" and "hidden" only
    // The empty spans map is written again while the absent heights are not, so the difference
    // survives the round trip.
    EXPECT_TRUE(pages.value(u"sleep"_s).ifObject()->contains(u"spans"_s));
    EXPECT_FALSE(pages.value(u"sleep"_s).ifObject()->contains(u"heights"_s));
    EXPECT_EQ(encoded.ifObject()->value(u"version"_s), JSONValue(qint64(7)));

    // Version and pages are both required, the version and the spans have to be whole numbers, and
    // a page needs order and hidden even if they are empty.
    for (const char* broken : {R"({"pages":{}})", R"({"version":1})", R"({"version":1.5,"pages":{}})",
                               R"({"version":1,"pages":{"p":3}})", R"({"version":1,"pages":{"p":{"order":[]}}})",
                               R"({"version":1,"pages":{"p":{"order":[],"hidden":[],"spans":{"a":1.5}}}})"})
        EXPECT_THROW(WidgetLayout::decode(json(broken)), DecodingError) << broken;

    const WidgetLayoutChanged change =
        WidgetLayoutChanged::decode(json(R"({"layout":{"version":1,"pages":{}},"origin":"o"})"));
    EXPECT_EQ(change.origin, u"o"_s);
    // The origin is required; the same layout without it is refused.
    EXPECT_THROW(WidgetLayoutChanged::decode(json(R"({"layout":{"version":1,"pages":{}}})")), DecodingError);
}
