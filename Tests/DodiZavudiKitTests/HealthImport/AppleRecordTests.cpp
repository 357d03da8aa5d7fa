/*
 * Checks how an Apple record and an import result turn into JSON and back. Records are built as
 * aggregates, encoded, and either inspected by member name or sent through serialize, parse and
 * decode, so that the text form is tested too. Optional lists that are absent leave no member
 * behind, while tag and attributes are required both ways. Hand-written JSON covers input that the
 * encoder would not produce itself.
 */
#include "DodiZavudiKit/HealthImport/AppleRecord.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

QStringList memberNames(const JSONValue& value)
{
    QStringList names = value.ifObject()->keys();
    names.sort();
    return names;
}

} // namespace

TEST(AppleRecord, EncodesOnlyPresentLists)
{
    const AppleRecord plain{AppleRecord::Tag::record, {{u"type"_s, u"x"_s}}, {}, {}, {}, {}, {}};
    EXPECT_EQ(memberNames(plain.encode()), (QStringList{u"attrs"_s, u"tag"_s}));

    // An event follows the same rule one level down: without metadata it encodes to its attributes
    // alone.
    const AppleRecord::Event bare{{{u"date"_s, u"d"_s}}, std::nullopt};
    const AppleRecord workout{AppleRecord::Tag::workout, {}, {}, {}, {}, {}, QList{bare}};
    const JSONValue encoded = workout.encode();
    EXPECT_EQ(memberNames(encoded), (QStringList{u"attrs"_s, u"events"_s, u"tag"_s}));
    EXPECT_EQ(encoded.ifObject()->value(u"events"_s).serialize(), R"([{"attrs":{"date":"d"}}])");
}

TEST(AppleRecord, RoundTripsAFullWorkout)
{
    const AppleRecord workout{
        AppleRecord::Tag::workout,
        {{u"duration"_s, 1.5}, {u"sourceName"_s, u"Watch"_s}},
        QList<AppleAttributes>{{{u"type"_s, u"hr"_s}, {u"average"_s, 120}}},
        QList<AppleRecord::Metadata>{{u"HKIndoorWorkout"_s, u"0"_s}},
        QList<AppleAttributes>{{{u"value"_s, 99}}},
        QList<AppleAttributes>{{{u"lat"_s, 1.25}, {u"lon"_s, -2.5}}},
        QList<AppleRecord::Event>{{{{u"type"_s, u"lap"_s}}, QList<AppleRecord::Metadata>{{u"k"_s, u"v"_s}}}}};
    EXPECT_EQ(AppleRecord::decode(JSONValue::parse(workout.encode().serialize())), workout);
}

TEST(AppleRecord, DecodingRulesForMissingNullAndUnknown)
{
    const AppleRecord nullLists =
        AppleRecord::decode(JSONValue::parse(R"({"tag":"workout","attrs":{},"statistics":null,"extra":[1]})"));
    EXPECT_EQ(nullLists.statistics, std::nullopt);
    EXPECT_EQ(nullLists.tag, AppleRecord::Tag::workout);

    // One case for each rule: an unknown tag, no tag, no attributes, a metadata entry with a key
    // but no value, and an event without attributes. The last two show that a fault inside a list
    // fails the whole record instead of dropping the entry.
    const char* failing[] = {
        R"({"tag":"sample","attrs":{}})",
        R"({"attrs":{}})",
        R"({"tag":"record"})",
        R"({"tag":"workout","attrs":{},"metadata":[{"key":"k"}]})",
        R"({"tag":"workout","attrs":{},"events":[{"metadata":[]}]})",
    };
    for (const char* text : failing)
        EXPECT_THROW(AppleRecord::decode(JSONValue::parse(text)), DecodingError) << text;
}

TEST(AppleRecord, ImportResultNeedsAllThreeCounts)
{
    EXPECT_EQ(AppleImportResult::decode(JSONValue::parse(R"({"days":7,"written":30,"removed":2})")),
              (AppleImportResult{7, 30, 2}));
    EXPECT_THROW(AppleImportResult::decode(JSONValue::parse(R"({"days":7,"written":30})")), DecodingError);
}
