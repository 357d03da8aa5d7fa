/*
 * Checks a start day, an end day and a set of groups taken as one value, with days held as text.
 * The cases build selections from presets, from hand-written days or from JSON, then ask them for
 * a matching preset, a day count or the first problem that blocks them. Today is passed in as
 * text, so results don't depend on the clock, and one day plan for Berlin is shared by the tests
 * that need calendar arithmetic.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

#include "HealthImport/HealthTestZones.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using ProblemKind = SliceSelection::Problem::Kind;
using Preset = SliceSelection::Preset;

namespace {

// Berlin matters because its clocks change on 2025-03-30, which the day count test spans.
const HealthDayPlan selectionPlan(HealthTestZones::berlin());

SliceSelection period(const QString& start, const QString& end, SliceGroups groups = {SliceGroup::heart})
{
    return SliceSelection{start, end, std::move(groups)};
}

} // namespace

// A preset ends the day before today and counts both ends: 28 days before 2025-03-01 run from
// 2025-02-01 to 2025-02-28.
TEST(SliceSelection, PresetsEndYesterday)
{
    const SliceSelection first = SliceSelection::initial(u"2025-03-01"_s, selectionPlan);
    EXPECT_EQ(first, period(u"2025-02-01"_s, u"2025-02-28"_s, {SliceGroup::heart, SliceGroup::sleep}));
    EXPECT_EQ(first.preset(u"2025-03-01"_s, selectionPlan), Preset::fourWeeks);
    // One day later the same days no longer end yesterday, so they match no preset.
    EXPECT_EQ(first.preset(u"2025-03-02"_s, selectionPlan), std::nullopt);
    // Matching looks at the days alone; other groups still give the four weeks.
    EXPECT_EQ(period(u"2025-02-01"_s, u"2025-02-28"_s, {SliceGroup::body}).preset(u"2025-03-01"_s, selectionPlan),
              Preset::fourWeeks);

    const SliceSelection week = SliceSelection::preset(Preset::week, u"2025-01-03"_s, {}, selectionPlan);
    EXPECT_EQ((std::pair{week.startDay, week.endDay}), (std::pair{u"2024-12-27"_s, u"2025-01-02"_s}));
    const SliceSelection year = SliceSelection::preset(Preset::twelveMonths, u"2025-03-01"_s, {}, selectionPlan);
    // 2024-02-29 falls just before the start, so these twelve months hold 365 days, not 366.
    EXPECT_EQ((std::pair{year.startDay, year.endDay}), (std::pair{u"2024-03-01"_s, u"2025-02-28"_s}));
    EXPECT_EQ(year.dayCount(selectionPlan), 365);
}

// One problem is reported at a time, so rows that break two rules fix the order: the reversed
// period also lies after today, and the 401-day period also has no groups. The limit is 400 days,
// which 2024-02-26 to 2025-03-31 just meets. Today itself is a permitted end, although presets
// stop at yesterday.
TEST(SliceSelection, ProblemsInTheirOrder)
{
    const QString today = u"2025-04-01"_s;
    const std::pair<SliceSelection, std::optional<SliceSelection::Problem>> cases[] = {
        {period(u"2025-02-30"_s, u"2025-03-01"_s), SliceSelection::Problem{ProblemKind::invalidDay}},
        {period(u"2025-2-01"_s, u"2025-03-01"_s), SliceSelection::Problem{ProblemKind::invalidDay}},
        {period(u"2025-03-01"_s, u""_s), SliceSelection::Problem{ProblemKind::invalidDay}},
        {period(u"2025-05-10"_s, u"2025-05-01"_s), SliceSelection::Problem{ProblemKind::endBeforeStart}},
        {period(u"2025-03-01"_s, u"2025-04-02"_s), SliceSelection::Problem{ProblemKind::endAfterToday}},
        {period(u"2025-03-01"_s, today), std::nullopt},
        {period(u"2024-02-26"_s, u"2025-03-31"_s), std::nullopt},
        {period(u"2024-02-25"_s, u"2025-03-31"_s, {}), SliceSelection::Problem{ProblemKind::tooLong, 401}},
        {period(u"2025-03-01"_s, u"2025-03-31"_s, {}), SliceSelection::Problem{ProblemKind::noGroups}},
    };
    for (const auto& [selection, problem] : cases)
        EXPECT_EQ(selection.problem(today, selectionPlan), problem) << selection.startDay.toStdString();
}

// 2025-03-30 lasts 23 hours in Berlin, so dividing elapsed hours by 24 would lose a day here. A
// reversed or unreadable period counts 0 instead of failing.
TEST(SliceSelection, CountsCalendarDaysAcrossClockChanges)
{
    EXPECT_EQ(period(u"2025-03-29"_s, u"2025-03-31"_s).dayCount(selectionPlan), 3);
    EXPECT_EQ(period(u"2025-03-29"_s, u"2025-03-29"_s).dayCount(selectionPlan), 1);
    EXPECT_EQ(period(u"2025-03-29"_s, u"2025-03-28"_s).dayCount(selectionPlan), 0);
    EXPECT_EQ(period(u"2025-xx-29"_s, u"2025-03-28"_s).dayCount(selectionPlan), 0);
    const SliceSelection march = period(u"2025-03-01"_s, u"2025-03-31"_s);
    EXPECT_TRUE(march.contains(u"2025-03-01"_s));
    EXPECT_TRUE(march.contains(u"2025-03-31"_s));
    EXPECT_FALSE(march.contains(u"2025-02-28"_s));
}

TEST(SliceSelection, GroupsCoverTheCatalogueOnce)
{
    QStringList all;
    for (SliceGroup group : allCases<SliceGroup>())
        all += SliceGroupTypes::catalogIdentifiers(group);
    EXPECT_EQ(all.size(), 25);
    // Equal list and set sizes mean that no identifier sits in two groups; a new catalogue entry
    // needs a group and both numbers raised.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 25);
    for (const HealthKitCatalog::Entry& entry : HealthKitCatalog::entries())
        EXPECT_TRUE(all.contains(entry.identifier));
    EXPECT_EQ(SliceGroupTypes::group(u"HKQuantityTypeIdentifierDistanceWalkingRunning"_s), SliceGroup::activity);
    EXPECT_EQ(SliceGroupTypes::group(u"HKQuantityTypeIdentifierHeartRate"_s), std::nullopt);
    const QStringList read = SliceGroupTypes::readIdentifiers({SliceGroup::activity, SliceGroup::workouts});
    EXPECT_EQ(read.size(), 15);
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
}

// The order of group names in the JSON doesn't matter, but an unknown name throws instead of being
// skipped.
TEST(SliceSelection, DecodesGroupNamesStrictly)
{
    const SliceSelection decoded = SliceSelection::decode(
        JSONValue::parse(R"({"startDay":"2025-01-01","endDay":"2025-01-07","groups":["sleep","heart"]})"));
    EXPECT_EQ(decoded, period(u"2025-01-01"_s, u"2025-01-07"_s, {SliceGroup::heart, SliceGroup::sleep}));
    EXPECT_EQ(SliceSelection::decode(decoded.encode()), decoded);
    EXPECT_THROW(SliceSelection::decode(
                     JSONValue::parse(R"({"startDay":"2025-01-01","endDay":"2025-01-07","groups":["steps"]})")),
                 DecodingError);
    EXPECT_THROW(SliceSelection::decode(JSONValue::parse(R"({"startDay":"2025-01-01","groups":[]})")), DecodingError);
}
