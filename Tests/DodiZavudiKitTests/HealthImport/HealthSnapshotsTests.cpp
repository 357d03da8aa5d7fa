/*
 * Checks how snapshots turn into text and JSON and how they compare. Device parts are cleaned and
 * joined, profiles pass through encode() and decode(), and workouts compare their routes in order.
 */
#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

TEST(HealthSnapshots, DeviceTextKeepsPartOrderAndDropsEmptyParts)
{
    using Text = std::optional<QString>;
    struct Case {
        Text manufacturer, model, hardware, expected;
    };
    // Commas and closing brackets must go before the final trim: " , > \t" is then only blanks,
    // trims to nothing and is dropped. When no part is left the result is nullopt, not a bare
    // prefix.
    const Case cases[] = {
        {u"Maker Ltd"_s, std::nullopt, u" X1,2 "_s, u"<<HKDevice>, manufacturer:Maker Ltd, hardware:X12>"_s},
        {std::nullopt, u"  Series 9 "_s, std::nullopt, u"<<HKDevice>, model:Series 9>"_s},
        {u"\tA"_s, u"B>"_s, u"C"_s, u"<<HKDevice>, manufacturer:A, model:B, hardware:C>"_s},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {u""_s, u" , > \t"_s, u",,>>"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HealthWorkoutSnapshot::deviceText(c.manufacturer, c.model, c.hardware), c.expected);
}

TEST(HealthSnapshots, ProfileWritesNullsAndReadsMissingAsAbsent)
{
    EXPECT_EQ(HealthProfileSnapshot{}.encode().serialize(), R"({"birthYear":null,"sex":null,"heightCm":null})");
    // A missing key decodes to an absent value, and an unknown key such as "other" is ignored.
    EXPECT_EQ(HealthProfileSnapshot::decode(JSONValue::parse("{}")), HealthProfileSnapshot{});
    const HealthProfileSnapshot full{1984, u"female"_s, 171.5};
    EXPECT_EQ(HealthProfileSnapshot::decode(full.encode()), full);
    EXPECT_EQ(HealthProfileSnapshot::decode(JSONValue::parse(R"({"birthYear":1990,"other":1})")).birthYear, 1990);
}

TEST(HealthSnapshots, RouteOrderMattersForEquality)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(0);
    HealthWorkoutSnapshot a;
    a.route = {{1, 2, std::nullopt, t}, {3, 4, 5.0, t}};
    HealthWorkoutSnapshot b = a;
    // Both points carry the same time, so the routes differ only in list order.
    std::swap(b.route[0], b.route[1]);
    EXPECT_NE(a, b);
}
