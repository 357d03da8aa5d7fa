/*
 * Tests the JSON value, its reader and its writer. The reader takes exactly one JSON text, limits
 * the nesting and reports faults by throwing. The writer sorts keys, so that equal values give
 * equal text, and gives no result for numbers JSON cannot express. Several tests send text through
 * both to show that nothing is lost on the way.
 */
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
    // Among these are a leading zero, a trailing comma, two values in a row, half a surrogate pair
    // and a raw line break inside a string.
    for (const char* text : {"", " ", "tru", "01", "1.", "[1,]", "{\"a\"}", "1 2", "\"\\ud800\"", "\"a\nb\"", "nan"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JSON::parse(text), JSONParseError);
    }
    // C3 opens a sequence of two bytes, but 28 cannot continue one.
    EXPECT_THROW(JSON::parse(QByteArray("\"\xC3\x28\"")), JSONParseError); // broken UTF-8
}

TEST(JSONValue, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack)
{
    // Exactly 64 levels are allowed. The million brackets below must fail by this count, before
    // recursion could use up the stack.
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
    // NaN differs from itself as in plain doubles, so a value holding it never equals its copy.
    EXPECT_NE(JSONValue(std::nan("")), JSONValue(std::nan("")));
    EXPECT_NE(JSONValue(true), JSONValue(1));
}

TEST(JSONValue, WritesSortedCompactTextWithPlainIntegers)
{
    const JSONValue value = JSON::parse(R"({"b":[1.0,2.5,-3,1e300],"a":{"z":null,"y":"a/b\"\n\u0001é"},"A":false})");
    // Capitals sort before small letters, 1.0 loses its fraction, and é and the slash stay
    // unescaped.
    EXPECT_EQ(compact(value), QByteArray(R"({"A":false,"a":{"y":"a/b\"\n\u0001é","z":null},"b":[1,2.5,-3,1e+300]})"));
    EXPECT_EQ(compact(JSONValue(1700000000123.0)), "1700000000123");
    // This is 2^53 - 1; large whole numbers must keep all their digits and not turn to exponent
    // form.
    EXPECT_EQ(compact(JSONValue(9007199254740991.0)), "9007199254740991");
    // JSON has no form for NaN or infinity, and a single one deep inside makes the whole write
    // fail.
    EXPECT_FALSE(JSON::write(JSONValue(JSONValue::Array{std::nan("")})));
    EXPECT_FALSE(JSON::write(JSONValue(INFINITY)));
}

TEST(JSONValue, PrettyFormIndentsAndCanEscapeSlashes)
{
    const JSONValue value = JSON::parse(R"({"b":[],"a":[1,{"c":"x/y"}],"d":{}})");
    // Empty arrays and objects keep a blank line between their brackets, and the second option
    // writes a slash as \/.
    EXPECT_EQ(JSON::write(value, {JSONLayout::Pretty, true}).value(), QByteArray("{\n"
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

// A byte-order mark is an ordinary character inside strings and keys, and a stray byte before the value.
TEST(JSONValue, ByteOrderMarkIsAnOrdinaryCharacterInsideStrings)
{
    const QString mark(QChar(0xFEFF));
    // The mark is given once as an escape and once as raw bytes. Were it skipped, both keys would
    // be empty and the object would end up with one member instead of two.
    for (const QByteArray& text : {QByteArray(R"({"\ufeff":1,"":2})"), QByteArray("{\"\xEF\xBB\xBF\":1,\"\":2}")}) {
        const JSONValue value = JSON::parse(text);
        ASSERT_NE(value.object(), nullptr);
        EXPECT_EQ(value.object()->size(), 2u) << text.constData();
        EXPECT_TRUE(value.object()->contains(mark)) << text.constData();
    }
    const JSONValue value = JSON::parse(R"(["\ufeff\ufeffa"])");
    EXPECT_EQ(*value.array()->at(0).string(), mark + mark + u"a");
    const QByteArray written = compact(value);
    EXPECT_EQ(compact(JSON::parse(written)), written);
    EXPECT_EQ(JSON::parse(written), value);
    EXPECT_THROW(JSON::parse("\xEF\xBB\xBF{}"), JSONParseError);
}

TEST(JSONValue, ObjectsKeepTheLastDuplicateAndWriteInKeyOrder)
{
    // The 30 pairs use the keys k0 to k19, so k0 to k9 come twice and the later value wins: k5 is
    // first 5, then 25, while k15 stays 15. With "a" that makes 21 members.
    QByteArray text = "{";
    for (int i = 0; i < 30; ++i)
        text += "\"k" + QByteArray::number(i % 20) + "\":" + QByteArray::number(i) + ",";
    text += "\"a\":0}";
    const JSONValue value = JSON::parse(text);
    EXPECT_EQ(value.object()->size(), 21u);
    EXPECT_EQ(value.object()->at(QStringLiteral("k5")), JSONValue(25));
    EXPECT_EQ(value.object()->at(QStringLiteral("k15")), JSONValue(15));
    EXPECT_TRUE(compact(value).startsWith(R"({"a":0,"k0":20,"k1":21,"k10":10,)"));
}

} // namespace
