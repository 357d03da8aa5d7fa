// The direct decoder of "dashboard.view" against the tree's: the same model, or none so that the tree
// decides. Real answers of the stand-in core and a table of the texts where simdjson and the tree could
// read differently.
#include "DashboardFixtures.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Backends/DashboardParams.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The result as the app reads it: inside an answer line, whose own object counts towards the nesting
// limit.
std::optional<DashboardView> throughTheTree(const QByteArray& result)
{
    // Text that does not parse and JSON of the wrong shape both come back as nullopt. Any other
    // exception leaves the function and fails the test.
    try {
        // The result is pasted in unchecked, so text after it, such as the x of trailingText,
        // breaks the whole line.
        const JSONValue line = JSONValue::parse(QByteArray(R"({"jsonrpc":"2.0","id":1,"result":)" + result + "}"));
        return DashboardView::decode(line.ifObject()->value(u"result"_s));
    } catch (const JSONError&) {
    } catch (const DecodingError&) {
    }
    return std::nullopt;
}

// The same bytes go through decodeBytes and through JSONValue, and the two models must be equal.
// The direct decoder gets no leave to fall back here, because a fallback on ordinary answers would
// go unnoticed in the app.
TEST(DashboardViewBytesTest, StandInAnswersOfEveryPeriodDecodeDirectlyAsThroughTheTree)
{
    ASSERT_TRUE(TestSupport::StandInCore::bundled()) << "the bundled stand-in core is missing; build bundle-resources";
    TestSupport::StandInCore core;
    const std::shared_ptr<RPCConnection> connection = core.start();
    // Awaited before the first request, so that the views asked for below come from a core whose
    // demo has started.
    TestSupport::runTask(core.backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    // Asks for one view over the connection and writes the answer out as text again. Both decoders
    // therefore read the serialized form, not the line as it came from the core.
    const auto result = [&](qint64 days, const std::optional<CompareRequest>& compare, bool editing) {
        return TestSupport::runTask(connection->call(u"dashboard.view"_s,
                                                     DashboardParams::view(days, compare, editing, true),
                                                     std::chrono::milliseconds(600s)),
                                    120s)
            .serialize();
    };
    // The periods come from the core's own answer for 14 days, so the loop follows that list
    // without a copy of it here.
    const QList<DashboardRange> ranges =
        DashboardView::decode(JSONValue::parse(result(14, std::nullopt, false))).ranges;
    // With no ranges the loop below would run zero times and the test would pass without comparing
    // anything.
    ASSERT_FALSE(ranges.isEmpty());
    for (const DashboardRange& range : ranges) {
        // Comparison and editing are each switched on alone, against a plain request for the same
        // period.
        const std::pair<std::optional<CompareRequest>, bool> variants[] = {
            {std::nullopt, false},
            {CompareRequest{CompareKind::previous, {}, {}}, false},
            {std::nullopt, true},
        };
        for (const auto& [compare, editing] : variants) {
            SCOPED_TRACE(std::to_string(range.days) + (compare ? " compared" : "") + (editing ? " editing" : ""));
            const QByteArray bytes = result(range.days, compare, editing);
            const std::optional<DashboardView> direct = DashboardView::decodeBytes(bytes);
            ASSERT_TRUE(direct) << "a real answer should not need the tree";
            EXPECT_EQ(*direct, DashboardView::decode(JSONValue::parse(bytes)));
        }
    }
}

// Whether the direct decoder must take the text itself, may leave it to the tree, or must leave it
// because the tree refuses it.
enum class Expect { direct, eitherWay, refused };

// One row of the table. The name also becomes the gtest parameter name, so it must be unique and
// hold nothing but letters, digits and underscores.
struct EdgeCase {
    const char* name;
    // The bare result without the answer line around it: decodeBytes gets it like this, while
    // throughTheTree adds the line itself.
    QString result;
    Expect expect;
};

// gtest finds this by argument lookup and prints the name on a failure. Without it the row would
// be shown as a dump of its raw bytes.
void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }

// The cell text goes between the brackets as it stands, so a caller can also pass several cells
// joined by commas.
QString answerWithCell(const QString& cell)
{
    return answer(dayTableSection(uR"({"day":"2025-03-01","label":"Sa","workoutsShort":"","cells":[%1]})"_s.arg(cell)));
}

// The sort text is not quoted or checked, which lets a case write a number exactly as the decoders
// should meet it, such as -0 or 1e400.
QString sortedBy(const QString& sort) { return answerWithCell(uR"({"key":"steps","text":"t","sort":%1})"_s.arg(sort)); }

// The label brings its own quotes, so escapes and broken characters reach the decoders as written.
// The replacement finds its place only while the fixture's subtitle is exactly "Woche".
QString withLabel(const QString& label)
{
    return answer().replace(u"\"subtitle\":\"Woche\""_s, u"\"subtitle\":"_s + label);
}

// Puts balanced empty arrays under a key the model does not use. The answer line and the result
// object count as levels too: 510 arrays make 512 levels, which the tree still reads, and 511 make
// 513, which it refuses.
QString nested(int depth) { return answer({}, u",\"unknown\":"_s + QString(depth, u'[') + QString(depth, u']')); }

// The sort value of the first row's first cell: a double the model keeps as read, sign included.
std::optional<std::uint64_t> sortBits(const DashboardView& view)
{
    // Sections of another kind give a null pointer and are passed over, as is a table whose first
    // cell has no numeric sort value.
    for (const DashboardSectionView& section : view.sections)
        if (const DayTableSection* table = section.as<DayTableSection>())
            if (!table->rows.isEmpty() && !table->rows[0].cells.isEmpty() && table->rows[0].cells[0].sort &&
                table->rows[0].cells[0].sort->number())
                return std::bit_cast<std::uint64_t>(*table->rows[0].cells[0].sort->number());
    return std::nullopt;
}

class DashboardViewBytesEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// First the tree's verdict must match the row, then the direct decoder is held to it. A nullopt
// from decodeBytes is a failure only for rows marked direct; for eitherWay it simply ends the
// test.
TEST_P(DashboardViewBytesEdgeTest, ReadsAsTheTreeOrLeavesItToTheTree)
{
    const EdgeCase& edge = GetParam();
    const QByteArray bytes = edge.result.toUtf8();
    const std::optional<DashboardView> tree = throughTheTree(bytes);
    const std::optional<DashboardView> direct = DashboardView::decodeBytes(bytes);
    // Checks the row itself: a text marked refused that the tree reads, or the reverse, would make
    // the checks below meaningless.
    ASSERT_EQ(tree.has_value(), edge.expect != Expect::refused) << "the case does not test what it says";
    if (edge.expect == Expect::refused) {
        EXPECT_EQ(direct, std::nullopt);
    }
    if (edge.expect == Expect::direct) {
        ASSERT_TRUE(direct);
    }
    if (direct) {
        EXPECT_EQ(*direct, *tree);
        // 0.0 == -0.0 holds for doubles, so comparing values alone would miss a lost sign. The bit
        // patterns differ in the top bit.
        EXPECT_EQ(sortBits(*direct), sortBits(*tree));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardViewBytesEdgeTest,
    ::testing::Values(
        EdgeCase{"repeatedKeyLastWins", answerWithCell(uR"({"key":"steps","text":"a","sort":1,"text":"b"})"_s),
                 Expect::direct},
        EdgeCase{"repeatedKeyOfAnotherKindFirst",
                 answerWithCell(uR"({"key":"steps","text":"a","sort":true,"sort":2})"_s), Expect::direct},
        EdgeCase{"repeatedKeyLastNull", answerWithCell(uR"({"key":"steps","text":"a","sort":1,"sort":null})"_s),
                 Expect::direct},
        EdgeCase{"escapedKeyRepeatsPlainKey",
                 answerWithCell(uR"({"key":"steps","text":"a","sort":1,"te\u0078t":"b"})"_s), Expect::direct},
        EdgeCase{"repeatedRequiredKeyLastNull", answerWithCell(uR"({"key":"steps","text":"a","text":null})"_s),
                 Expect::refused},
        EdgeCase{"negativeZeroInteger", sortedBy(u"-0"_s), Expect::eitherWay},
        EdgeCase{"negativeZeroFraction", sortedBy(u"-0.0"_s), Expect::direct},
        EdgeCase{"negativeZeroInAText", withLabel(u"\"a,-0\""_s), Expect::eitherWay},
        EdgeCase{"underflowToZero", sortedBy(u"1e-400"_s), Expect::direct},
        EdgeCase{"negativeUnderflowToZero", sortedBy(u"-1e-400"_s), Expect::direct},
        EdgeCase{"smallestSubnormal", sortedBy(u"4.9e-324"_s), Expect::direct},
        EdgeCase{"subnormalRoundingUp", sortedBy(u"2.4703282292062328e-324"_s), Expect::direct},
        EdgeCase{"largestDouble", sortedBy(u"1.7976931348623157e308"_s), Expect::direct},
        EdgeCase{"overflowingNumber", sortedBy(u"1e400"_s), Expect::refused},
        EdgeCase{"integerBeyond2To53", sortedBy(u"9007199254740993"_s), Expect::direct},
        EdgeCase{"integerBeyondInt64", sortedBy(u"18446744073709551615"_s), Expect::direct},
        EdgeCase{"integerBeyondUint64", sortedBy(u"18446744073709551616"_s), Expect::eitherWay},
        EdgeCase{"manyDigits", sortedBy(u"0.30000000000000000000000000000000000001"_s), Expect::direct},
        EdgeCase{"periodBeyondInt64",
                 answer().replace(u"\"days\":14,\"ranges\""_s, u"\"days\":9223372036854775808,\"ranges\""_s),
                 Expect::refused},
        EdgeCase{"escapes", withLabel(uR"("\u00e9\n\/\"\\\u0000")"_s), Expect::direct},
        EdgeCase{"surrogatePair", withLabel(uR"("\ud83d\ude00")"_s), Expect::direct},
        EdgeCase{"byteOrderMarkStartsAText", withLabel(u"\"\ufeffWoche\""_s), Expect::direct},
        EdgeCase{"loneHighSurrogate", withLabel(uR"("\ud800")"_s), Expect::refused},
        EdgeCase{"loneLowSurrogate", withLabel(uR"("\udc00")"_s), Expect::refused},
        EdgeCase{"highSurrogateThenLetter", withLabel(uR"("\ud800\u0041")"_s), Expect::refused},
        EdgeCase{"controlCharacterInAText", withLabel(u"\"a\u0001\""_s), Expect::refused},
        EdgeCase{"byteOrderMarkBeforeTheResult", u"\ufeff"_s + answer(), Expect::refused},
        EdgeCase{"nestedToTheLimit", nested(510), Expect::eitherWay},
        EdgeCase{"nestedBeyondTheLimit", nested(511), Expect::refused},
        EdgeCase{"trailingText", answer() + u"x"_s, Expect::refused}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The integer -0 is looked for in whole blocks of the text: wherever it falls in one, the model keeps
// the tree's -0.0.
TEST(DashboardViewBytesTest, NegativeZeroIntegerAnywhereInABlockKeepsItsSign)
{
    // Each round lengthens the first cell's key by one letter and so moves the -0 one byte on. 64
    // rounds bring it to every offset of a 64-byte block.
    for (int shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE(shift);
        // The 64 letters of the second cell keep more than a block's length of text behind the
        // number, so it is not near the end of the input.
        const QByteArray bytes =
            answerWithCell(uR"({"key":"%1","text":"t","sort":-0},{"key":"steps","text":"%2","sort":1})"_s.arg(
                               QString(shift, u'k'), QString(64, u't')))
                .toUtf8();
        const std::optional<DashboardView> tree = throughTheTree(bytes);
        ASSERT_TRUE(tree);
        // Makes sure the tree itself yields -0.0 here; otherwise both sides could agree on a plain
        // zero.
        ASSERT_EQ(sortBits(*tree), std::bit_cast<std::uint64_t>(-0.0));
        // A nullopt from the direct decoder means the tree decides, so value_or puts the tree's
        // model in its place and the round passes.
        EXPECT_EQ(sortBits(DashboardView::decodeBytes(bytes).value_or(*tree)), sortBits(*tree));
    }
}

// Bytes that are not UTF-8 cannot be written in a QString case above.
TEST(DashboardViewBytesTest, RefusesInvalidUtf8LikeTheTree)
{
    // A lead byte without its continuation byte, an overlong form of the slash, and the surrogate
    // U+D800 written as three bytes.
    for (const QByteArray& broken : {QByteArray("\xC3\x28"), QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80")}) {
        // The bytes are swapped in after toUtf8, since a QString could not carry them through the
        // conversion unchanged.
        const QByteArray bytes = answer().toUtf8().replace("Woche", broken);
        EXPECT_EQ(throughTheTree(bytes), std::nullopt);
        EXPECT_EQ(DashboardView::decodeBytes(bytes), std::nullopt);
    }
}

} // namespace
