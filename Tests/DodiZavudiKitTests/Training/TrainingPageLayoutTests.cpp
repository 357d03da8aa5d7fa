/*
 * Checks the pure decisions behind the training pages: which parts the home shows and in what
 * order, the tabs for sports and the heat map, and the labels of an open workout. Views are
 * decoded from the fixtures' JSON and some are then emptied in places to reach states the fixtures
 * do not build. Text lookups are passed in as functions, so the tests can see which key was asked
 * for.
 */
#include "DodiZavudiKit/Training/TrainingPageLayout.h"

#include "Training/TrainingFixtures.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Part = TrainingHomePart;

namespace {

// `extra` is pasted directly behind the last member of the JSON object, so a non-empty value must
// begin with a comma.
TrainingHomeView home(const QStringList& starts, const QString& extra = QString(), const QStringList& tabs = {})
{
    return TrainingHomeView::decode(TrainingFixtures::parsed(TrainingFixtures::home(starts, extra, tabs)));
}

// Stands in for the text lookup and wraps the key in angle brackets, so an expected title shows
// that it came from a lookup and not from the raw id.
QString echo(const QString& key) { return u"<"_s + key + u">"_s; }

} // namespace

// Each optional part follows its own data, while the empty part takes the place of everything
// below the form strip.
TEST(TrainingPageLayoutTest, HomeParts)
{
    const QString training = uR"(,"training":{"title":"Form","spoken":"s","chips":[]})"_s;
    const QString all = uR"(,"all":{"kpis":[],"typeBars":[],"blocks":[]})"_s;
    // The list still has an entry here, but a missing latest workout is enough for the empty part.
    // The next case is the reverse: latest is set and the list is empty.
    TrainingHomeView noLatest = home({u"a"_s}, training);
    noLatest.latest.reset();
    EXPECT_EQ(TrainingPageLayout::homeParts(noLatest), (QList<Part>{Part::formStrip, Part::empty}));
    TrainingHomeView emptyList = home({u"a"_s});
    emptyList.list.clear();
    EXPECT_EQ(TrainingPageLayout::homeParts(emptyList), QList<Part>{Part::empty});
    // Clearing the weeks of minutes removes the calendar although the count tab still has its
    // week.
    TrainingHomeView noWeeks = home({u"a"_s});
    noWeeks.heatmap.tabs[u"minutes"_s].weeks.clear();
    EXPECT_EQ(TrainingPageLayout::homeParts(noWeeks), (QList<Part>{Part::latest, Part::list}));
    EXPECT_EQ(
        TrainingPageLayout::homeParts(home({u"a"_s}, training + all, {u"running"_s})),
        (QList<Part>{Part::formStrip, Part::latest, Part::sportTabs, Part::list, Part::timeBySport, Part::calendar}));
}

// Without sports there is no tab row at all, not even the one for all. With sports, the all tab
// comes first and leads to the home; a workout selects the tab of its sport, or all when its level
// carries none.
TEST(TrainingPageLayoutTest, SportTabsAndTargets)
{
    // Walking has a key with a Tab suffix of its own; walkingPole shows that the match is on the
    // whole name and not on a prefix.
    EXPECT_EQ(TrainingPageLayout::sportLabelKey(u"walking"_s), u"health.sport.walkingTab"_s);
    EXPECT_EQ(TrainingPageLayout::sportLabelKey(u"walkingPole"_s), u"health.sport.walkingPole"_s);
    EXPECT_TRUE(TrainingPageLayout::sportTabs({}, u"All"_s, echo).isEmpty());
    EXPECT_EQ(TrainingPageLayout::sportTabs({u"running"_s}, u"All"_s, echo),
              (QList<TrainingSportTab>{{u"all"_s, u"All"_s}, {u"running"_s, u"<health.sport.running>"_s}}));
    EXPECT_EQ(TrainingPageLayout::target(u"all"_s), TrainingLevel::home());
    EXPECT_EQ(TrainingPageLayout::target(u"cycling"_s), TrainingLevel::sportPage(u"cycling"_s));
    EXPECT_EQ(TrainingPageLayout::selectedTab(TrainingLevel::sportPage(u"cycling"_s)), u"cycling"_s);
    EXPECT_EQ(TrainingPageLayout::selectedTab(TrainingLevel::workout(u"s"_s, u"cycling"_s)), u"cycling"_s);
    EXPECT_EQ(TrainingPageLayout::selectedTab(TrainingLevel::workout(u"s"_s)), u"all"_s);
    EXPECT_EQ(TrainingPageLayout::selectedTab(TrainingLevel::home()), u"all"_s);
}

// The switch needs both minutes and count, and lists them in that order even when the answer has
// them reversed. A second tab of another name does not make up for a missing one.
TEST(TrainingPageLayoutTest, HeatmapTabs)
{
    const auto heatmap = [](const QStringList& tabs) {
        return HeatmapView::decode(TrainingFixtures::parsed(TrainingFixtures::heatmap(tabs)));
    };
    const QList<TrainingSportTab> both{{u"minutes"_s, u"<health.chart.minutes>"_s},
                                       {u"count"_s, u"<health.chart.count>"_s}};
    EXPECT_EQ(TrainingPageLayout::heatmapTabs(heatmap({u"count"_s, u"minutes"_s}), echo), both);
    EXPECT_TRUE(TrainingPageLayout::heatmapTabs(heatmap({u"minutes"_s}), echo).isEmpty());
    EXPECT_TRUE(TrainingPageLayout::heatmapTabs(heatmap({u"count"_s, u"all"_s}), echo).isEmpty());
    // A chosen tab the heat map lacks falls back to minutes. With no choice the result is minutes
    // too, even if the heat map has count alone.
    EXPECT_EQ(TrainingPageLayout::heatmapTabID(u"count"_s, heatmap({u"minutes"_s})), u"minutes"_s);
    EXPECT_EQ(TrainingPageLayout::heatmapTabID(u"count"_s, heatmap({u"count"_s})), u"count"_s);
    EXPECT_EQ(TrainingPageLayout::heatmapTabID(std::nullopt, heatmap({u"count"_s})), u"minutes"_s);
}

// The label is the date of the entry with that start, searched through the lists in turn: c is
// found in the second one. The given title is used when no list has the start, and without a title
// there is no label.
TEST(TrainingPageLayoutTest, WorkoutLabelAndPosition)
{
    const QList<WorkoutListEntry> sport = home({u"a"_s}).list;
    const QList<WorkoutListEntry> all = home({u"b"_s, u"c"_s}).list;
    EXPECT_EQ(TrainingPageLayout::workoutLabel(u"c"_s, {sport, all}, u"Title"_s), u"Date c"_s);
    EXPECT_EQ(TrainingPageLayout::workoutLabel(u"x"_s, {sport, all}, u"Title"_s), u"Title"_s);
    EXPECT_EQ(TrainingPageLayout::workoutLabel(u"x"_s, {sport, all}, std::nullopt), std::nullopt);

    // Records the key and values of the last lookup, since the returned text is the same for each
    // call.
    QString usedKey;
    QHash<QString, QString> usedValues;
    const auto text = [&](const QString& key, const QHash<QString, QString>& values) {
        usedKey = key;
        usedValues = values;
        return u"text"_s;
    };
    // The flag in the position picks the key that tells of more entries than the list holds. The
    // numbers are passed as strings: 3 becomes n and 50 becomes total.
    EXPECT_EQ(TrainingPageLayout::positionText(TrainingListPosition{3, 50, true}, text), u"text"_s);
    EXPECT_EQ(usedKey, u"macos.training.positionMore"_s);
    EXPECT_EQ(usedValues, (QHash<QString, QString>{{u"n"_s, u"3"_s}, {u"total"_s, u"50"_s}}));
    TrainingPageLayout::positionText(TrainingListPosition{1, 2, false}, text);
    EXPECT_EQ(usedKey, u"macos.training.position"_s);
    EXPECT_EQ(TrainingPageLayout::positionText(std::nullopt, text), std::nullopt);
}
