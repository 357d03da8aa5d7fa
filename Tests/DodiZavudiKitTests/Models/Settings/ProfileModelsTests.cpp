/*
 * Checks reading the health profile, writing the patch of manual changes and reading the answer to
 * a parsed input. Reading is all or nothing: a missing field is fine, but a broken one refuses the
 * whole profile. Writing separates a field left alone from a field removed, and the tests compare
 * the JSON of both.
 */
#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Models/Settings/ProfileModels.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

namespace {

// The valid profile that both reading tests share. It has birthYear as null and restingHr not at
// all, so both ways of having no value are covered.
const char* const profile = R"({
    "heightCm": {"value": 180, "source": "manual"},
    "birthYear": null,
    "sex": {"value": "female", "source": "apple_health"},
    "maxHr": {"value": 187.5, "source": "polar"},
    "ftpEstimate": 212.5,
    "display": {"heightCm": {"input": "180", "withUnit": "180 cm"}, "other": {"input": "", "withUnit": ""}}
})";

} // namespace

TEST(ProfileModelsTest, ReadsTheProfile)
{
    const ProfileFields fields = ProfileFields::decode(json(profile));
    EXPECT_EQ(fields.heightCm, (ProfileField<double>{180, ProfileSource::manual}));
    EXPECT_EQ(fields.birthYear, std::nullopt);
    EXPECT_EQ(fields.sex, (ProfileField<HealthSex>{HealthSex::female, ProfileSource::apple_health}));
    EXPECT_EQ(fields.maxHr, (ProfileField<double>{187.5, ProfileSource::polar}));
    EXPECT_EQ(fields.restingHr, std::nullopt);
    EXPECT_EQ(fields.ftpEstimate, 212.5);
    ASSERT_TRUE(fields.display.has_value());
    // The display texts are looked up by field name, and a name that is no profile field, such as
    // "other", is kept too.
    EXPECT_EQ(fields.display->value(QStringLiteral("heightCm")),
                                    (ProfileDisplay{QStringLiteral("180"), QStringLiteral("180 cm")}));
    EXPECT_TRUE(fields.display->contains(QStringLiteral("other")));
    // No field is required, so an empty object equals a default profile.
    EXPECT_EQ(ProfileFields::decode(json("{}")), ProfileFields());
}

TEST(ProfileModelsTest, RefusesTheWholeProfileForAnyBrokenField)
{
    // Each row gives a path into the profile, what to put there and whether the result can still
    // be read. A nullopt takes the member out, whereas JSONValue() sets it to null. A null display
    // is the one change here that stays readable, because it counts as absent.
    const Variation variations[] = {
        {"no source", {"heightCm", "source"}, std::nullopt, false},
        {"value null", {"heightCm", "value"}, JSONValue(), false},
        {"unknown source", {"maxHr", "source"}, JSONValue(QStringLiteral("garmin")), false},
         {"unknown sex", {"sex", "value"}, JSONValue(QStringLiteral("diverse")), false},
          {"number as text", {"maxHr", "value"}, JSONValue(QStringLiteral("187")), false},
           {"display without unit text", {"display", "heightCm", "withUnit"}, std::nullopt, false},
           {"estimate as text", {"ftpEstimate"}, JSONValue(QStringLiteral("212")), false},
            {"display null", {"display"}, JSONValue(), true},
          };
    for (const Variation& v : variations) {
        SCOPED_TRACE(v.name);
        // Each round starts from a fresh copy of the valid profile, so changes do not add up.
        const JSONValue answer = withMember(json(profile), v.path, v.value);
        if (v.readable)
            EXPECT_NO_THROW(ProfileFields::decode(answer));
        else
            EXPECT_THROW(ProfileFields::decode(answer), DecodingError);
    }
}

// A field has three states: not set is left out of the JSON, set but empty is written as null, and
// set with a value is written as that value.
TEST(ProfileModelsTest, PatchWritesChangesRemovalsAndNothingElse)
{
    struct Case {
        const char* name;
        ManualProfilePatch patch;
        const char* written;
    };
    // The inner optional is spelled out because std::optional<double>() sets the field to
    // "removed", while a plain nullopt would leave it unset and write nothing.
    const Case cases[] = {
        {"nothing set", {}, "{}"},
        {"height set", {.heightCm = std::optional<double>(180)}, R"({"heightCm":180})"},
        {"max removed", {.maxHr = std::optional<double>()}, R"({"maxHr":null})"},
        {"sex removed", {.sex = std::optional<HealthSex>()}, R"({"sex":null})"},
        {"sex set", {.sex = std::optional<HealthSex>(HealthSex::female)}, R"({"sex":"female"})"},
        {"several",
         {.birthYear = std::optional<double>(1980), .ftpW = std::optional<double>(250.5)},
         R"({"birthYear":1980,"ftpW":250.5})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.patch.encode(), json(c.written)) << c.name;
}

TEST(ProfileModelsTest, ReadsParseAnswers)
{
    // The value and both error members may be missing; only "ok" has to be there, as the refusals
    // below show.
    EXPECT_EQ(ProfileParseResult::decode(json(R"({"ok":true,"value":180.5})")), (ProfileParseResult{true, 180.5}));
    EXPECT_EQ(ProfileParseResult::decode(json(R"({"ok":false})")), (ProfileParseResult{false}));
    EXPECT_EQ(ProfileParseResult::decode(json(R"({"ok":false,"errorKey":"k","errorVars":{"min":"40"}})")),
              (ProfileParseResult{
                  false, std::nullopt,
                  QStringLiteral("k"), QHash<QString, QString>{{QStringLiteral("min"), QStringLiteral("40")}}}));
    // No "ok" at all, an error variable given as the number 40 where the text "40" is accepted,
    // and a text in place of the flag.
    for (const char* text : {R"({"value":1})", R"({"ok":false,"errorVars":{"min":40}})", R"({"ok":"yes"})"})
        EXPECT_THROW(ProfileParseResult::decode(json(text)), DecodingError) << text;
    EXPECT_EQ(allCases<ProfileNumberField>().size(), 5);
    EXPECT_EQ(allCases<HealthSex>(), QList<HealthSex>({HealthSex::male, HealthSex::female}));
}
