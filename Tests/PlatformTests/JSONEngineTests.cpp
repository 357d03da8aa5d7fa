// The engine reads with simdjson where it can and with its own reader elsewhere; both must report
// exactly the same for every text, the same values in the same order or the same failure.
#include "Platform/JSONEngine.h"
#include "TestSupport/GermanLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace Platform::JSONEngine;

// What a reader reports, written down: numbers to the last bit and with their sign, text in hex.
class Transcript final : public Events {
public:
    QByteArray text;
    // A size announced at a start must be the number of items that follow.
    bool hintsHeld = true;

    void null() override { add("null"); }
    void boolean(bool value) override { add(value ? "true" : "false"); }
    void number(double value) override
    {
        // 17 significant digits tell any two different doubles apart. The sign is noted separately
        // because -0.0 and 0.0 compare equal.
        add(QByteArray::number(value, 'g', 17) + (std::signbit(value) ? " negative" : ""));
    }
    // Hex keeps zero bytes and byte-order marks visible, and a space inside a text cannot be taken
    // for the gap between two entries.
    void string(std::string_view utf8) override { add("\"" + hex(utf8) + "\""); }
    void key(std::string_view utf8) override
    {
        add("key " + hex(utf8));
        // For {"a":1} the count goes to 1 with the key, back to 0 here, and to 1 again with the
        // value. A key comes only inside an object, so there is an open container to correct.
        --m_open.back().counted; // the member counts once, with its value
    }
    void beginArray(std::size_t sizeHint) override { begin("[", sizeHint); }
    void endArray() override { end("]"); }
    void beginObject(std::size_t sizeHint) override { begin("{", sizeHint); }
    void endObject() override { end("}"); }
    // A reader may begin again after it has already reported something. Everything noted so far
    // has to go, open containers included, or the entries of the abandoned run would stand in
    // front of the new ones.
    void restart() override
    {
        text.clear();
        hintsHeld = true;
        m_open.clear();
    }

private:
    // One container that has begun but not ended, with the size announced for it and the items
    // seen so far.
    struct Open {
        std::size_t hint;
        std::ptrdiff_t counted = 0;
    };

    static QByteArray hex(std::string_view utf8) { return QByteArray(utf8.data(), qsizetype(utf8.size())).toHex(); }

    // Counts the entry towards the innermost open container; a value at the top has none.
    void add(const QByteArray& entry)
    {
        if (!m_open.empty())
            ++m_open.back().counted;
        text += entry + ' ';
    }
    void begin(const char* mark, std::size_t hint)
    {
        // Added before the push, so that the container counts as an item of its parent and not of
        // itself.
        add(mark);
        m_open.push_back({hint});
    }
    void end(const char* mark)
    {
        const Open open = m_open.back();
        m_open.pop_back();
        // A hint of 0 promises nothing and is accepted whatever follows. For [7,8] a hint of 2
        // holds and 3 does not. One wrong hint stays recorded, as later containers cannot set the
        // flag back to true.
        hintsHeld = hintsHeld && (open.hint == 0 || std::ptrdiff_t(open.hint) == open.counted);
        text += QByteArray(mark) + ' ';
    }

    std::vector<Open> m_open;
};

// Holds either a transcript or a failure, never both. The defaulted comparison includes hintsHeld,
// so two readers that differ only there are unequal.
struct Outcome {
    std::optional<QByteArray> transcript;
    std::optional<SyntaxError> failure;
    bool hintsHeld = true;
    bool operator==(const Outcome&) const = default;
};

template <typename Read> Outcome outcome(Read read)
{
    Transcript transcript;
    try {
        read(transcript);
    } catch (const Failure& failure) {
        // What was reported before the failure is dropped, since the readers may notice the same
        // error at different points. Only the kind of failure is compared, and the hints of
        // containers left open are not judged.
        return {std::nullopt, failure.kind, true};
    }
    return {transcript.text, std::nullopt, transcript.hintsHeld};
}

// Googletest finds this by argument-dependent lookup and uses it to show both outcomes when a
// comparison fails.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    if (outcome.failure)
        *out << "failure " << int(*outcome.failure);
    else
        *out << outcome.transcript->constData() << (outcome.hintsHeld ? "" : " (wrong size hint)");
}

// The rule sets differ in the nesting they allow, in whether a number too small for a double reads
// as zero, and in whether a leading byte-order mark is skipped. A case without options of its own
// uses this set.
constexpr ReadOptions kitRules{.maxDepth = 512, .underflowIsZero = true};
constexpr ReadOptions linkRules{.maxDepth = 64, .underflowIsZero = false};
constexpr ReadOptions fileRules{.maxDepth = 512, .underflowIsZero = true, .skipLeadingByteOrderMark = true};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its suite.
struct ReadCase {
    const char* name;
    QByteArray text;
    ReadOptions options = kitRules;
};

void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }

// nested(2) is "[[]]"; depth counts the arrays that are open at once.
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// Rows as the day table of an answer has them, some with a member more or in another order.
QByteArray tableOfRows()
{
    QByteArray rows = "[";
    // The shape changes from row to row: row 0 has a note, a second "steps" and one workout, while
    // row 1 has none of these. A reader that expects every row to look like the one before is thus
    // proved wrong again and again.
    for (int row = 0; row < 300; ++row) {
        if (row)
            rows += ',';
        rows += "{\"day\":\"2016-0" + QByteArray::number(1 + row % 9) + "-1" + QByteArray::number(row % 10) +
                "\",\"steps\":" + QByteArray::number(row * 37) + ",\"kcal\":" + QByteArray::number(1800.5 + row) +
                ",\"label\":\"Mo., " + QByteArray::number(row) +
                ". M\xC3\xA4rz\",\"done\":" + (row % 3 ? "true" : "false");
        if (row % 7 == 0)
            rows += ",\"note\":null";
        // Repeats a key that the row already has, so the handling of duplicates is compared inside
        // a large table as well.
        if (row % 11 == 0)
            rows += ",\"steps\":0";
        rows += ",\"workouts\":[" + QByteArray(row % 4 ? "" : "{\"kind\":\"run\",\"minutes\":42}") + "]}";
    }
    return rows + "]";
}

class JSONEngineReaders : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JSONEngineReaders, ReportTheSame)
{
    const ReadCase& c = GetParam();
    const Outcome both = outcome([&](Events& events) { read(c.text, c.options, events); });
    const Outcome own = outcome([&](Events& events) { readWithOwnReader(c.text, c.options, events); });
    EXPECT_EQ(both, own);
    // Checked for one reader only: the comparison above has already shown that the other has the
    // same flag.
    EXPECT_TRUE(both.hintsHeld);
}

// The C library's German locale reads "1.5e400" as 1: the readers must not depend on it.
TEST_P(JSONEngineReaders, ReportTheSameInAGermanLocale)
{
    const ReadCase& c = GetParam();
    // Taken before the locale changes, as the yardstick for both readers; the guard below then
    // holds until the end of the test.
    const Outcome plain = outcome([&](Events& events) { readWithOwnReader(c.text, c.options, events); });
    const TestSupport::GermanLocale german;
    EXPECT_EQ(outcome([&](Events& events) { readWithOwnReader(c.text, c.options, events); }), plain);
    EXPECT_EQ(outcome([&](Events& events) { read(c.text, c.options, events); }), plain);
}

// No row states an expected result, only that the readers agree. 9007199254740993 is 2^53 + 1,
// which no double can hold, so both must round it alike, to 9007199254740992. The date strings
// contain the characters "-0" outside any number, beside a real zero, so a search of the raw text
// for a negative zero would be misled.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JSONEngineReaders,
    ::testing::Values(
        ReadCase{"zero", "[0,-0,-0.0,-0e3,0.0]"}, ReadCase{"negativeZeroAlone", "-0"},
        ReadCase{"negativeZeroAfterADateInAString", R"(["2016-05-01",-0,0])"},
        ReadCase{"zeroBesideADateInAString", R"({"day":"2016-05-01","steps":0})"},
        ReadCase{"underflowInTheKit", "[1e-400,-1e-400,4.9e-324,2.2250738585072014e-308]"},
        ReadCase{"underflowOnTheLink", "[1,1e-400]", linkRules},
        ReadCase{"subnormalOnTheLink", "[4.9e-324]", linkRules},
        ReadCase{"zeroFractionOnTheLink", "[0.0,-0.0,1.5]", linkRules},
        ReadCase{"integersBeyond2To53", "[9007199254740993,-9007199254740993,18446744073709551615]"},
        ReadCase{"integersBeyond64Bits", "[18446744073709551616,-9223372036854775809,123456789012345678901234567890]"},
        ReadCase{"exactAndRounded",
                 "[0.1,0.30000000000000004,1E22,1e23,100000000000000000000000e-22,1.7976931348623157e308]"},
        ReadCase{"overflow", "[1,1e400]"}, ReadCase{"overflowWithAFraction", "[1.5e400]"},
        ReadCase{"underflowWithAFractionOnTheLink", "[2.5e-400]", linkRules}, ReadCase{"missingDigits", "[-.5]"},
        ReadCase{"leadingZero", "012"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Strings, JSONEngineReaders,
    ::testing::Values(ReadCase{"escapes", R"(["a\u00e9\/\ud83d\ude00\n\t\"\\","\u0000"])"},
                      ReadCase{"rawUtf8AndByteOrderMarks",
                               "[\"gr\xC3\xBC\xC3\x9F\",\"\xEF\xBB\xBF\xEF\xBB\xBFx\",\"\xF0\x9F\x98\x80\"]"},
                      ReadCase{"escapedKeyEqualToAPlainOne", R"({"ab":1,"a\u0062":2})"},
                      ReadCase{"loneSurrogate", R"(["\ud800"])"},
                      ReadCase{"surrogateThenLetter", R"(["\ud800\u0041"])"}, ReadCase{"brokenUtf8", "[\"\xC3\x28\"]"},
                      ReadCase{"surrogateInUtf8", "[\"\xED\xA0\x80\"]"}, ReadCase{"controlCharacter", "[\"a\nb\"]"},
                      ReadCase{"unknownEscape", R"(["\x"])"}, ReadCase{"unterminated", "[\"abc"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The nesting cases sit on both sides of each limit: 512 and 513 for the default rules, 64 and 65
// for the link's. The leading byte-order mark appears under two rule sets, since only fileRules
// skips it.
INSTANTIATE_TEST_SUITE_P(Structure, JSONEngineReaders,
                         ::testing::Values(ReadCase{"scalarsAtTheTop", " \r\n true \t\r"},
                                           ReadCase{"emptyContainers", R"([[],{},[{}],{"a":[]}])"},
                                           ReadCase{"duplicateKeys", R"({"a":1,"b":2,"a":3})"},
                                           ReadCase{"tableOfRows", tableOfRows()},
                                           ReadCase{"atTheKitsNestingLimit", nested(512)},
                                           ReadCase{"beyondTheKitsNestingLimit", nested(513)},
                                           ReadCase{"farBeyondTheKitsNestingLimit", nested(1500)},
                                           ReadCase{"atTheLinksNestingLimit", nested(64), linkRules},
                                           ReadCase{"beyondTheLinksNestingLimit", nested(65), linkRules},
                                           ReadCase{"leadingByteOrderMark", "\xEF\xBB\xBF{}"},
                                           ReadCase{"leadingByteOrderMarkInAFile", "\xEF\xBB\xBF{\"a\":1}", fileRules},
                                           ReadCase{"empty", ""}, ReadCase{"trailingComma", "[1,]"},
                                           ReadCase{"missingColon", R"({"a" 1})"}, ReadCase{"twoValues", "1 2"},
                                           ReadCase{"truncatedWord", "tru"},
                                           ReadCase{"unterminatedObject", R"({"a":1)"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Texts are widened in groups while they are ASCII and one by one from the first other byte; every
// length and position of that byte around the groups' edges gives what Qt's own decoder gives.
TEST(JSONEngineText, MatchesQtsDecoderAroundTheAsciiGroupsEdges)
{
    // Characters of two, three and four bytes; the last one becomes a surrogate pair in UTF-16, so
    // one character gives two code units.
    const QList<QByteArray> others{"\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    for (qsizetype length = 0; length <= 40; ++length) {
        const QByteArray ascii(length, 'a');
        EXPECT_EQ(textFromUtf8(ascii.constData(), ascii.size()), QString::fromUtf8(ascii)) << length;
        for (const QByteArray& other : others)
            for (qsizetype at = 0; at <= length; ++at) {
                // Puts the character before position at, so it stands first when at is 0 and last
                // when at equals length.
                const QByteArray text = ascii.first(at) + other + ascii.sliced(at);
                TextMaker maker;
                EXPECT_EQ(maker.make(std::string_view(text.constData(), std::size_t(text.size()))),
                          QString::fromUtf8(text))
                    << length << " " << at;
                EXPECT_EQ(textFromUtf8(text.constData(), text.size()), QString::fromUtf8(text)) << length << " " << at;
            }
    }
    // 2002 bytes that make 2001 characters, far longer than the texts of the loop, with the change
    // from ASCII in the middle.
    const QByteArray long_ = QByteArray(1000, 'x') + "\xC3\xA4" + QByteArray(1000, 'y');
    EXPECT_EQ(textFromUtf8(long_.constData(), long_.size()), QString::fromUtf8(long_));
}

} // namespace
