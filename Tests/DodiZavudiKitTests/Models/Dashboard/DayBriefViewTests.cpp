/*
 * Checks the decoding of a day's brief with its night and workout details, the texts and keys
 * derived from workouts, and the folding state of the day's parts. The helpers build the JSON from
 * the inside out: a night or series goes into a workout or section, and the sections go into a
 * brief. Broken input is made by altering one place in these valid texts. The fold tests need no
 * JSON and depend on the order of their calls.
 */
#include "DodiZavudiKit/Dashboard/DayPartFold.h"
#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Its scrub entry has a clock and nothing else, which shows that the readings beside it may be
// missing.
const QString nightAnswer =
    uR"({"layers":[],"stages":[{"left":0,"width":0.5,"color":"#123"}],"lines":[{"id":"hr","color":"c",)"
    uR"("max":"80","min":"40","points":[{"x":1,"y":0}]}],"areaTop":{"one":0.2,"two":0.1},)"
    uR"("scrub":[{"clock":"01:00"}],"names":{"hr":"Puls","hrv":"HRV","stage":"Phase"},"legend":[]})"_s;

// Extra members go in before the closing brace and must start with a comma, as in briefSection.
QString workout(const QString& extra = QString())
{
    return uR"({"start":"2025-03-01T07:00","title":"Lauf","line":"5 km"%1})"_s.arg(extra);
}

QString brief(const QString& section)
{
    return uR"({"day":"2025-03-01","title":"Sa","summary":"s","closeLabel":"x","disclaimer":"d","sections":[%1]})"_s
        .arg(section);
}

QString briefSection(const QString& extra)
{
    return uR"({"id":"sleep","title":"Schlaf","facts":[{"label":"Dauer","value":"7 h"}],"tips":[]%1})"_s.arg(extra);
}

DayBriefView decode(const QString& json) { return DayBriefView::decode(JSONValue::parse(json.toUtf8())); }

// Holds a null among the values and a legend entry of the unknown kind "dots", both of which must
// be survivable.
const QString seriesAnswer =
    uR"({"title":"Verlauf","lines":[{"key":"hr","name":"Puls","color":"c","values":[1,null,3],)"
    uR"("connectNulls":false}],"points":[],"xTicks":[],"legend":[{"name":"a","color":"c","kind":"area"},)"
    uR"({"name":"b","color":"c","kind":"dots"}]})"_s;

} // namespace

TEST(DayBriefViewTest, DecodesSectionsWithDetails)
{
    // The first section carries all the details, the second has workouts set to null, so one
    // answer covers both forms.
    const DayBriefView view = decode(brief(briefSection(u",\"night\":"_s + nightAnswer + u",\"workouts\":["_s +
                                                        workout(u",\"series\":"_s + seriesAnswer) + u"]"_s) +
                                           u","_s + briefSection(u",\"workouts\":null"_s)));
    ASSERT_EQ(view.sections.size(), 2);
    EXPECT_EQ(view.sections[0].night->lines[0].points[0].x, 1.0);
    EXPECT_EQ(view.sections[0].night->scrub[0].hr, std::nullopt);
    const WorkoutSeriesView& chart = *view.sections[0].workouts[0].series;
    // Two legend entries go in and the one of unknown kind is left out.
    EXPECT_EQ(chart.legend.size(), 1);
    // The null stays as an empty place, so the later values keep their positions in the series.
    EXPECT_EQ(chart.lines[0].values, (QList<std::optional<double>>{1.0, std::nullopt, 3.0}));
    // A null list of workouts reads as an empty one.
    EXPECT_TRUE(view.sections[1].workouts.isEmpty());
    EXPECT_TRUE(view.hasWorkout());
    EXPECT_FALSE(decode(brief(briefSection({}))).hasWorkout());
}

// A break deep inside a night or a workout refuses the whole brief, not just the section it
// belongs to.
TEST(DayBriefViewTest, RefusesBrokenDetails)
{
    // The shared texts are const and replace changes a string in place, so each row works on its
    // own copy. The numeric trend is refused here, whereas an unknown word as trend is accepted in
    // the test below.
    const QString broken[] = {
        brief(briefSection({})).replace(u"\"tips\":[]"_s, u"\"x\":1"_s),
        brief(briefSection(u",\"night\":"_s + QString(nightAnswer).replace(u"\"two\":0.1"_s, u"\"three\":1"_s))),
        brief(
            briefSection(u",\"night\":"_s + QString(nightAnswer).replace(u"\"width\":0.5"_s, u"\"width\":\"0.5\""_s))),
        brief(briefSection(
            u",\"workouts\":["_s +
            workout(u",\"series\":"_s + QString(seriesAnswer).replace(u",\"connectNulls\":false"_s, u""_s)) + u"]"_s)),
        brief(briefSection(u",\"workouts\":["_s + workout(uR"(,"analysis":[{"kind":"note"},{"kind":"poster"}])"_s) +
                           u"]"_s)),
        brief(briefSection(
            u",\"workouts\":["_s +
            workout(uR"(,"head":{"meta":"m","hero":[{"label":"l","value":"v","trend":1}],"minor":[],"badges":[]})"_s) +
            u"]"_s)),
        brief(briefSection(u",\"workouts\":["_s +
                           workout(uR"(,"partTitles":{"context":"a","course":"b","parts":"c"})"_s) + u"]"_s)),
        uR"({"day":"d","title":"t","summary":"s","closeLabel":"c","disclaimer":"d"})"_s,
    };
    for (const QString& json : broken)
        EXPECT_THROW(decode(json), DecodingError) << json.toStdString();
}

// An unknown trend or icon is only left empty; the hero value and the badge around it remain, and
// the badge still has its text.
TEST(DayBriefViewTest, WorkoutHeadReadsLeniently)
{
    const WorkoutSummaryView w = WorkoutSummaryView::decode(JSONValue::parse(
        workout(
            uR"(,"analysis":null,"head":{"meta":"m","hero":[{"label":"l","value":"v","trend":"sideways"}],"minor":[],)"
            uR"("badges":[{"icon":"star","strong":"PR","rest":"5 km"}]})"_s)
            .toUtf8()));
    EXPECT_EQ(w.analysis, std::nullopt);
    EXPECT_EQ(w.head->hero[0].trend, std::nullopt);
    EXPECT_EQ(w.head->badges[0].icon, std::nullopt);
    EXPECT_EQ(w.head->badges[0].text(), u"PR 5 km"_s);
}

TEST(WorkoutSummaryViewTest, KeysStayUnique)
{
    // Only the start is set, since the keys are built from it.
    const auto keys = [](const QStringList& starts) {
        QList<WorkoutSummaryView> workouts;
        for (const QString& start : starts)
            workouts.append(WorkoutSummaryView{.start = start});
        return WorkoutSummaryView::keys(workouts);
    };
    // The first use of a start keeps it bare and later ones count up from 2 for each start
    // separately, so the second B gets B#2 although three keys for A exist.
    EXPECT_EQ(keys({"A", "B", "A", "A", "B"}), (QList<QString>{"A", "B", "A#2", "A#3", "B#2"}));
    EXPECT_TRUE(keys({}).isEmpty());
    // A start that already ends in a suffix must not take a key given before.
    const QList<QString> collision = keys({"A", "A", "A#2"});
    // A set drops duplicates, so a size of 3 proves three different keys. How the third one is
    // spelled is left open.
    EXPECT_EQ(QSet<QString>(collision.begin(), collision.end()).size(), 3);
    // The earlier workouts keep their usual keys; the late "A#2" is the one that has to give way.
    EXPECT_EQ(collision.mid(0, 2), (QList<QString>{"A", "A#2"}));
}

// An absent part and an empty one are treated alike, so no stray space stands before or after the
// other part.
TEST(WorkoutSummaryViewTest, BadgeTextAndDecouplingBand)
{
    using Badge = WorkoutHeadView::Badge;
    EXPECT_EQ((Badge{std::nullopt, u"PR"_s, u"5 km"_s}.text()), u"PR 5 km"_s);
    EXPECT_EQ((Badge{std::nullopt, std::nullopt, u"5 km"_s}.text()), u"5 km"_s);
    EXPECT_EQ((Badge{std::nullopt, u""_s, u"5 km"_s}.text()), u"5 km"_s);
    EXPECT_EQ((Badge{std::nullopt, u"PR"_s, u""_s}.text()), u"PR"_s);
    EXPECT_EQ((Badge{std::nullopt, u""_s, u""_s}.text()), u""_s);
    WorkoutSeriesView chart;
    // A start below 0 is raised to 0, a start of 1.0 leaves no band, and neither does an absent
    // one.
    for (const auto& [from, start] : {std::pair<std::optional<double>, std::optional<double>>{-0.2, 0.0},
                                      {0.4, 0.4},
                                      {1.0, std::nullopt},
                                      {std::nullopt, std::nullopt}}) {
        chart.decouplingFrom = from;
        EXPECT_EQ(chart.decouplingStart(), start);
    }
}

// The steps build on each other: each open is judged by the key and the unfolding that the calls
// before it left behind.
TEST(DayPartFoldTest, KeepsUnfoldingForTheSameDayAndTopic)
{
    DayPartFold fold;
    fold.open(u"2025-03-01"_s, ChartTopic::workout);
    EXPECT_EQ(fold.key, u"2025-03-01|workout"_s);
    // The argument can switch folding off altogether: with false nothing is folded, even in a
    // fresh state.
    EXPECT_TRUE(fold.isFolded(true));
    EXPECT_FALSE(fold.isFolded(false));
    fold.toggle();
    EXPECT_FALSE(fold.isFolded(true));
    // Unfolding changes isFolded but not appliesFold, so the two must not be used for one another.
    EXPECT_TRUE(fold.appliesFold(true));
    // Opening the same key again keeps what was unfolded; another day, as below, folds it again.
    fold.open(u"2025-03-01"_s, ChartTopic::workout);
    EXPECT_TRUE(fold.expanded);
    fold.open(u"2025-03-02"_s, ChartTopic::workout);
    EXPECT_FALSE(fold.expanded);
    // Without a topic the part after the bar stays empty, so this key differs from the same day's
    // workout key.
    fold.open(u"2025-03-02"_s, std::nullopt);
    EXPECT_EQ(fold.key, u"2025-03-02|"_s);
    EXPECT_FALSE(fold.workoutTopic);
    fold.reset();
    EXPECT_EQ(fold, DayPartFold());
}
