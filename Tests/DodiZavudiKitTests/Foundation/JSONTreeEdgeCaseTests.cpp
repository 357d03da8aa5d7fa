// The edge cases both JSON trees share, read by the one engine beneath them: each case runs against
// the Kit's tree and the link's tree alike.
#include "BramwickLinkCore/JSON/JSONValue.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using Kit = DodiZavudiKit::JSONValue;
namespace Link = BramwickLinkCore;

struct TreeCase {
    const char* name;
    QByteArray text;
    // The same value written plainly (no duplicates, no escapes); none when the text is refused.
    std::optional<QByteArray> plain;
};

class JSONTreeEdgeCases : public ::testing::TestWithParam<TreeCase> {};

TEST_P(JSONTreeEdgeCases, ReadTheSameInBothTrees)
{
    const TreeCase& c = GetParam();
    if (!c.plain) {
        EXPECT_THROW(Kit::parse(c.text), DodiZavudiKit::JSONError);
        EXPECT_THROW(Link::JSON::parse(c.text), Link::JSONParseError);
        return;
    }
    EXPECT_EQ(Kit::parse(c.text), Kit::parse(*c.plain));
    EXPECT_EQ(Link::JSON::parse(c.text), Link::JSON::parse(*c.plain));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JSONTreeEdgeCases,
    ::testing::Values(
        TreeCase{"duplicateKeyLastWins", R"({"a":1,"b":2,"a":3})", R"({"b":2,"a":3})"},
        // Keys alike in length, first, middle and last character are still different keys.
        TreeCase{"lookAlikeKeysStayApart", R"({"axbxc":1,"aybxc":2,"axbxc":3})", R"({"aybxc":2,"axbxc":3})"},
        TreeCase{"escapedKeyDuplicatesPlainKey", R"({"ab":1,"a\u0062":2})", R"({"ab":2})"},
        TreeCase{"largeObjectDuplicates",
                 R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,)"
                 R"("k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k0":"last","k16":"end"})",
                 R"({"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,)"
                 R"("k12":12,"k13":13,"k14":14,"k15":15,"k0":"last","k16":"end"})"},
        TreeCase{"integralFractionIsAWholeNumber", "[5.0,1e2,-0,0.0e5]", "[5,100,0,0]"},
        TreeCase{"integerBeyond2To53Rounds", "9007199254740993", "9007199254740992"},
        TreeCase{"surrogatePair", R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
        TreeCase{"loneHighSurrogate", R"("\ud800")", std::nullopt},
        TreeCase{"loneLowSurrogate", R"("\udc00")", std::nullopt},
        TreeCase{"highSurrogateThenLetter", R"("\ud800\u0041")", std::nullopt},
        TreeCase{"highSurrogateAtEnd", R"("a\ud83d")", std::nullopt},
        TreeCase{"brokenUtf8", "\"\xC3\x28\"", std::nullopt}, TreeCase{"overlongUtf8", "\"\xC0\xAF\"", std::nullopt},
        TreeCase{"surrogateEncodedInUtf8", "\"\xED\xA0\x80\"", std::nullopt},
        TreeCase{"beyondUnicodeInUtf8", "\"\xF4\x90\x80\x80\"", std::nullopt},
        TreeCase{"truncatedUtf8", "\"\xE2\x82\"", std::nullopt},
        TreeCase{"utf8InKey", "{\"\xC3\xA9\":1}", R"({"é":1})"},
        TreeCase{"brokenUtf8InKey", "{\"\xC3\":1}", std::nullopt},
        TreeCase{"numberWithoutIntegerDigits", "-.5", std::nullopt},
        TreeCase{"numberWithoutFractionDigits", "1.e5", std::nullopt},
        TreeCase{"numberWithoutExponentDigits", "1e+", std::nullopt}, TreeCase{"leadingZero", "012", std::nullopt},
        TreeCase{"overflowingNumber", "1e400", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Numbers read as the full conversion of the standard library reads them, on the quick path for short
// literals and the exact one for the rest.
TEST(JSONTreeNumbers, ReadAsTheCorrectlyRoundedDouble)
{
    for (const char* literal : {"0",
                                "-0",
                                "7",
                                "-42",
                                "4007",
                                "0.1",
                                "0.3",
                                "72.25",
                                "1800.5",
                                "-0.000123",
                                "4.35",
                                "2.5e-3",
                                "1E22",
                                "1e23",
                                "123456789012345678",
                                "12345678901234567890",
                                "9007199254740991",
                                "9007199254740993",
                                "0.1e-22",
                                "3.14159e-7",
                                "1.7976931348623157e308",
                                "2.2250738585072014e-308",
                                "123456789012345678901234567890",
                                "0.30000000000000004",
                                "1234567.890123456789",
                                "100000000000000000000000e-22"}) {
        SCOPED_TRACE(literal);
        double expected = 0;
        std::from_chars(literal, literal + std::strlen(literal), expected); // as strtod reads it in the C locale
        const double kit = *Kit::parse(literal).ifNumber();
        const double link = *Link::JSON::parse(literal).number();
        EXPECT_EQ(kit, expected);
        EXPECT_EQ(std::signbit(kit), std::signbit(expected));
        EXPECT_EQ(link, expected);
        EXPECT_EQ(std::signbit(link), std::signbit(expected));
    }
}

// Where the two trees differ on purpose: the Kit reads an underflowing number as zero, the link refuses it.
TEST(JSONTreeNumbers, UnderflowIsZeroInTheKitAndRefusedOnTheLink)
{
    EXPECT_EQ(Kit::parse("1e-400"), Kit(0.0));
    EXPECT_THROW(Link::JSON::parse("1e-400"), Link::JSONParseError);
}

} // namespace
