/*
 * Checks how a phone picks and cuts workout data: list entries by sport, the key figures for a
 * sport, and a summary split into a heading and tiles. The figures come from a tree of blocks in
 * which sections can hold further sections. The summary arrives as finished lines, so the heading
 * and tiles are cut from text at the separator " · ".
 */
#include "DodiZavudiKit/Layout/PhoneWorkouts.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Only the start and the sport vary; the start serves as the entry's id in the comparisons.
WorkoutListEntry entry(const QString& start, std::optional<QString> sport)
{
    return {start, u"d"_s, u"t"_s, u"a"_s, std::move(sport)};
}

SportBlock kpis(const QString& label) { return SportBlock{SportBlock::Kpis{{{label, u"1"_s}}, std::nullopt}}; }

// Takes blocks as its body, so calls can be nested to build a tree of any depth.
SportBlock section(QList<SportBlock> body)
{
    return SportBlock{SportBlock::Section{u"s"_s, std::nullopt, std::move(body), std::nullopt}};
}

SportBlock line() { return SportBlock{SportBlock::Line{u"text"_s}}; }

WorkoutSummaryView workout(const QString& title, const QString& lineText, std::optional<QString> sportLine)
{
    WorkoutSummaryView w;
    w.title = title;
    w.line = lineText;
    w.sportLine = std::move(sportLine);
    return w;
}

} // namespace

// The key for all sports is an argument, not fixed in the filter. Passing it and passing no sport
// have the same effect. Entry 2 has no sport, so it appears only in the full list.
TEST(PhoneWorkoutsTest, EntriesOfOneSportOrAll)
{
    WorkoutExploreView explore;
    explore.list = {entry(u"1"_s, u"run"_s), entry(u"2"_s, std::nullopt), entry(u"3"_s, u"ride"_s),
                    entry(u"4"_s, u"run"_s)};
    const auto starts = [&](const std::optional<QString>& sport) {
        QList<QString> result;
        for (const WorkoutListEntry& e : PhoneWorkouts::entries(explore, sport, u"all"_s))
            result.append(e.start);
        return result;
    };
    EXPECT_EQ(starts(u"run"_s), (QList<QString>{u"1"_s, u"4"_s}));
    EXPECT_EQ(starts(u"all"_s), (QList<QString>{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(starts(std::nullopt), (QList<QString>{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_TRUE(starts(u"swim"_s).isEmpty());
}

// A section is searched to its end before the block after it, so deep wins over later although it
// lies two levels down. A section without figures doesn't stop the search.
TEST(PhoneWorkoutsTest, TheFirstFiguresBlockIsFoundDepthFirst)
{
    SportFocusView focus;
    focus.all = {kpis(u"all"_s)};
    focus.sports = {
        {u"nested"_s, {line(), section({line(), section({kpis(u"deep"_s)})}), kpis(u"later"_s)}},
        {u"empty section"_s, {section({line()}), kpis(u"after"_s)}},
        {u"none"_s, {line(), section({})}},
    };
    const auto label = [&](const QString& sport) -> std::optional<QString> {
        const std::optional<QList<SportBlock::Kpi>> found = PhoneWorkouts::kpis(focus, sport);
        // An empty result must be caught before first is called.
        if (!found)
            return std::nullopt;
        return found->first().label;
    };
    EXPECT_EQ(label(u"nested"_s), u"deep"_s);
    EXPECT_EQ(label(u"empty section"_s), u"after"_s);
    EXPECT_EQ(label(u"none"_s), std::nullopt);
    EXPECT_EQ(label(u"unknown"_s), std::nullopt) << "the page of all sports does not stand in";
}

// The heading is cut at the first separator only, so the date and time stay together. The spaces
// belong to the separator: Lauf·Sa is not split.
TEST(PhoneWorkoutsTest, HeadingAndTilesSplitTheCoresLines)
{
    using Heading = PhoneWorkouts::Heading;
    EXPECT_EQ(PhoneWorkouts::phoneHeading(workout(u"Lauf · Sa 1. März · 07:00"_s, {}, {})),
              (Heading{u"Lauf"_s, u"Sa 1. März · 07:00"_s}));
    EXPECT_EQ(PhoneWorkouts::phoneHeading(workout(u"Lauf"_s, {}, {})), (Heading{u"Lauf"_s, std::nullopt}));
    EXPECT_EQ(PhoneWorkouts::phoneHeading(workout(u"Lauf·Sa"_s, {}, {})), (Heading{u"Lauf·Sa"_s, std::nullopt}));

    EXPECT_EQ(PhoneWorkouts::phoneTiles(workout({}, u"5.2 km ·  · 32 min"_s, std::nullopt)),
              (QList<QString>{u"5.2 km"_s, u"32 min"_s}));
    // Tiles of the sport line follow those of the main line. Each piece is trimmed and blank ones
    // are dropped, but a line break inside a piece stays.
    EXPECT_EQ(PhoneWorkouts::phoneTiles(workout({}, u"\t5.2 km · 32 min"_s, u"148 bpm ·  \t · 2\nRunden"_s)),
              (QList<QString>{u"5.2 km"_s, u"32 min"_s, u"148 bpm"_s, u"2\nRunden"_s}));
    EXPECT_TRUE(PhoneWorkouts::phoneTiles(workout({}, {}, std::nullopt)).isEmpty());
}
