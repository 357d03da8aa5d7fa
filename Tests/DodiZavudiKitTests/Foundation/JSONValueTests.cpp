/*
 * Pins down how JSON text is read, refused, written and compared. Four tables feed parameterized
 * tests: a row supplies input and expected result, a short test body checks it, and the row's name
 * becomes the gtest suffix, so names must be unique within a table and made of letters, digits or
 * underscores. Another table compares UTF-8 string views with QString text. The single tests cover
 * what a row cannot show well, such as the nesting limit, whole round trips, access by kind,
 * byte-order marks and objects with many or repeated keys.
 */
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DodiZavudiKit;
using Array = JSONValue::Array;
using Object = JSONValue::Object;

namespace {

// The expected value gets its kind from the type of the initializer: 1.0 makes a number, true a
// bool, a QString a string and Array{} an empty array.
struct ParseCase {
    const char* name;
    QByteArray text;
    JSONValue expected;
};

class JSONValueParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JSONValueParse, GivesTheMatchingKind)
{
    const JSONValue value = JSONValue::parse(GetParam().text);
    // Checking the kind separately makes a failure show whether the parser chose the wrong kind or
    // the right kind with wrong content.
    EXPECT_EQ(value.kind(), GetParam().expected.kind());
    EXPECT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JSONValueParse,
    ::testing::Values(ParseCase{"integerIsNumber", "1", 1.0}, ParseCase{"trueIsBool", "true", true},
                      ParseCase{"digitStringIsString", "\"1\"", u"1"_qs}, ParseCase{"null", "null", JSONValue()},
                      ParseCase{"emptyArray", "[]", Array{}}, ParseCase{"emptyObject", "{}", Object{}},
                      ParseCase{"beyond2To53Rounds", "9007199254740993", 9007199254740992.0},
                      ParseCase{"fractionAndExponent", "-1.5e2", -150.0},
                      ParseCase{"escapes", R"("a\u00e9\/\ud83d\ude00\n")", u"aé/😀\n"_qs},
                      ParseCase{"rawUtf8", "\"gr\xc3\xbc\xc3\x9f\"", u"grüß"_qs},
                      ParseCase{"longestStringInItsValue", "\"fourteen bytes\"", u"fourteen bytes"_qs},
                      ParseCase{"shortestStringInABlock", "\"fifteen  bytes!\"", u"fifteen  bytes!"_qs},
                      ParseCase{"spaceAroundWithCr", " \r\n 5 \t\r", 5.0},
                      ParseCase{"nested", R"({"a":[1,{"b":null}],"c":false})",
                                Object{{u"a"_qs, Array{1, Object{{u"b"_qs, JSONValue()}}}}, {u"c"_qs, false}}},
                      ParseCase{"duplicateKeyLastWins", R"({"a":1,"a":2})", Object{{u"a"_qs, 2}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RefusedCase {
    const char* name;
    QByteArray text;
};

class JSONValueRefuses : public ::testing::TestWithParam<RefusedCase> {};

// A row passes when JSONError itself, or a type derived from it, is thrown; another exception type
// or a normal return fails it.
TEST_P(JSONValueRefuses, TextThatIsNotOneJsonValue) { EXPECT_THROW(JSONValue::parse(GetParam().text), JSONError); }

// 1e400 is above the largest double, about 1.8e308, and must be refused rather than become
// infinity. The bytes C0 AF are a two-byte spelling of the slash, 2F, which UTF-8 forbids, and FF
// cannot occur in UTF-8 at all. In "1 2" the first value is complete, so the refusal has to come
// from a check that nothing but space follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONValueRefuses,
    ::testing::Values(RefusedCase{"empty", ""}, RefusedCase{"onlySpace", " \r"}, RefusedCase{"truncatedWord", "tru"},
                      RefusedCase{"leadingZero", "01"}, RefusedCase{"bareDot", "1."}, RefusedCase{"plusSign", "+1"},
                      RefusedCase{"nan", "NaN"}, RefusedCase{"overflow", "1e400"}, RefusedCase{"trailingComma", "[1,]"},
                      RefusedCase{"missingColon", R"({"a" 1})"}, RefusedCase{"unknownEscape", R"("\x")"},
                      RefusedCase{"rawNewlineInString", "\"a\nb\""}, RefusedCase{"loneSurrogate", R"("\ud800")"},
                      RefusedCase{"invalidUtf8", "\"\xff\""}, RefusedCase{"overlongUtf8", "\"\xc0\xaf\""},
                      RefusedCase{"twoValues", "1 2"}, RefusedCase{"unterminatedString", "\"abc"},
                      RefusedCase{"unterminatedObject", R"({"a":1)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JSONValue, RefusesNestingBeyondItsLimitWithoutExhaustingTheStack)
{
    // A depth of 3 gives [[[]]]. The stated return type forces a real QByteArray even where Qt's
    // string builder makes + return an expression that refers to its temporary operands.
    const auto nested = [](int depth) -> QByteArray { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_NO_THROW(JSONValue::parse(nested(JSONValue::maxDepth)));
    // The brackets balance here, so the depth is the sole reason to refuse the text.
    EXPECT_THROW(JSONValue::parse(nested(JSONValue::maxDepth + 1)), JSONError);
    // A million unclosed brackets would be an error at the end of the text anyway. What counts is
    // that the parser gives up with an exception before recursion on that scale could use up the
    // stack.
    EXPECT_THROW(JSONValue::parse(QByteArray(1'000'000, '[')), JSONError);
}

struct WriteCase {
    const char* name;
    JSONValue value;
    QByteArray expected;
};

class JSONValueSerialize : public ::testing::TestWithParam<WriteCase> {};

TEST_P(JSONValueSerialize, WritesCompactJsonWithTheNumberRule)
{
    // The bytes are compared exactly, so added spaces or another spelling of the same number would
    // fail.
    EXPECT_EQ(GetParam().value.serialize(), GetParam().expected);
}

// Whole numbers are written without a fraction up to 2^53 - 1 in size: -9007199254740991 stays an
// integer, while 9007199254740992 already takes the exponent form. Negative zero loses its sign.
// Slashes are escaped in keys as well as in strings. A lone surrogate has no UTF-8 form and is
// written as U+FFFD, the bytes EF BF BD. That literal is split before the a because a is a hex
// digit and would otherwise be read as part of the \xbd escape.
INSTANTIATE_TEST_SUITE_P(Cases, JSONValueSerialize,
                         ::testing::Values(WriteCase{"integralDouble", 3.0, "3"}, WriteCase{"negativeZero", -0.0, "0"},
                                           WriteCase{"fraction", 0.5, "0.5"},
                                           WriteCase{"largestSafeNegative", -9007199254740991.0, "-9007199254740991"},
                                           WriteCase{"twoTo53IsFloating", 9007199254740992.0, "9.007199254740992e+15"},
                                           WriteCase{"hugeExponent", 1e300, "1e+300"},
                                           WriteCase{"shortestRoundTrip", 0.1, "0.1"},
                                           WriteCase{"slashEscaped", u"a/b"_qs, R"("a\/b")"},
                                           WriteCase{"quoteBackslashControl", u"\"\\\u0001\t"_qs, R"("\"\\\u0001\t")"},
                                           WriteCase{"nonAsciiRaw", u"é"_qs, "\"\xc3\xa9\""},
                                           WriteCase{"loneSurrogateAsReplacement",
                                                     QString(QString(QChar(0xD800)) + u"a"),
                                                     "\"\xef\xbf\xbd"
                                                     "a\""},
                                           WriteCase{"null", JSONValue(), "null"},
                                           WriteCase{"array", Array{true, JSONValue(), u""_qs}, R"([true,null,""])"},
                                           WriteCase{"object", Object{{u"k/"_qs, Array{}}}, R"({"k\/":[]})"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JSONValue, NonFiniteNumbersCannotBeWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // JSON has no spelling for NaN or infinity, so the writer throws instead of giving text that
    // its own parser would refuse.
    EXPECT_THROW(JSONValue(nan).serialize(), JSONError);
    EXPECT_THROW(JSONValue(-inf).serialize(), JSONError);
    // The infinity sits in an array inside an object, which shows that the error passes out
    // through both levels of nesting.
    EXPECT_THROW(JSONValue(Object{{u"a"_qs, Array{1, inf}}}).serialize(), JSONError);
}

TEST(JSONValue, ReadAndWrittenBackKeepsStructureAndTurnsWholeNumbersIntoIntegers)
{
    const QByteArray text = R"({"a":[5.0,0.25,{"b":null}],"c":"x/y","d":-0.0})";
    const JSONValue value = JSONValue::parse(text);
    const QByteArray written = value.serialize();
    // The texts differ, since 5.0 is written as 5 and -0.0 as 0, so the values are compared
    // instead. The member d still matches because 0.0 and -0.0 count as equal.
    EXPECT_EQ(JSONValue::parse(written), value);
    EXPECT_EQ(JSONValue::parse("[5.0]").serialize(), "[5]");
}

struct EqualityCase {
    const char* name;
    JSONValue a;
    JSONValue b;
    bool equal;
};

class JSONValueEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(JSONValueEquality, FollowsKindsContentAndCanonicalText)
{
    // Comparing the result of == with a flag lets the same body check rows that must differ as
    // well as rows that must match.
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
}

// Objects match by members whatever their order, arrays by position. The letter é may be one code
// point, U+00E9, or an e followed by the combining accent U+0301; both spellings count as the same
// text, in keys too, so comparing code units alone would break these rows. NaN keeps its
// floating-point meaning and differs even from itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONValueEquality,
    ::testing::Values(EqualityCase{"objectOrderIgnored", JSONValue::parse(R"({"a":1,"b":2})"),
                                   JSONValue::parse(R"({"b":2,"a":1})"), true},
                      EqualityCase{"arrayOrderKept", Array{1, 2}, Array{2, 1}, false},
                      EqualityCase{"arrayLength", Array{1}, Array{1, 1}, false},
                      EqualityCase{"zeroEqualsNegativeZero", 0.0, -0.0, true},
                      EqualityCase{"nanNotEqualToItself", std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::quiet_NaN(), false},
                      EqualityCase{"boolIsNotNumber", true, 1, false},
                      EqualityCase{"stringIsNotNumber", u"1"_qs, 1, false},
                      EqualityCase{"nullEqualsNull", JSONValue(), JSONValue(), true},
                      EqualityCase{"canonicallyEquivalentStrings", u"\u00e9"_qs, u"e\u0301"_qs, true},
                      EqualityCase{"canonicallyEquivalentKeys", Object{{u"\u00e9"_qs, 1}}, Object{{u"e\u0301"_qs, 1}},
                                   true},
                      EqualityCase{"differentStrings", u"e"_qs, u"\u00e9"_qs, false},
                      EqualityCase{"extraMember", Object{{u"a"_qs, 1}}, Object{{u"a"_qs, 1}, {u"b"_qs, 1}}, false},
                      EqualityCase{"memberValueDiffers", Object{{u"a"_qs, 1}}, Object{{u"a"_qs, 2}}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct TextCase {
    const char* name;
    QByteArray utf8;
    QString text;
    bool equal;
};

class JSONStringComparison : public ::testing::TestWithParam<TextCase> {};

// UTF-8 against UTF-16 without a conversion where both are ASCII, and as text where they are not.
TEST_P(JSONStringComparison, ComparesAsText)
{
    // The length is passed explicitly, so the string's extent does not depend on a terminating
    // zero.
    const JSONString string(std::string_view(GetParam().utf8.constData(), std::size_t(GetParam().utf8.size())));
    EXPECT_EQ(string == GetParam().text, GetParam().equal);
    // Converting first and comparing directly must give the same answer, which ties the direct
    // comparison to QString's own.
    EXPECT_EQ(string.toString() == GetParam().text, GetParam().equal);
}

// Lengths prove nothing beyond ASCII. The é takes two bytes and "ab" two UTF-16 units, yet they
// differ; "grüß" takes six bytes against four units, yet both sides are equal. A null QString
// counts as equal to an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, JSONStringComparison,
                         ::testing::Values(TextCase{"ascii", "event", u"event"_qs, true},
                                           TextCase{"asciiDiffers", "event", u"evens"_qs, false},
                                           TextCase{"shorter", "even", u"event"_qs, false},
                                           TextCase{"longer", "events", u"event"_qs, false},
                                           TextCase{"empty", "", QString(), true},
                                           TextCase{"beyondAscii", "gr\xc3\xbc\xc3\x9f", u"grüß"_qs, true},
                                           TextCase{"beyondAsciiDiffers", "gr\xc3\xbc\xc3\x9f", u"grüss"_qs, false},
                                           TextCase{"sameUnitsAsBytes", "\xc3\xa9", u"ab"_qs, false},
                                           TextCase{"surrogatePair", "\xf0\x9f\x98\x80", u"😀"_qs, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JSONValue, AccessorsAnswerOnlyForTheirKind)
{
    const JSONValue number = 2;
    EXPECT_EQ(number.ifNumber(), 2.0);
    EXPECT_FALSE(number.ifBool());
    EXPECT_FALSE(number.ifString());
    EXPECT_EQ(number.ifArray(), nullptr);
    EXPECT_EQ(number.ifObject(), nullptr);
    EXPECT_FALSE(number.isNull());
    // EXPECT_FALSE would not do here, because it also passes for a value that is no bool, as with
    // the number above. Comparing with false requires a stored false to be reported as an answer.
    EXPECT_EQ(JSONValue(false).ifBool(), false);
    ASSERT_NE(JSONValue(Array{1}).ifArray(), nullptr);
    // The pointer leads into a temporary value, which lives until the end of the full expression,
    // so it must not be kept for a later statement.
    EXPECT_EQ(JSONValue(Array{1}).ifArray()->size(), 1);
}

// A byte-order mark is an ordinary character inside strings and keys; before the value it is a stray
// byte, as the text of a line from the core never starts with one.
TEST(JSONValue, ByteOrderMarkIsAnOrdinaryCharacterInsideStrings)
{
    for (const QByteArray& text : {QByteArray(R"({"\ufeff":1,"":2})"), QByteArray("{\"\xEF\xBB\xBF\":1,\"\":2}")}) {
        const JSONValue value = JSONValue::parse(text);
        ASSERT_NE(value.ifObject(), nullptr) << text.constData();
        EXPECT_EQ(value.ifObject()->size(), 2) << text.constData();
        EXPECT_EQ(value.ifObject()->value(QString(QChar(0xFEFF))), JSONValue(1)) << text.constData();
    }
    for (const QByteArray& text : {QByteArray(R"(["\ufeff\ufeffa"])"), QByteArray("[\"\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                                  "a\"]")}) {
        const JSONValue value = JSONValue::parse(text);
        // Two marks in a row must both survive, so a conversion that drops a leading mark would be
        // noticed.
        EXPECT_EQ(value.ifArray()->at(0).ifString()->toString(), QString(2, QChar(0xFEFF)) + u"a") << text.constData();
        const QByteArray written = value.serialize();
        // The input spelling need not come back, so the written text is compared with what a
        // second round of parsing and writing makes of it.
        EXPECT_EQ(JSONValue::parse(written).serialize(), written);
        EXPECT_EQ(JSONValue::parse(written), value);
    }
    EXPECT_THROW(JSONValue::parse("\xEF\xBB\xBF{}"), JSONError);
}

// Large objects take the index path and hostile duplicate keys stay linear; the last duplicate wins.
TEST(JSONValue, LargeObjectsFindEveryMemberAndKeepTheLastDuplicate)
{
    QByteArray text = "{";
    // The counter runs from 0 to 39 but the keys wrap after k29, so k0 to k9 appear twice. For
    // example, k3 comes first with 3 and again with 33.
    for (int i = 0; i < 40; ++i)
        text += "\"k" + QByteArray::number(i % 30) + "\":" + QByteArray::number(i) + ",";
    text += "\"end\":true}";
    const JSONValue value = JSONValue::parse(text);
    const JSONValue::Object& object = *value.ifObject();
    // Thirty distinct keys and "end" make 31 members, although the text lists 41.
    EXPECT_EQ(object.size(), 31);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(object.value(u"k"_qs + QString::number(k)), JSONValue(k < 10 ? k + 30 : k)) << k;
    EXPECT_EQ(object.value(u"end"_qs), JSONValue(true));
    EXPECT_EQ(object.constFind(u"missing"_qs), object.constEnd());

    // The edits go to a copy: replacing k3 keeps the count, removing k4 lowers it to 30 and adding
    // "extra" brings it back to 31. Lookups and a round trip must still work afterwards.
    JSONValue::Object edited = object;
    edited.insert(u"k3"_qs, u"neu"_qs);
    edited.remove(u"k4"_qs);
    edited[u"extra"_qs] = JSONValue(1);
    EXPECT_EQ(edited.size(), 31);
    EXPECT_EQ(edited.value(u"k3"_qs), JSONValue(u"neu"_qs));
    EXPECT_FALSE(edited.contains(u"k4"_qs));
    EXPECT_EQ(edited.value(u"k29"_qs), JSONValue(29));
    EXPECT_EQ(JSONValue::parse(JSONValue(edited).serialize()), JSONValue(edited));
}

} // namespace
