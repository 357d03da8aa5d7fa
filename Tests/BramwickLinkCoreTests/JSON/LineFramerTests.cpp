/*
 * Tests the cutting of a byte stream into lines. The framer keeps an unfinished line between calls
 * to append, so lines come out the same however the stream is divided. A line over the size limit
 * makes append throw and clears the buffer, after which the same framer can go on.
 */
#include "BramwickLinkCore/JSON/LineFramer.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

using Lines = QList<QByteArray>;

TEST(LineFramer, CutsLinesAndKeepsTheUnfinishedRest)
{
    LineFramer framer;
    EXPECT_EQ(framer.append(""), Lines{});
    EXPECT_EQ(framer.append("\n"), Lines{""});
    EXPECT_EQ(framer.append("a\nb"), Lines{"a"});
    EXPECT_EQ(framer.append("c\n"), Lines{"bc"});
    // Only the line feed ends a line; the carriage return stays part of the content.
    EXPECT_EQ(framer.append("a\r\n"), Lines{"a\r"});
    EXPECT_EQ(framer.append("a\n\n"), (Lines{"a", ""}));
    EXPECT_TRUE(framer.buffer().isEmpty());
}

TEST(LineFramer, GivesTheSameLinesHoweverTheStreamIsCut)
{
    const QByteArray stream = "{\"id\":1}\n\nsecond line\r\nthird\nrest";
    const Lines expected{"{\"id\":1}", "", "second line\r", "third"};
    for (qsizetype size = 1; size <= stream.size(); ++size) {
        LineFramer framer;
        Lines lines;
        for (qsizetype from = 0; from < stream.size(); from += size)
            lines += framer.append(stream.mid(from, size));
        EXPECT_EQ(lines, expected) << "chunk size " << size;
        EXPECT_EQ(framer.buffer(), "rest");
    }
}

TEST(LineFramer, TakesALineOfTheLargestSizeWhole)
{
    LineFramer framer;
    // The longest content is one byte below the limit, which leaves room for the line feed.
    const QByteArray content(LineFramer::maxLineBytes - 1, 'x');
    const Lines lines = framer.append(content.left(1000));
    EXPECT_TRUE(lines.isEmpty());
    const Lines rest = framer.append(QByteArray(content.mid(1000) + "\n"));
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].size(), LineFramer::maxLineBytes - 1);
}

TEST(LineFramer, RefusesALongerLineAtOnceAndStartsAfresh)
{
    LineFramer framer;
    framer.append(QByteArray(LineFramer::maxLineBytes - 1, 'x'));
    try {
        // The refusal does not wait for a line feed, so a line without an end cannot grow the
        // buffer further.
        framer.append("y"); // the 1,048,576th content byte, no line feed yet
        FAIL() << "expected lineTooLong";
    } catch (const LineFramerError& error) {
        EXPECT_EQ(error.kind(), LineFramerError::Kind::lineTooLong);
    }
    EXPECT_TRUE(framer.buffer().isEmpty());
    EXPECT_EQ(framer.append("next\n"), Lines{"next"});
}

TEST(LineFramer, HandsOverLinesCompletedBeforeTheLongLineInTheSameChunk)
{
    LineFramer framer;
    try {
        framer.append(QByteArray("ok\n" + QByteArray(LineFramer::maxLineBytes, 'x') + "\nlater\n"));
        FAIL() << "expected lineTooLong";
    } catch (const LineFramerError& error) {
        // The throwing append returns nothing, so finished lines travel in the error. "later" from
        // the same chunk is lost.
        EXPECT_EQ(error.completedLines(), Lines{"ok"});
    }
    EXPECT_TRUE(framer.buffer().isEmpty());
}

} // namespace
