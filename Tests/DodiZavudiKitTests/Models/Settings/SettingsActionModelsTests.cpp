/*
 * Checks the JSON that a settings action sends and the answers read back. The outgoing side
 * compares SettingsActionParams::encode() with parsed literals, one per combination of given and
 * omitted parts. The incoming side decodes small literals into ActionResult, LocaleResult and
 * SettingsGuide, then feeds each of them input with a missing or wrongly typed member, for which
 * decode() must throw DecodingError rather than return a partly filled value.
 */
#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

TEST(SettingsActionParamsTest, WritesPayloadAndHostOnlyWhenGiven)
{
    struct Case {
        const char* name;
        SettingsActionParams params;
        const char* written;
    };
    // The folder is optional twice over: std::nullopt leaves host out, while an empty
    // std::optional<QString> counts as a given folder without a value and writes {"folder":null}.
    // The payload draws the same line between std::nullopt and a null JSONValue, so neither pair
    // may be merged.
    const Case cases[] = {
        {"name only", {QStringLiteral("snapshot"), std::nullopt, std::nullopt}, R"({"action":"snapshot"})"},
         {"null payload", {QStringLiteral("a"), JSONValue(), std::nullopt}, R"({"action":"a","payload":null})"},
          {"text payload",
           {QStringLiteral("pick"), JSONValue(QStringLiteral("export")), std::nullopt},
            R"({"action":"pick","payload":"export"})"},
           {"folder given as none",
            {QStringLiteral("a"), std::nullopt, std::optional<QString>()}, R"({"action":"a","host":{"folder":null}})"},
            {"folder path",
             {QStringLiteral("a"), std::nullopt, std::optional<QString>(QStringLiteral("/tmp/x"))},
              R"({"action":"a","host":{"folder":"/tmp/x"}})"},
            };
    for (const Case& c : cases)
        EXPECT_EQ(c.params.encode(), json(c.written)) << c.name;
}

TEST(ActionModelsTest, ReadsActionLocaleAndGuideAnswers)
{
    EXPECT_EQ(ActionResult::decode(json(R"({"ok":true})")), (ActionResult{true}));
    // The stray member x has to be ignored; the members that are known land in the order of the
    // aggregate.
    EXPECT_EQ(ActionResult::decode(
                  json(R"({"ok":false,"message":"m","folder":"/f","report":"r","copyText":"c","locked":false,"x":1})")),
              (ActionResult{
                  false, QStringLiteral("m"), QStringLiteral("/f"), QStringLiteral("r"), QStringLiteral("c"), false}));
    // An absent locked is not the same as false, so defaulting it to false while decoding would
    // break this.
    EXPECT_NE(ActionResult::decode(json(R"({"ok":true,"locked":false})")),
              ActionResult::decode(json(R"({"ok":true})")));
    EXPECT_EQ(LocaleResult::decode(json(R"({"resolvedAppLocale":"de-CH","localePreference":"system"})")),
              (LocaleResult{QStringLiteral("de-CH"), QStringLiteral("system")}));

    const JSONValue guide = json(R"({"withingsHostsLine":"l","withingsHostsCommand":"c",
        "redirects":{"oura":"o","polar":"p","whoop":"w"},"appleSampleJson":"{}","appleGuideSteps":[]})");
    EXPECT_EQ(SettingsGuide::decode(guide),
              (SettingsGuide{QStringLiteral("l"), QStringLiteral("c"), {QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("w")},
                                                             QStringLiteral("{}"), {}}));

    // Being optional does not loosen the type: locked may be absent, yet text in its place refuses
    // the whole result.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"result without ok", [] { ActionResult::decode(json(R"({"message":"m"})")); }},
        {"ok as number", [] { ActionResult::decode(json(R"({"ok":1})")); }},
        {"locked as text", [] { ActionResult::decode(json(R"({"ok":true,"locked":"no"})")); }},
        {"preference null",
         [] { LocaleResult::decode(json(R"({"resolvedAppLocale":"de","localePreference":null})")); }},
        {"redirect missing",
         [&] {
             // The change is made on a copy, so guide stays complete for the case after it.
             SettingsGuide::decode(withMember(guide, {"redirects", "whoop"}, std::nullopt));
         }},
        {"step not text", [&] { SettingsGuide::decode(withMember(guide, {"appleGuideSteps"}, json("[\"a\",2]"))); }},
    };
    for (const auto& [name, read] : refused)
        EXPECT_THROW(read(), DecodingError) << name;
}
