/*
 * Feeds byte chunks to LineFramer and checks which lines come back, what stays in its buffer and
 * where the bytes lie in memory. An append returns the lines completed by that chunk, and the
 * unfinished tail waits in buffer() for the next one, so a framer carries state from call to call.
 * The long-line tests compare data pointers to see when the bytes move. The last table sets a
 * small limit and covers both ways of treating a line that exceeds it.
 */
#include "DodiZavudiKit/Core/LineFramer.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

struct FramerCase {
    const char* name;
    QList<QByteArray> chunks;
    // Entry i is what append returns for chunk i, so both lists need the same length; {{}} means
    // one chunk that completes no line.
    QList<QList<QByteArray>> linesPerChunk;
    QByteArray finalBuffer;
};

class LineFramerCases : public ::testing::TestWithParam<FramerCase> {};

// Every line leaves the room past its end that lets the JSON engine read it in place.
TEST_P(LineFramerCases, ReturnsCompleteLinesAndKeepsTheTail)
{
    const FramerCase& c = GetParam();
    LineFramer framer;
    for (qsizetype i = 0; i < c.chunks.size(); ++i) {
        const QList<QByteArray> lines = framer.append(c.chunks[i]);
        EXPECT_EQ(lines, c.linesPerChunk[i]) << "chunk " << i;
        for (const QByteArray& line : lines)
            EXPECT_GE(line.capacity() - line.size(), LineFramer::padding) << line.constData();
    }
    EXPECT_EQ(framer.buffer(), c.finalBuffer);
}

// In tailJoinsNextChunk the first chunk completes a and leaves b, which the second chunk turns
// into bc. Framing works on bytes: a carriage return stays in the line, and a character split
// between two chunks comes out whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFramerCases,
    ::testing::Values(FramerCase{"tailJoinsNextChunk", {"a\nb", "c\n"}, {{"a"}, {"bc"}}, ""},
                      FramerCase{"emptyLinesDropped", {"\n\n\n"}, {{}}, ""},
                      FramerCase{"crKept", {"{}\r\n"}, {{"{}\r"}}, ""},
                      FramerCase{"oneBytePerAppend", {"a", "b", "c", "\n"}, {{}, {}, {}, {"abc"}}, ""},
                      FramerCase{"severalLinesAndAStart", {"x\ny\n\nzz"}, {{"x", "y"}}, "zz"},
                      FramerCase{"emptyChunkWhileHolding", {"ab", ""}, {{}, {}}, "ab"},
                      FramerCase{"emptyChunkOnEmptyBuffer", {""}, {{}}, ""},
                      FramerCase{"splitInsideMultiByteCharacter", {"\xc3", "\xa9\n"}, {{}, {"\xc3\xa9"}}, ""},
                      FramerCase{"newlineFirstInChunkEndsHeldLine", {"abc", "\ndef"}, {{}, {"abc"}}, "def"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LineFramer, PassesAVeryLongLineWhole)
{
    LineFramer framer;
    const QByteArray piece(64 * 1024, 'x');
    // 32 pieces of 64 KiB make a line of 2 MiB, and no piece may release a part of it before the
    // newline.
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(framer.append(piece).isEmpty());
    const QList<QByteArray> lines = framer.append("\n");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), 32 * piece.size());
    EXPECT_TRUE(framer.buffer().isEmpty());
}

// A long line is moved out, not copied; the next one as long grows its buffer once, from its second
// piece to what the first one needed, instead of being copied at every step of growth.
TEST(LineFramer, GathersALongLineInOneBufferAndMovesItOut)
{
    LineFramer framer;
    const QByteArray piece(64 * 1024, 'x');
    for (int round = 0; round < 2; ++round) {
        framer.append(piece);
        framer.append(piece);
        // Taken after the second piece, since the buffer may still move up to there; in the second
        // round the address must then hold for the other 30 pieces. The first round may move
        // freely, as no earlier line has shown the size needed.
        const char* gathered = framer.buffer().constData();
        for (int i = 2; i < 32; ++i) {
            framer.append(piece);
            if (round == 1) {
                ASSERT_EQ(framer.buffer().constData(), gathered) << "piece " << i;
            }
        }
        const char* held = framer.buffer().constData();
        const QList<QByteArray> lines = framer.append("\n");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].size(), 32 * piece.size());
        EXPECT_EQ(lines[0].constData(), held);
    }
}

// Beyond the largest answers a line under a limit moves once, to room for the whole limit, instead of
// at every step of growth.
TEST(LineFramer, AHugeLineUnderALimitMovesOnceWhileItGrows)
{
    constexpr qsizetype limit = 64 * 1024 * 1024;
    constexpr qsizetype largestAnswers = 4 * 1024 * 1024;
    LineFramer framer(limit, LineFramer::Overlong::discard);
    const QByteArray piece(1024 * 1024, 'x');
    int moves = 0;
    const char* data = nullptr;
    // 60 pieces of 1 MiB stay below the limit of 64 MiB, so the line must come out whole.
    for (int i = 0; i < 60; ++i) {
        framer.append(piece);
        if (framer.buffer().size() <= largestAnswers)
            continue;
        // The first address is recorded at 5 MiB, the first size above largestAnswers, so earlier
        // moves do not count.
        if (data && data != framer.buffer().constData())
            ++moves;
        data = framer.buffer().constData();
    }
    EXPECT_LE(moves, 1);
    const QList<QByteArray> lines = framer.append("\n");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), 60 * piece.size());
}

struct LimitCase {
    const char* name;
    LineFramer::Overlong overlong;
    QList<QByteArray> chunks;
    QList<QByteArray> lines; // of all chunks together
    QByteArray finalBuffer;
};

class LineFramerLimit : public ::testing::TestWithParam<LimitCase> {};

// With a limit of 4 bytes: an overlong line never sits in the buffer, whatever the chunks.
TEST_P(LineFramerLimit, OverlongLinesAreDiscardedOrCutAndNeverHeld)
{
    const LimitCase& c = GetParam();
    LineFramer framer(4, c.overlong);
    QList<QByteArray> lines;
    for (const QByteArray& chunk : c.chunks) {
        lines += framer.append(chunk);
        EXPECT_LE(framer.buffer().size(), 4);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(framer.buffer(), c.finalBuffer);
}

using enum LineFramer::Overlong;
// abcdefgh is over the limit of 4: discard hands out one empty line in its place, cut hands out
// abcd, and ok follows unharmed in both. With discard the empty line comes without waiting for the
// newline and just once, as the three chunks of streamWithoutNewlineHoldsNothing show.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFramerLimit,
    ::testing::Values(LimitCase{"atTheLimitPasses", discard, {"abcd\n"}, {"abcd"}, ""},
                      LimitCase{"discardedAsOneEmptyLine", discard, {"abcdefgh\nok\n"}, {"", "ok"}, ""},
                      LimitCase{"discardedAcrossChunks", discard, {"ab", "cde", "fgh", "ij\nok\nxy"}, {"", "ok"}, "xy"},
                      LimitCase{"streamWithoutNewlineHoldsNothing", discard, {"abcde", "fghij", "klmno"}, {""}, ""},
                      LimitCase{"cutKeepsTheStart", cut, {"abcdefgh\nok\n"}, {"abcd", "ok"}, ""},
                      LimitCase{"cutAcrossChunks", cut, {"ab", "cdef", "gh\nz\n"}, {"abcd", "z"}, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
