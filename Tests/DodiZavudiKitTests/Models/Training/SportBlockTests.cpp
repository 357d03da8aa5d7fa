/*
 * Checks the decoding of sport pages, from single charts up to blocks nested in sections, choices
 * and the focus view. The rule running through it is that a list drops an entry whose kind is
 * unknown but passes on the error of an entry whose kind is known and whose content is broken.
 * SportBlock picks its content by the "kind" text, and as<T>() then gives access to it. Choice and
 * focus view also look up blocks by id, each with its own fallback.
 */
#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Models/Training/SportFocusView.h"

#include "Models/Chart/VariationCheck.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;

namespace {

// Leaves out spans, reference and the series flags, so the first test can see their defaults. The
// null in values is a gap that has to keep its place under the second label.
const char* const sportChart = R"({"height":120,"labels":["KW 9","KW 10"],
  "series":[{"key":"min","name":"Minuten","color":"#0a0","kind":"bar","axis":"bar","values":[0.2,null]}],
  "tips":[{"date":"KW 9","rows":[{"name":"Minuten","color":"#0a0","text":"90"}]}],
  "legend":[{"name":"Minuten","color":"#0a0","kind":"bar"}]})";

const char* const scatter = R"({"height":100,"color":"#00f","points":[{"x":0.1,"y":0.9}],
  "xTicks":[{"at":0,"label":"5:00"}],"yTicks":[],"tips":[{"date":"1. März","rows":[{"name":"Puls"}]}]})";

const char* const gradeProfile = R"({"points":[{"x":0,"y":0.5,"band":1}],"colors":["#0f0","#f00"],
  "legend":[{"name":"steil","color":"#f00"}],"start":"0 km","end":"5 km","low":"100 m","high":"300 m"})";

// Parses and decodes in one step, and lets decoding errors through to the caller.
SportBlock block(const char* text) { return SportBlock::decode(json(text)); }

} // namespace

TEST(SportChartViewTest, SeriesAndLegendAreSkippedOnlyForTheirOwnKind)
{
    const SportChartView chart = SportChartView::decode(json(sportChart));
    ASSERT_EQ(chart.series.size(), 1);
    const SportChartView::Series& series = chart.series[0];
    EXPECT_EQ(series.values, (QList<std::optional<double>>{0.2, std::nullopt}));
    // Flags that are absent in the JSON read as false.
    EXPECT_FALSE(series.stacked || series.rounded || series.dots || series.connectNulls);
    EXPECT_EQ(series.strokeWidth, std::nullopt);
    EXPECT_TRUE(chart.spans.isEmpty());
    EXPECT_EQ(chart.reference, std::nullopt);

    // Swaps in a whole new series list and tells how many entries survive; an error would end the
    // calling test instead of counting as zero.
    const auto seriesCount = [](const char* list) {
        return SportChartView::decode(withMember(json(sportChart), {"series"}, json(list))).series.size();
    };
    // An unknown kind drops the series, and so does an unknown axis. The second entry has no
    // values either, yet it is dropped instead of refused, so the axis has to be judged before the
    // values are required.
    EXPECT_EQ(seriesCount(R"([{"key":"k","name":"n","color":"c","kind":"area","axis":"bar","values":[]}])"), 0);
    EXPECT_EQ(seriesCount(R"([{"key":"k","name":"n","color":"c","kind":"bar","axis":"right"}])"), 0);
    EXPECT_EQ(SportChartView::decode(withMember(json(sportChart), {"legend"}, json(R"([{"name":"n","color":"c",
        "kind":"dot"}])")))
                  .legend.size(),
              0);

    // The first two rows show the other side of skipping: a missing name or color is an error even
    // if the kind is unknown, so those texts have to be read before the kind is judged. The span
    // from -2 to 99 is accepted for a chart of two labels, which means that positions are not
    // checked against the chart while decoding.
    const Variation variations[] = {
        {"unknown kind without name", {"series"}, json(R"([{"key":"k","color":"c","kind":"area"}])"), false},
        {"legend of unknown kind without color", {"legend"}, json(R"([{"name":"n","kind":"dot"}])"), false},
        {"spans null", {"spans"}, JSONValue(), true},
        {"span", {"spans"}, json(R"([{"from":-2,"to":99,"label":"Block"}])"), true},
        {"reference without label", {"reference"}, json(R"({"at":0.5})"), false},
        {"tip without rows", {"tips"}, json(R"([{"date":"d"}])"), false},
        {"no labels", {"labels"}, std::nullopt, false},
    };
    for (const Variation& v : variations)
        expectReadable(v, json(sportChart), SportChartView::decode);
}

TEST(SportChartViewTest, ScatterAndProfile)
{
    const SportScatterView plot = SportScatterView::decode(json(scatter));
    // A tip row needs only its name here; the value stays empty.
    EXPECT_EQ(plot.tips[0].rows[0].value, std::nullopt);
    expectReadable({"no yTicks", {"yTicks"}, std::nullopt, false}, json(scatter), SportScatterView::decode);

    const GradeProfileView grade = GradeProfileView::decode(json(gradeProfile));
    // There are two colors, so 0 and 1 are valid. Any band outside gives no color instead of
    // reading past the list, and the test goes up to the largest qint64 because decoding does not
    // bind a band to the list.
    EXPECT_EQ(grade.color(-1), std::nullopt);
    EXPECT_EQ(grade.color(0), u"#0f0"_s);
    EXPECT_EQ(grade.color(2), std::nullopt);
    EXPECT_EQ(grade.color(std::numeric_limits<qint64>::max()), std::nullopt);
    expectReadable({"point without band", {"points"}, json(R"([{"x":0,"y":0}])"), false}, json(gradeProfile),
                   GradeProfileView::decode);
}

TEST(SportBlockTest, EveryKindReadsItsOwnKeys)
{
    const SportBlock kpis = block(R"({"kind":"kpis","items":[{"label":"Zeit","value":"1 h"}],"more":null})");
    // A null more means there is nothing more, while an empty list in the next check stays a
    // given, empty list.
    EXPECT_EQ(kpis.as<SportBlock::Kpis>()->more, std::nullopt);
    EXPECT_EQ(block(R"({"kind":"kpis","items":[],"more":[]})").as<SportBlock::Kpis>()->more, QList<SportBlock::Kpi>());

    const SportBlock table = block(R"({"kind":"table","rows":[["a","b"]],"highlight":3})");
    // The table has a single row, so a highlight of 3 points at none of them; it is kept as it
    // came, and code using it has to check the range itself.
    EXPECT_EQ(table.as<SportBlock::Table>()->highlight, 3);
    EXPECT_EQ(table.as<SportBlock::Table>()->head, std::nullopt);

    // The fixtures are wrapped as text: chart and scatter sit under "chart", the grade profile
    // under "profile".
    const std::string chartBlock = std::string(R"({"kind":"chart","chart":)") + sportChart + "}";
    EXPECT_NE(block(chartBlock.c_str()).as<SportChartView>(), nullptr);
    const std::string scatterBlock = std::string(R"({"kind":"scatter","chart":)") + scatter + "}";
    EXPECT_NE(block(scatterBlock.c_str()).as<SportScatterView>(), nullptr);
    const std::string profileBlock = std::string(R"({"kind":"gradeProfile","profile":)") + gradeProfile + "}";
    EXPECT_NE(block(profileBlock.c_str()).as<GradeProfileView>(), nullptr);

    // Both hold the same text, so the kind itself has to take part in the comparison. A key that
    // the kind does not know, like title below, must not.
    EXPECT_NE(block(R"({"kind":"line","text":"t"})"), block(R"({"kind":"note","text":"t"})"));
    EXPECT_EQ(block(R"({"kind":"muted","text":"t","title":"ignored"})"), block(R"({"kind":"muted","text":"t"})"));

    // A choice is the exception among the nested kinds: its id, options and variants belong
    // directly in the block, so wrapping them under a "choice" key is refused.
    const struct {
        const char* name;
        const char* text;
    } failing[] = {
        {"no kind", R"({"text":"t"})"},
        {"chart without chart", R"({"kind":"chart"})"},
        {"table without rows", R"({"kind":"table"})"},
        {"table cell a number", R"({"kind":"table","rows":[[1]]})"},
        {"section without body", R"({"kind":"section","title":"t"})"},
        {"choice nested under a key", R"({"kind":"choice","choice":{"id":"c","label":"l","initial":"a",
            "options":[],"variants":{}}})"},
        {"kpis without items", R"({"kind":"kpis"})"},
    };
    for (const auto& f : failing)
        EXPECT_THROW(block(f.text), DecodingError) << f.name;
    // A single block reports an unknown kind through its own exception type; within a list the
    // same block is just left out, as the next test shows.
    EXPECT_THROW(block(R"({"kind":"hologram"})"), UnknownKind);
}

TEST(SportBlockTest, NestedListsDropOnlyUnknownKinds)
{
    // The middle entry is dropped and the others close up, so the note moves from index 2 to index
    // 1.
    const SportBlock section = block(R"({"kind":"section","title":"Puls","part":"course","body":[
        {"kind":"line","text":"a"},{"kind":"hologram"},{"kind":"note","text":"b"}]})");
    const SportBlock::Section& s = *section.as<SportBlock::Section>();
    EXPECT_EQ(s.part, WorkoutPart::course);
    ASSERT_EQ(s.body.size(), 2);
    EXPECT_EQ(s.body[1].as<SportBlock::Note>()->text, u"b"_s);
    // An unknown part does not cost the section; it only loses the part.
    EXPECT_EQ(block(R"({"kind":"section","title":"t","part":"weather","body":[]})").as<SportBlock::Section>()->part,
              std::nullopt);
    // A series of an unknown kind deep inside is dropped by its own list, not by the section's.
    const std::string deep =
        std::string(R"({"kind":"section","title":"t","body":[{"kind":"chart","chart":)") + sportChart + R"(}]})";
    EXPECT_EQ(block(deep.c_str()).as<SportBlock::Section>()->body.size(), 1);
    // The kind is known but its chart is missing, so the error passes through the section instead
    // of shortening its body.
    EXPECT_THROW(block(R"({"kind":"section","title":"t","body":[{"kind":"chart"}]})"), DecodingError);
}

TEST(SportBlockTest, ChoiceResolvesItsVariant)
{
    // The km variant holds two entries, one of an unknown kind, so one remains: variants follow
    // the same rule as other block lists.
    const SportBlock choiceBlock = block(R"({"kind":"choice","id":"split","label":"Abschnitt","initial":"km",
        "options":[{"id":"km","label":"km"},{"id":"mi","label":"mi"}],
        "variants":{"km":[{"kind":"line","text":"km"},{"kind":"hologram"}],"mi":[{"kind":"line","text":"mi"}]}})");
    // A copy, since initial is changed further down.
    SportChoice choice = *choiceBlock.as<SportChoice>();
    ASSERT_EQ(choice.variants.value(u"km"_s).size(), 1);
    EXPECT_EQ(choice.blocks(u"mi"_s)[0].as<SportBlock::Line>()->text, u"mi"_s);
    // An id without a variant falls back to the initial one, "km", and so does no id at all.
    EXPECT_EQ(choice.blocks(u"yd"_s)[0].as<SportBlock::Line>()->text, u"km"_s);
    EXPECT_EQ(choice.blocks(std::nullopt)[0].as<SportBlock::Line>()->text, u"km"_s);
    // With neither the wanted nor the initial variant present, the result is an empty list and not
    // an error.
    choice.initial = u"gone"_s;
    EXPECT_TRUE(choice.blocks(u"yd"_s).isEmpty());
}

TEST(SportFocusViewTest, BlocksFallBackToAllSports)
{
    const SportFocusView sport = SportFocusView::decode(json(R"({"tabsLabel":"Sport",
        "tabs":[{"id":"all","label":"Alle"},{"id":"run","label":"Laufen"}],
        "all":[{"kind":"hologram"},{"kind":"line","text":"alle"}],"sports":{"run":[{"kind":"line","text":"lauf"}]}})"));
    ASSERT_EQ(sport.all.size(), 1);
    EXPECT_EQ(sport.blocks(u"run"_s)[0].as<SportBlock::Line>()->text, u"lauf"_s);
    // "all" is a tab but has no entry under sports, so it reaches the common list by the same
    // fallback as the unknown "swim".
    EXPECT_EQ(sport.blocks(u"all"_s), sport.all);
    EXPECT_EQ(sport.blocks(u"swim"_s), sport.all);
    // The sports map is required even if no sport has blocks of its own, and a broken known block
    // inside it refuses the whole view.
    EXPECT_THROW(SportFocusView::decode(json(R"({"tabsLabel":"S","tabs":[],"all":[]})")), DecodingError);
    EXPECT_THROW(
        SportFocusView::decode(json(R"({"tabsLabel":"S","tabs":[],"all":[],"sports":{"run":[{"kind":"line"}]}})")),
        DecodingError);
}
