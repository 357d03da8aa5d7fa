/*
 * Checks a typed key-value store that is kept as a JSON file and shared between processes. Most
 * tests write through one Defaults and read through a fresh one on the same path, so the values
 * compared come from the disk and not from memory. Further instances on the same file play the
 * part of other processes, which is how merging and change signals are tried. Tests that need
 * special content write it with AtomicFile before the store is built.
 */
#include "Platform/AtomicFile.h"
#include "Platform/Defaults.h"
#include "Platform/SystemLog.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Platform;

namespace {

// Googletest builds a new fixture for each test, so each starts with an empty folder of its own.
// The prefs folder does not exist at first: Defaults creates it on writing, but a test that writes
// the file itself has to call mkpath before.
class DefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(u"prefs/domain.json"_qs); }
};

TEST_F(DefaultsTest, EachTypeReadsBackAndOtherTypesReadAsAbsent)
{
    Defaults d(file());
    d.setString(u"s"_qs, u"text"_qs);
    d.setInteger(u"i"_qs, 42);
    d.setDouble(u"d"_qs, 2.5);
    d.setBoolean(u"b"_qs, true);
    // The explicit length is needed: without it the QByteArray would end at the leading zero byte
    // and be empty. 0xff cannot occur in UTF-8, so these bytes would not survive as plain text.
    d.setData(u"data"_qs, QByteArray("\x00\x01\xff", 3));
    d.setStringArray(u"a"_qs, {u"x"_qs, u"y"_qs});
    d.setDictionary(u"o"_qs, QJsonObject{{u"k"_qs, 1}});

    Defaults reread(file());
    EXPECT_EQ(reread.string(u"s"_qs), u"text"_qs);
    EXPECT_EQ(reread.integer(u"i"_qs), 42);
    EXPECT_EQ(reread.doubleValue(u"d"_qs), 2.5);
    EXPECT_EQ(reread.boolean(u"b"_qs), true);
    EXPECT_EQ(reread.data(u"data"_qs), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reread.stringArray(u"a"_qs), (QStringList{u"x"_qs, u"y"_qs}));
    EXPECT_EQ(reread.dictionary(u"o"_qs), (QJsonObject{{u"k"_qs, 1}}));

    // A value of another type is absent, not converted.
    EXPECT_FALSE(reread.integer(u"s"_qs));
    EXPECT_FALSE(reread.string(u"i"_qs));
    EXPECT_FALSE(reread.boolean(u"i"_qs));
    EXPECT_FALSE(reread.integer(u"b"_qs));
    EXPECT_FALSE(reread.integer(u"d"_qs)) << "a fraction is not an integer";
    EXPECT_EQ(reread.doubleValue(u"i"_qs), 42.0) << "an integer is a number";
    EXPECT_FALSE(reread.dictionary(u"data"_qs)) << "binary data is not a dictionary";
    EXPECT_FALSE(reread.data(u"o"_qs));
    EXPECT_FALSE(reread.string(u"missing"_qs));
}

TEST_F(DefaultsTest, StringArrayWithANonStringIsAbsent)
{
    QDir().mkpath(dir.filePath(u"prefs"_qs));
    AtomicFile::write(file(), R"({"a": ["x", 1]})");
    Defaults d(file());
    // One wrong element makes the whole array absent; "x" is not returned on its own.
    EXPECT_FALSE(d.stringArray(u"a"_qs));
}

TEST_F(DefaultsTest, WritesAreAtomicPrivateAndRemoveWorks)
{
    Defaults d(file());
    d.setString(u"k"_qs, u"v"_qs);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    // Only the owner may read the file, and below only the owner may enter the folder that the
    // write created.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(u"prefs"_qs)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    d.remove(u"k"_qs);
    EXPECT_FALSE(d.contains(u"k"_qs));
    // The fresh instance shows that the removal reached the file and not just the memory of d.
    EXPECT_FALSE(Defaults(file()).contains(u"k"_qs));
}

TEST_F(DefaultsTest, CorruptFileIsMovedAsideAndReported)
{
    QDir().mkpath(dir.filePath(u"prefs"_qs));
    AtomicFile::write(file(), "{ not json");
    // Has to start before the store is built, so that the record logged about the damaged file
    // falls within it.
    LogCapture capture;
    Defaults d(file());

    EXPECT_FALSE(d.contains(u"anything"_qs));
    ASSERT_FALSE(d.movedAsidePath().isEmpty());
    QFile aside(d.movedAsidePath());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "{ not json") << "the damaged content is kept";
    ASSERT_EQ(capture.records().size(), 1);
    EXPECT_EQ(capture.records()[0].level, LogLevel::Error);

    // The store stays usable after the move: a new file takes the place of the damaged one.
    d.setBoolean(u"fresh"_qs, true);
    EXPECT_EQ(Defaults(file()).boolean(u"fresh"_qs), true);
}

// A key starting with a byte-order mark is its own key; a mark before the file's object is skipped.
TEST_F(DefaultsTest, ByteOrderMarkInKeysAndValuesIsKeptThroughWriteAndRead)
{
    const QString mark(QChar(0xFEFF));
    QDir().mkpath(dir.filePath(u"prefs"_qs));
    // The literal is split before the letter a because a hex escape takes in every hex digit that
    // follows, so \xBF and a would merge. The file holds a leading mark, then the keys mark+a, a,
    // and the mark alone written as a JSON escape.
    AtomicFile::write(file(), "\xEF\xBB\xBF{\"\xEF\xBB\xBF"
                              "a\":\"\xEF\xBB\xBF"
                              "x\",\"a\":\"y\",\"\\ufeff\":\"z\"}");
    {
        Defaults d(file());
        EXPECT_TRUE(d.movedAsidePath().isEmpty());
        EXPECT_EQ(d.string(mark + u"a"), mark + u"x");
        EXPECT_EQ(d.string(u"a"_qs), u"y"_qs);
        EXPECT_EQ(d.string(mark), u"z"_qs);
        // This write replaces the file, so the second instance reads the marks as the store wrote
        // them, not as the test did.
        d.setBoolean(u"written"_qs, true);
    }
    Defaults again(file());
    EXPECT_EQ(again.string(mark + u"a"), mark + u"x");
    EXPECT_EQ(again.string(u"a"_qs), u"y"_qs);
    EXPECT_EQ(again.string(mark), u"z"_qs);
    EXPECT_FALSE(again.string(QString()).has_value());
}

TEST_F(DefaultsTest, WriteMergesWhatAnotherProcessWrote)
{
    Defaults mine(file());
    Defaults theirs(file());
    mine.setString(u"a"_qs, u"1"_qs);
    theirs.setString(u"b"_qs, u"2"_qs);
    // Both instances were built before the file existed, and no event loop has run since. The file
    // goes from {a} to {a, b} to {a, b, c}; a write from the memory of mine alone would leave {a,
    // c} and lose b.
    mine.setString(u"c"_qs, u"3"_qs);

    Defaults check(file());
    EXPECT_EQ(check.string(u"a"_qs), u"1"_qs);
    EXPECT_EQ(check.string(u"b"_qs), u"2"_qs);
    EXPECT_EQ(check.string(u"c"_qs), u"3"_qs);
}

TEST_F(DefaultsTest, ChangeSignalOnlyForKeysWhoseValueChanged)
{
    Defaults d(file());
    QSignalSpy spy(&d, &Defaults::valueChanged);
    d.setInteger(u"n"_qs, 1);
    d.setInteger(u"n"_qs, 1);
    d.setInteger(u"n"_qs, 2);
    d.remove(u"n"_qs);
    d.remove(u"n"_qs);
    // Setting 1, changing to 2 and removing give one signal each; the repeated 1 and the second
    // remove give none.
    ASSERT_EQ(spy.count(), 3);
    for (const auto& args : spy)
        EXPECT_EQ(args.at(0).toString(), u"n"_qs);
}

TEST_F(DefaultsTest, AValueTheFileHoldsIsNotWrittenAgain)
{
    Defaults d(file());
    d.setString(u"mode"_qs, u"circle"_qs);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &before), 0);
    d.setString(u"mode"_qs, u"circle"_qs);
    // Removing a key that is not there changes nothing, so it must not write either.
    d.remove(u"absent"_qs);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &after), 0);
    // Every write replaces the file, so the same inode means no write.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // What another process wrote meanwhile counts: the same value written here again is written.
    Defaults other(file());
    other.setString(u"mode"_qs, u"attentionInside"_qs);
    d.setString(u"mode"_qs, u"circle"_qs);
    EXPECT_EQ(Defaults(file()).string(u"mode"_qs), u"circle"_qs);
}

TEST_F(DefaultsTest, ExternalWriteIsSeenAndSignalled)
{
    Defaults d(file());
    d.setString(u"mode"_qs, u"circle"_qs);
    // Created after the store's own write, so the signals it counts come from the other instance's
    // change.
    QSignalSpy spy(&d, &Defaults::valueChanged);

    Defaults other(file());
    other.setString(u"mode"_qs, u"attentionInside"_qs);

    // The change is noticed through the event loop, so the loop has to run. By the time the signal
    // is seen, reading already gives the new value.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return spy.count() > 0; }));
    EXPECT_EQ(spy.at(0).at(0).toString(), u"mode"_qs);
    EXPECT_EQ(d.string(u"mode"_qs), u"attentionInside"_qs);
}

TEST(DefaultsSuite, OneInstancePerDomainInTheConfigurationFolder)
{
    Defaults& a = Defaults::suite(u"ch.test.family"_qs);
    Defaults& b = Defaults::suite(u"ch.test.family"_qs);
    // The addresses are compared, not the contents: callers naming the same domain share one
    // object.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &Defaults::standard());
    EXPECT_TRUE(a.path().endsWith(u"/bramwick/ch.test.family.json"_qs));
    EXPECT_TRUE(a.path().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

} // namespace
