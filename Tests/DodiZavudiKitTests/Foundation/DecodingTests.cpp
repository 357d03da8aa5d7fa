#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

TEST(DecodingTest, IntegersAreWholeNumbersWithin64Bits)
{
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"5", 5},
        {"5.0", 5},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"1.5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        if (expected)
            EXPECT_EQ(decodeValue<qint64>(json(text)), *expected);
        else
            EXPECT_THROW(decodeValue<qint64>(json(text)), DecodingError);
    }
}

TEST(DecodingTest, EachKindTakesOnlyItsOwnJSONKind)
{
    EXPECT_TRUE(decodeValue<bool>(json("true")));
    EXPECT_THROW(decodeValue<bool>(json("1")), DecodingError);
    EXPECT_THROW(decodeValue<bool>(json("\"true\"")), DecodingError);
    EXPECT_EQ(decodeValue<double>(json("2.5")), 2.5);
    EXPECT_THROW(decodeValue<double>(json("\"2.5\"")), DecodingError);
    EXPECT_EQ(decodeValue<QString>(json("\"a\"")), QStringLiteral("a"));
    EXPECT_THROW(decodeValue<QString>(json("1")), DecodingError);
    EXPECT_EQ(decodeValue<QList<QString>>(json(R"(["a","b"])")), QList<QString>({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_THROW(decodeValue<QList<QString>>(json(R"(["a",1])")), DecodingError);
    EXPECT_EQ((decodeValue<QHash<QString, QString>>(json(R"({"a":"b"})"))),
              (QHash<QString, QString>{{QStringLiteral("a"), QStringLiteral("b")}}));
    EXPECT_THROW((decodeValue<QHash<QString, QString>>(json(R"({"a":null})"))), DecodingError);
    EXPECT_THROW(ObjectReader(json("[]")), DecodingError);
}

TEST(DecodingTest, RequiredAndOptionalMembers)
{
    const ObjectReader reader(json(R"({"text":"a","none":null,"number":3})"));
    EXPECT_EQ(reader.required<QString>(QStringLiteral("text")), QStringLiteral("a"));
    EXPECT_THROW(reader.required<QString>(QStringLiteral("none")), DecodingError);
    EXPECT_THROW(reader.required<QString>(QStringLiteral("absent")), DecodingError);
    EXPECT_THROW(reader.required<QString>(QStringLiteral("number")), DecodingError);
    EXPECT_EQ(reader.optional<QString>(QStringLiteral("none")), std::nullopt);
    EXPECT_EQ(reader.optional<QString>(QStringLiteral("absent")), std::nullopt);
    EXPECT_THROW(reader.optional<QString>(QStringLiteral("number")), DecodingError);
}

TEST(DecodingTest, RawTextsMatchExactly)
{
    const QList<SourceID> sources = allCases<SourceID>();
    ASSERT_EQ(sources.size(), 11);
    EXPECT_EQ(sources.first(), SourceID::apple_health);
    EXPECT_EQ(sources.last(), SourceID::intervals_icu);
    for (const SourceID source : sources)
        EXPECT_EQ(fromRaw<SourceID>(rawValue(source)), source);
    EXPECT_EQ(fromRaw<SourceID>(QStringLiteral("Strava")), std::nullopt);
    EXPECT_EQ(fromRaw<SourceID>(QStringLiteral("strava ")), std::nullopt);
    EXPECT_EQ(decodeValue<SourceID>(json("\"health_connect\"")), SourceID::health_connect);
    EXPECT_THROW(decodeValue<SourceID>(json("\"Health_connect\"")), DecodingError);
    EXPECT_EQ(encodeValue(SourceID::intervals_icu), JSONValue(QStringLiteral("intervals_icu")));
}

TEST(DecodingTest, WriterRulesForOptionalMembers)
{
    const std::optional<QString> none;
    const std::optional<QString> some = QStringLiteral("x");
    const std::optional<std::optional<QString>> notGiven;
    const std::optional<std::optional<QString>> givenAsNone = std::optional<QString>();
    const JSONValue written = ObjectWriter()
                                  .always(QStringLiteral("always"), qint64(1))
                                  .ifSet(QStringLiteral("unset"), none)
                                  .ifSet(QStringLiteral("set"), some)
                                  .orNull(QStringLiteral("null"), none)
                                  .ifGiven(QStringLiteral("notGiven"), notGiven)
                                  .ifGiven(QStringLiteral("givenAsNone"), givenAsNone)
                                  .value();
    EXPECT_EQ(written, json(R"({"always":1,"set":"x","null":null,"givenAsNone":null})"));
    EXPECT_EQ(ObjectWriter().value().serialize(), "{}");
}
