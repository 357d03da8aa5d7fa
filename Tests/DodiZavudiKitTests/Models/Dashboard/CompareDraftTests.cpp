/*
 * Exercises CompareDraft, the editable state behind the comparison dialog, and IsoDay, which turns
 * day strings into local dates and back. A draft is built from the dialog and an optional current
 * request, then changed by picking a kind or editing a day, and finally read out as a request. The
 * kind and the two days are linked: picking may replace the days, and editing a day changes the
 * kind. The tests follow that path from opening to validation.
 */
#include "DodiZavudiKit/Models/Dashboard/CompareDraft.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Option = DashboardCompare::Dialog::Option;

namespace {

// Both days are optional on their own, so a test can build an option that has only one of them.
Option option(CompareKind kind, bool disabled = false, std::optional<QString> from = {}, std::optional<QString> to = {})
{
    Option made;
    made.kind = kind;
    made.label = rawValue(kind);
    made.disabled = disabled;
    made.fromDay = std::move(from);
    made.toDay = std::move(to);
    return made;
}

DashboardCompare::Dialog dialog(QList<Option> options)
{
    DashboardCompare::Dialog made;
    // The live days differ from those of every option, so an expected value shows which source a
    // day came from.
    made.liveFrom = QStringLiteral("2024-04-01");
    made.liveTo = QStringLiteral("2024-04-14");
    made.options = std::move(options);
    return made;
}

// The dialog as the core usually sends it: previous and last year carry their days, custom none.
QList<Option> usualOptions(bool previousDisabled = false)
{
    return {option(CompareKind::previous, previousDisabled, "2024-03-18", "2024-03-31"),
            option(CompareKind::lastYear, false, "2023-04-01", "2023-04-14"), option(CompareKind::custom)};
}

// Without a current request the draft opens on previous, and only a disabled previous makes it
// fall back to custom; lastYear is passed over even when enabled. Each day is looked up
// separately, first in the current request, then in the option of that kind, then in the live
// days. A current request with only 2024-02-01 therefore ends on the live 2024-04-14, because
// custom offers no days here.
TEST(CompareDraftTest, OpensOnTheCurrentRequestOrTheFirstUsableKind)
{
    struct Case {
        const char* name;
        QList<Option> options;
        std::optional<CompareRequest> current;
        CompareKind kind;
        QString fromDay;
        QString toDay;
    };
    const Case cases[] = {
        {"no comparison: previous with its days", usualOptions(), std::nullopt, CompareKind::previous, "2024-03-18",
         "2024-03-31"},
        {"previous disabled: custom with the live days", usualOptions(true), std::nullopt, CompareKind::custom,
         "2024-04-01", "2024-04-14"},
        {"previous disabled, custom offers days",
         {option(CompareKind::previous, true), option(CompareKind::custom, false, "2024-01-01", "2024-01-31")},
         std::nullopt,
         CompareKind::custom,
         "2024-01-01",
         "2024-01-31"},
        {"no previous option: previous with the live days",
         {option(CompareKind::custom)},
         std::nullopt,
         CompareKind::previous,
         "2024-04-01",
         "2024-04-14"},
        {"current kind without days takes its option's days", usualOptions(),
         CompareRequest{CompareKind::lastYear, std::nullopt, std::nullopt}, CompareKind::lastYear, "2023-04-01",
         "2023-04-14"},
        {"current days win over the option's", usualOptions(),
         CompareRequest{CompareKind::custom, "2024-02-01", "2024-02-10"}, CompareKind::custom, "2024-02-01",
         "2024-02-10"},
        {"current with one day: the other from the live days", usualOptions(),
         CompareRequest{CompareKind::custom, "2024-02-01", std::nullopt}, CompareKind::custom, "2024-02-01",
         "2024-04-14"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const CompareDraft draft(dialog(item.options), item.current);
        EXPECT_EQ(draft.kind, item.kind);
        EXPECT_EQ(draft.fromDay, item.fromDay);
        EXPECT_EQ(draft.toDay, item.toDay);
        // The options are taken over unchanged, disabled ones included, since selection and
        // neighbour search need them.
        EXPECT_EQ(draft.options, item.options);
    }
}

// Days are copied as a pair or not at all. Taking only the from day of custom would give
// 2024-01-01 to 2024-02-10, a range that nobody chose. The kind changes in every case, even when
// it is not offered.
TEST(CompareDraftTest, PickingCopiesDaysOnlyFromAnOptionThatHasBoth)
{
    struct Case {
        const char* name;
        CompareKind picked;
        QString fromDay;
        QString toDay;
    };
    const Case cases[] = {
        {"both days", CompareKind::lastYear, "2023-04-01", "2023-04-14"},
        {"only a from day", CompareKind::custom, "2024-02-01", "2024-02-10"},
        {"no option of that kind", CompareKind::previous, "2024-02-01", "2024-02-10"},
    };
    const DashboardCompare::Dialog offered = dialog({option(CompareKind::lastYear, false, "2023-04-01", "2023-04-14"),
                                                     option(CompareKind::custom, false, "2024-01-01")});
    // These days appear in no option, so finding them after the pick proves that they were left
    // alone.
    const CompareRequest current{CompareKind::custom, "2024-02-01", "2024-02-10"};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // A new draft for each row, because pick changes the one it is called on.
        CompareDraft draft(offered, current);
        draft.pick(item.picked);
        EXPECT_EQ(draft.kind, item.picked);
        EXPECT_EQ(draft.fromDay, item.fromDay);
        EXPECT_EQ(draft.toDay, item.toDay);
    }
}

// A kind that is missing from the options, here lastYear, counts as not selectable, just like a
// disabled one.
TEST(CompareDraftTest, OnlyAnEnabledOptionIsSelectable)
{
    const CompareDraft draft(dialog({option(CompareKind::previous, true), option(CompareKind::custom)}), std::nullopt);
    EXPECT_FALSE(draft.isSelectable(CompareKind::previous));
    EXPECT_FALSE(draft.isSelectable(CompareKind::lastYear));
    EXPECT_TRUE(draft.isSelectable(CompareKind::custom));
}

// The search walks the options in list order in the direction of the step's sign and ignores its
// size. From custom with a disabled previous, a step of 1 wraps to previous, skips it and lands on
// lastYear. It gives nullopt once no other enabled option is left, or when the current kind is not
// in the list.
TEST(CompareDraftTest, NeighbourSkipsDisabledOptionsAndWrapsAround)
{
    using K = CompareKind;
    struct Case {
        const char* name;
        QList<Option> options;
        K current;
        qint64 step;
        std::optional<K> neighbour;
    };
    const Case cases[] = {
        {"forward", usualOptions(), K::previous, 1, K::lastYear},
        {"only the sign counts", usualOptions(), K::previous, 7, K::lastYear},
        {"forward from the last wraps to the first", usualOptions(), K::custom, 1, K::previous},
        {"back from the first wraps to the last", usualOptions(), K::previous, -1, K::custom},
        {"forward skips a disabled option",
         {option(K::previous), option(K::lastYear, true), option(K::custom)},
         K::previous,
         1,
         K::custom},
        {"wrapping skips a disabled first option", usualOptions(true), K::custom, 1, K::lastYear},
        {"every other option disabled",
         {option(K::previous), option(K::lastYear, true), option(K::custom, true)},
         K::previous,
         -1,
         std::nullopt},
        {"a single option has no neighbour", {option(K::custom)}, K::custom, 1, std::nullopt},
        {"step 0 answers an enabled current kind", usualOptions(), K::lastYear, 0, K::lastYear},
        {"step 0 on a disabled current kind", usualOptions(true), K::previous, 0, std::nullopt},
        {"current kind not offered", {option(K::previous), option(K::lastYear)}, K::custom, 1, std::nullopt},
        {"no options", {}, K::previous, 1, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        CompareDraft draft(dialog(item.options), std::nullopt);
        // Set directly, because the constructor would open only on previous or custom, and pick
        // would touch the days as well.
        draft.kind = item.current;
        EXPECT_EQ(draft.neighbor(item.step), item.neighbour);
    }
}

TEST(CompareDraftTest, EditingADaySwitchesToCustomAndTheRequestCarriesBothDays)
{
    CompareDraft draft(dialog(usualOptions()), std::nullopt);
    // The draft holds the days of previous, but the request leaves them out; they are sent for
    // custom only.
    EXPECT_EQ(draft.request(), (CompareRequest{CompareKind::previous, std::nullopt, std::nullopt}));

    // Only the from day changes. The to day 2024-03-31 stays from previous, and together they
    // become a custom range.
    draft.editFrom(QStringLiteral("2024-02-01"));
    EXPECT_EQ(draft.kind, CompareKind::custom);
    EXPECT_EQ(draft.request(), (CompareRequest{CompareKind::custom, "2024-02-01", "2024-03-31"}));

    // Picking replaces both days with those of lastYear, so the later edit keeps 2023-04-01 and
    // changes only the end.
    draft.pick(CompareKind::lastYear);
    draft.editTo(QStringLiteral("2024-02-05"));
    EXPECT_EQ(draft.request(), (CompareRequest{CompareKind::custom, "2023-04-01", "2024-02-05"}));
}

// An empty day makes the draft invalid without an error, so a half-filled form is not flagged. The
// error needs two filled days in reverse order; equal days are a valid range of one day.
TEST(CompareDraftTest, AnEmptyDayIsInvalidButOnlyReversedDaysShowAnError)
{
    struct Case {
        QString from;
        QString to;
        bool invalid;
        bool error;
    };
    const Case cases[] = {
        {"", "2024-05-01", true, false},
        {"2024-05-01", "", true, false},
        {"", "", true, false},
        {"2024-05-10", "2024-05-01", true, true},
        {"2024-05-01", "2024-05-01", false, false},
        {"2024-05-01", "2024-05-10", false, false},
        {"2023-12-31", "2024-01-01", false, false},
    };
    // One draft serves all rows because every row overwrites both days before anything is checked.
    CompareDraft draft(dialog(usualOptions()), std::nullopt);
    for (const Case& item : cases) {
        SCOPED_TRACE(QString(item.from + u" to " + item.to).toStdString());
        draft.editFrom(item.from);
        draft.editTo(item.to);
        EXPECT_EQ(draft.isInvalid(), item.invalid);
        EXPECT_EQ(draft.showsError(), item.error);
    }
}

// The text must split at the hyphens into exactly three pieces of 4, 2 and 2 characters, so a
// trailing or doubled hyphen fails by adding an empty piece. The numbers themselves are not range
// checked: month 13 of 2024 becomes January 2025, and day 0 of May becomes April 30. Spaces and
// full-width digits are refused.
TEST(IsoDayTest, ReadsOnlyFourTwoTwoDecimalPieces)
{
    struct Case {
        QString text;
        std::optional<QDate> day;
    };
    const Case cases[] = {
        {"2024-05-01", QDate(2024, 5, 1)},
        {"1999-12-31", QDate(1999, 12, 31)},
        {"2024-+5-01", QDate(2024, 5, 1)}, // the integer reading takes a sign
        {"2024-13-01", QDate(2025, 1, 1)}, // the calendar rolls over
        {"2024-02-30", QDate(2024, 3, 1)},
        {"2024-05-00", QDate(2024, 4, 30)},
        {"2024-00-15", QDate(2023, 12, 15)},
        {"2024-5-01", std::nullopt},
        {"24-05-01", std::nullopt},
        {"2024- 5-01", std::nullopt},
        {"2024-05- 1", std::nullopt},
        {" 024-05-01", std::nullopt},
        {"2024-05-1 ", std::nullopt},
        {"2024-+-01", std::nullopt},
        {"2024-0x-01", std::nullopt},
        {QString::fromUtf8("2024-\uff10\uff15-01"), std::nullopt}, // full-width digits
        {"2024/05/01", std::nullopt},
        {"2024-05-01-", std::nullopt},
        {"2024--05-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text.toStdString());
        const std::optional<QDateTime> date = IsoDay::date(item.text);
        // Must be an ASSERT: on a mismatch it leaves the test before the lines below dereference a
        // day that is absent.
        ASSERT_EQ(date.has_value(), item.day.has_value());
        if (date) {
            EXPECT_EQ(*date, item.day->startOfDay());
        }
    }
}

TEST(IsoDayTest, WritesTheLocalDayAndRoundTrips)
{
    // 0987 shows that the year is written with four digits, and 2024-02-29 that a real leap day
    // does not roll over.
    for (const char* text : {"2024-05-01", "2024-02-29", "0987-01-09", "2024-12-31"}) {
        SCOPED_TRACE(text);
        const std::optional<QDateTime> date = IsoDay::date(QString::fromLatin1(text));
        ASSERT_TRUE(date);
        EXPECT_EQ(date->time(), QTime(0, 0));
        EXPECT_EQ(IsoDay::string(*date), QString::fromLatin1(text));
    }
    // The last moment of a day still has to give that day. A conversion to UTC would turn it into
    // the next day in zones west of Greenwich.
    EXPECT_EQ(IsoDay::string(QDate(2024, 5, 1).endOfDay()), QStringLiteral("2024-05-01"));
}

} // namespace
