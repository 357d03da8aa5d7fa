/*
 * Checks which dashboard answers the model accepts, what it drops or replaces by a default, and
 * the texts and orderings it derives. The TEST_P cases decode JSON through the fixture class, once
 * for each source that BothSources supplies, while the plain TEST cases build their values by
 * hand. Most answers start from a valid fixture in which one piece of text is added or replaced,
 * so that this piece decides the outcome. Such a replacement does nothing if the fixture's text no
 * longer matches it.
 */
#include "BothSources.h"
#include "DashboardFixtures.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

// Gives the tests a decoder that works on QString literals; the base class supplies decoded, which
// depends on the source the test runs with.
class DashboardViewDecodeTest : public BothSources::BothSourcesTest {
protected:
    DashboardView decodeView(const QString& json) const { return decoded<DashboardView>(json.toUtf8()); }

    // Only a DecodingError counts as a refusal. Another exception leaves the function and fails
    // the test, so it cannot pass for an expected refusal.
    bool decodes(const QString& json) const
    {
        try {
            decodeView(json);
            return true;
        } catch (const DecodingError&) {
            return false;
        }
    }
};

// The %1 takes further members and each must start with a comma. Callers without extras still call
// arg with an empty text, or the marker would stay in the JSON.
const QString kpiAnswer = uR"({"id":"k","label":"Schlaf","value":"7 h","group":"sleep"%1})"_s;

} // namespace

// The line runs between a wrong kind and an unknown word: a KPI group "mood" is read, but the
// group 3 refuses the whole answer. A null banner counts as absent, while a banner with a member
// missing is refused.
TEST_P(DashboardViewDecodeTest, RefusesValuesOfTheWrongKind)
{
    struct Case {
        const char* name;
        QString json;
        bool accepted;
    };
    // The row with a fraction asks the fixture for 0 days first, so that the text "days":0 is
    // there to be replaced by 3.5.
    const Case cases[] = {
        {"plain answer", answer(), true},
        {"days with a fraction", answer({}, {}, 0).replace(u"\"days\":0,\"ranges\""_s, u"\"days\":3.5,\"ranges\""_s),
         false},
        {"number for a flag", answer().replace(u"\"demo\":false"_s, u"\"demo\":1"_s), false},
        {"null banner as absent", answer({}, u",\"sourceGap\":null"_s), true},
        {"banner missing a member", answer({}, uR"(,"demoBanner":{"text":"Demo"})"_s), false},
        {"kpi with unknown group",
         answer().replace(u"\"kpis\":[]"_s,
                          u"\"kpis\":["_s + kpiAnswer.arg(u""_s).replace(u"sleep"_s, u"mood"_s) + u"]"_s),
         true},
        {"kpi with numeric group",
         answer().replace(u"\"kpis\":[]"_s,
                          u"\"kpis\":["_s + kpiAnswer.arg(u""_s).replace(u"\"sleep\""_s, u"3"_s) + u"]"_s),
         false},
        {"kpi with numeric trend",
         answer().replace(u"\"kpis\":[]"_s, u"\"kpis\":["_s + kpiAnswer.arg(u",\"trend\":1"_s) + u"]"_s), false},
        {"section id a number", answer(u"{\"id\":4}"_s), false},
        {"known section without members", answer(u"{\"id\":\"sleep\"}"_s), false},
        {"sort value a flag",
         answer(dayTableSection(
             uR"({"day":"d","label":"l","workoutsShort":"","cells":[{"key":"steps","text":"1","sort":true}]})"_s)),
         false},
        {"column without sortable",
         answer(uR"({"id":"dayTable","title":"t","subtitle":"s","columns":[{"key":"a","label":"A"}],"rows":[]})"_s),
         false},
        {"widget layout page not an object", answer({}, uR"(,"widgetLayout":{"version":1,"pages":{"p":3}})"_s), false},
    };
    // The name in the message tells which row failed, and EXPECT lets the remaining rows run.
    for (const Case& c : cases)
        EXPECT_EQ(decodes(c.json), c.accepted) << c.name;
}

TEST_P(DashboardViewDecodeTest, LeavesOutSectionsOfUnknownIdsAndKeepsTheOrder)
{
    // Four sections go in and three come out: "mood" is dropped without an error, although its
    // other member is unknown too.
    const DashboardView view = decodeView(
        answer(chartSection(u"body"_s) + uR"(,{"id":"mood","whatever":1},{"id":"emptyCharts","text":"Leer"},)"_s +
               chartSection(u"workoutChart"_s)));
    EXPECT_EQ(view.sectionIds(), (QStringList{u"body"_s, u"emptyCharts"_s, u"workoutChart"_s}));
    EXPECT_EQ(view.sections[2].sectionID(), DashboardSectionID::workoutChart);
    // "emptyCharts" is kept as a section but has no DashboardSectionID, so its place in the list
    // shows only through sectionIds.
    EXPECT_EQ(view.sections[1].sectionID(), std::nullopt);
    EXPECT_TRUE(decodeView(answer(uR"({"id":"mood"})"_s)).sections.isEmpty());
}

TEST_P(DashboardViewDecodeTest, ReadsKPIsLeniently)
{
    // The fixture's own group is cut out together with its comma, because the extra members bring
    // a second one. Without the cut the key would appear twice.
    const DashboardView view = decodeView(answer().replace(
        u"\"kpis\":[]"_s,
        u"\"kpis\":["_s +
            kpiAnswer.arg(uR"(,"trend":"sideways","group":"mood","targetSection":"mood","trendLabel":"+3")"_s)
                .replace(u"\"group\":\"sleep\","_s, u""_s) +
            u"]"_s));
    ASSERT_EQ(view.kpis.size(), 1);
    const DashboardKPI& k = view.kpis[0];
    // Unknown words do not refuse the KPI: trend and target become absent and the group falls back
    // to vitals. With no symbol given, the trend text is the label alone.
    EXPECT_EQ(k.trend, std::nullopt);
    EXPECT_EQ(k.group, KPIGroup::vitals);
    EXPECT_EQ(k.targetSection, std::nullopt);
    EXPECT_EQ(k.trendText(), u"+3"_s);
}

// The label decides whether there is a trend text at all: absent or empty, it gives none, even
// with a symbol. An absent symbol leaves the label alone.
TEST(DashboardViewTest, KPITextsJoinTrendSymbolAndLabel)
{
    struct Case {
        std::optional<QString> symbol;
        std::optional<QString> label;
        std::optional<QString> trendText;
        QString copyText;
    };
    // An empty symbol differs from an absent one: it is still joined with a space, which gives "
    // +3" and two spaces after the dot in the copied text.
    const Case cases[] = {
        {u"↑"_s, std::nullopt, std::nullopt, u"Schlaf: 7 h"_s},  {u"↑"_s, u""_s, std::nullopt, u"Schlaf: 7 h"_s},
        {std::nullopt, u"+3"_s, u"+3"_s, u"Schlaf: 7 h · +3"_s}, {u""_s, u"+3"_s, u" +3"_s, u"Schlaf: 7 h ·  +3"_s},
        {u"↑"_s, u"+3"_s, u"↑ +3"_s, u"Schlaf: 7 h · ↑ +3"_s},
    };
    for (const Case& c : cases) {
        DashboardKPI k;
        k.label = u"Schlaf"_s;
        k.value = u"7 h"_s;
        k.trendSymbol = c.symbol;
        k.trendLabel = c.label;
        EXPECT_EQ(k.trendText(), c.trendText);
        EXPECT_EQ(k.copyText(), c.copyText);
    }
}

// Numbers compare by value and stand before every text here, so 3 comes before 12, and the text
// "2" is not equal to the number 2.
TEST(DashboardViewTest, SortValuesOrderNumbersBeforeTexts)
{
    const DayTableSortValue three(3.0), twelve(12.0), two(2.0), twoPointZero(2.0);
    const DayTableSortValue a(u"a"_s), b(u"b"_s), textTwo(u"2"_s);
    EXPECT_LT(three, twelve);
    EXPECT_LT(twelve, a);
    EXPECT_FALSE(a < twelve);
    EXPECT_GT(b, a);
    EXPECT_EQ(two, twoPointZero);
    EXPECT_NE(textTwo, two);
    // An e with a combining accent and the single character é are the same text to a reader, so
    // they must compare equal although the first takes two UTF-16 units and the second one.
    EXPECT_EQ(DayTableSortValue(u"e\u0301"_s), DayTableSortValue(u"\u00e9"_s));
    // Code points, not UTF-16 units: U+1F600 comes after U+FF5E.
    EXPECT_LT(DayTableSortValue(u"\uff5e"_s), DayTableSortValue(u"\U0001F600"_s));
}

TEST_P(DashboardViewDecodeTest, DayTableRowTexts)
{
    // The first row holds two cells with the key "steps" and the second row has nothing to say
    // beyond a dash, which covers the two special cases of the label below.
    const DashboardView view = decodeView(answer(dayTableSection(
        uR"({"day":"2025-03-01","label":"Sa","workoutsShort":"Lauf","workoutsFull":"Lauf 5 km",)"
        uR"("cells":[{"key":"day","text":"Sa","sort":"2025-03-01"},{"key":"steps","text":"9000","sort":9000},)"
        uR"({"key":"steps","text":"ignored","sort":1}]},)"
        uR"({"day":"2025-03-02","label":"So","workoutsShort":"","cells":[{"key":"day","text":"","sort":"x"},)"
        uR"({"key":"steps","text":"–"}]})"_s)));
    const DayTableSection& table = *view.sections[0].as<DayTableSection>();
    // The first cell of a key wins, so "ignored" does not appear, and the full workout text is
    // preferred to the short one.
    EXPECT_EQ(table.accessibilityLabel(table.rows[0]), u"Tag: Sa, Schritte: 9000, Training: Lauf 5 km"_s);
    // An empty text and a dash are both left out, and with no workouts either the whole label is
    // empty.
    EXPECT_EQ(table.accessibilityLabel(table.rows[1]), u""_s);
    EXPECT_EQ(table.rows[0].workoutsTip(false), u"Lauf 5 km"_s);
    EXPECT_EQ(table.rows[1].workoutsTip(true), std::nullopt);
    // With the full text equal to the short one, false gives no tip because it would add nothing,
    // while true still gives the text. A row without workouts has no tip even with true.
    DayTableSection::Row same = table.rows[0];
    same.workoutsFull = same.workoutsShort;
    EXPECT_EQ(same.workoutsTip(false), std::nullopt);
    EXPECT_EQ(same.workoutsTip(true), u"Lauf"_s);
}

TEST_P(DashboardViewDecodeTest, ChartTabFallsBackToDefaultThenFirst)
{
    // The chart is copied out because the decoded view is a temporary that ends with this
    // statement; the copy can then be changed below.
    ChartView chart = decodeView(answer(chartSection(u"sleep"_s))).sections[0].as<ChartSection>()->chart;
    EXPECT_EQ(chart.tab(u"b"_s)->id, u"b"_s);
    EXPECT_EQ(chart.tab(u"gone"_s)->id, u"a"_s);
    // With neither the wanted tab nor the default one in the list, the first tab is taken.
    chart.defaultTab = u"gone"_s;
    EXPECT_EQ(chart.tab(std::nullopt)->id, u"a"_s);
    // An empty list is the one case here without a tab, whatever id is asked for.
    chart.tabs.clear();
    EXPECT_EQ(chart.tab(u"a"_s), std::nullopt);
}

// Supplies the sources as parameters; without it gtest would have nothing to run the TEST_P cases
// with.
INSTANTIATE_TEST_SUITE_P(BothSources, DashboardViewDecodeTest, BothSources::bothSources, BothSources::sourceName);
