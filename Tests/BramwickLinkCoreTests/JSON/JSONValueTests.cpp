#include "BramwickLinkCore/JSON/JSONValue.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BramwickLinkCore;

namespace {

QByteArray compact(const JSONValue& value) { return JSON::write(value).value(); }

TEST(JSONValue, ParsesEveryKindAtTheTopLevel)
{
    EXPECT_EQ(JSON::parse("1"), JSONValue(1.0));
    EXPECT_EQ(JSON::parse("true").kind(), JSONValue::Kind::Bool);
    EXPECT_EQ(JSON::parse("\"1\""), JSONValue("1"));
    EXPECT_EQ(JSON::parse("[]"), JSONValue(JSONValue::Array{}));
    EXPECT_EQ(JSON::parse(" {} "), JSONValue(JSONValue::Object{}));
    EXPECT_TRUE(JSON::parse("null").isNull());
    EXPECT_EQ(JSON::parse("\"\\u00e9\\ud83d\\udc4d\\/\""), JSONValue(QStringLiteral("é👍/")));
}

TEST(JSONValue, RefusesWhatIsNotOneJSONText)
{
    for (const char* text : {"", " ", "tru", "01", "1.", "[1,]", "{\"a\"}", "1 2", "\"\\ud800\"", "\"a\nb\"", "nan"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JSON::parse(text), JSONParseError);
    }
    EXPECT_THROW(JSON::parse(QByteArray("\"\xC3\x28\"")), JSONParseError); // broken UTF-8
}

TEST(JSONValue, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack)
{
    const QByteArray deep = QByteArray(64, '[') + QByteArray(64, ']');
    EXPECT_NO_THROW(JSON::parse(deep));
    EXPECT_THROW(JSON::parse(QByteArray(65, '[') + QByteArray(65, ']')), JSONParseError);
    EXPECT_THROW(JSON::parse(QByteArray(1000000, '[')), JSONParseError);
}

TEST(JSONValue, EqualityFollowsTheValues)
{
    EXPECT_EQ(JSONValue(1), JSONValue(1.0));
    EXPECT_EQ(JSON::parse(R"({"a":1,"b":2})"), JSON::parse(R"({"b":2,"a":1})"));
    EXPECT_NE(JSON::parse("[1,2]"), JSON::parse("[2,1]"));
    EXPECT_NE(JSONValue(std::nan("")), JSONValue(std::nan("")));
    EXPECT_NE(JSONValue(true), JSONValue(1));
}

TEST(JSONValue, WritesSortedCompactTextWithPlainIntegers)
{
    const JSONValue value = JSON::parse(R"({"b":[1.0,2.5,-3,1e300],"a":{"z":null,"y":"a/b\"\n\u0001é"},"A":false})");
    EXPECT_EQ(compact(value), QByteArray(R"({"A":false,"a":{"y":"a/b\"\n\u0001é","z":null},"b":[1,2.5,-3,1e+300]})"));
    EXPECT_EQ(compact(JSONValue(1700000000123.0)), "1700000000123");
    EXPECT_EQ(compact(JSONValue(9007199254740991.0)), "9007199254740991");
    EXPECT_FALSE(JSON::write(JSONValue(JSONValue::Array{std::nan("")})));
    EXPECT_FALSE(JSON::write(JSONValue(INFINITY)));
}

TEST(JSONValue, PrettyFormIndentsAndCanEscapeSlashes)
{
    const JSONValue value = JSON::parse(R"({"b":[],"a":[1,{"c":"x/y"}],"d":{}})");
    EXPECT_EQ(JSON::write(value, {JSONLayout::Pretty, true}).value(),
              QByteArray("{\n"
                         "  \"a\" : [\n"
                         "    1,\n"
                         "    {\n"
                         "      \"c\" : \"x\\/y\"\n"
                         "    }\n"
                         "  ],\n"
                         "  \"b\" : [\n"
                         "\n"
                         "  ],\n"
                         "  \"d\" : {\n"
                         "\n"
                         "  }\n"
                         "}"));
}

} // namespace
