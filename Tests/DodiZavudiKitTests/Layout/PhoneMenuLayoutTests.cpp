/*
 * Checks three small rules for fitting choices and tables onto a phone: which period a menu marks,
 * which segments stay in view, and which rows and columns remain. They share no state, and each
 * takes its list and its limit as arguments. Limits that are negative or too large are ordinary
 * input here, not errors.
 */
#include "DodiZavudiKit/Layout/PeriodMenuModel.h"
#include "DodiZavudiKit/Layout/PhoneDayRows.h"
#include "DodiZavudiKit/Layout/PhoneSegments.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

// The flag is set on 7 days while 30 are shown, so reading the flag would mark the wrong entry.
// When no entry has the shown days, the title falls back to the given text.
TEST(PeriodMenuModelTest, TheShownPeriodIsSelectedNotTheAnswersFlag)
{
    const QList<DashboardRange> ranges = {{7, u"7 T"_s, true}, {30, u"30 T"_s, false}, {30, u"Monat"_s, false}};
    const PeriodMenuModel menu(ranges, 30);
    using Entry = PeriodMenuModel::Entry;
    EXPECT_EQ(menu.entries, (QList<Entry>{{7, u"7 T"_s}, {30, u"30 T"_s}, {30, u"Monat"_s}}));
    EXPECT_EQ(menu.selected, (Entry{30, u"30 T"_s})) << "the first entry of those days";
    EXPECT_EQ(menu.title(u"Zeitraum"_s), u"30 T"_s);

    const PeriodMenuModel unmatched(ranges, 90);
    EXPECT_EQ(unmatched.selected, std::nullopt);
    EXPECT_EQ(unmatched.title(u"Zeitraum"_s), u"Zeitraum"_s);
}

// With 3 places and e selected, a and b stay, e takes the third place, and c moves to the front of
// the rest. Items keep their order otherwise. A limit of 0 or less doesn't hide everything: like a
// limit of 5 or more, it shows all items and leaves no rest.
TEST(PhoneSegmentsTest, ASelectionBeyondTheVisibleTakesTheLastPlace)
{
    const QList<QString> items = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    using Split = std::pair<QList<QString>, QList<QString>>;
    const struct {
        std::optional<QString> selected;
        qsizetype visible;
        Split split;
    } cases[] = {
        {u"e"_s, 3, {{u"a"_s, u"b"_s, u"e"_s}, {u"c"_s, u"d"_s}}},
        {u"c"_s, 3, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s}}},
        {u"a"_s, 3, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s}}},
        {std::nullopt, 3, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s}}},
        {u"z"_s, 3, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s}}}, // not among the items
        {u"e"_s, 1, {{u"e"_s}, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}}},
        {u"e"_s, 0, {items, {}}},
        {u"e"_s, -1, {items, {}}},
        {u"e"_s, 5, {items, {}}},
        {u"e"_s, 9, {items, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneSegments::split(items, c.selected, c.visible), c.split)
            << c.selected.value_or(u"-"_s).toStdString() << " " << c.visible;
}

// Rows are taken from the front, so the caller must pass them newest first. Here a limit of 0 or
// less gives an empty list, unlike the split of segments.
TEST(PhoneDayRowsTest, RowsAndColumnsAreCutToWhatFits)
{
    const QList<int> rows = {5, 4, 3};
    EXPECT_EQ(PhoneDayRows::latest(rows, 2), (QList<int>{5, 4}));
    EXPECT_EQ(PhoneDayRows::latest(rows, 7), rows);
    EXPECT_TRUE(PhoneDayRows::latest(rows, -1).isEmpty());

    const QList<QString> keys = {u"day"_s, u"sleep"_s, u"hrv"_s, u"steps"_s};
    EXPECT_EQ(PhoneDayRows::columns(keys, 2), (QList<QString>{u"sleep"_s, u"hrv"_s}))
        << "the day column is not counted";
    EXPECT_EQ(PhoneDayRows::columns(keys, 10), (QList<QString>{u"sleep"_s, u"hrv"_s, u"steps"_s}));
    EXPECT_TRUE(PhoneDayRows::columns(keys, 0).isEmpty());
    EXPECT_TRUE(PhoneDayRows::columns(keys, -3).isEmpty());
    EXPECT_TRUE(PhoneDayRows::columns(std::nullopt, 3).isEmpty());
}
