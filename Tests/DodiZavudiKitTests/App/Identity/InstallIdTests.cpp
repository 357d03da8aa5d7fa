/*
 * Covers the install id from its text form to its file and the request headers built from it. The
 * tables check which texts count as an id and what is sent with it; the fixture tests then run
 * readOrCreate against a real folder. That call has three outcomes: a readable valid id is
 * returned, a missing or invalid one is replaced by a new id, and a file that cannot be read or
 * decoded gives no id and is left alone.
 */
#include "DodiZavudiKit/App/Identity/InstallId.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace DodiZavudiKit;

namespace {

const QString id = u"0f8fad5b-d9cb-469f-a165-70867728950e"_qs;

TEST(InstallIdTest, Validity)
{
    struct Case {
        std::optional<QString> input;
        std::optional<QString> expected;
    };
    // Surrounding whitespace, a byte order mark and upper case are normalised away, but the
    // hyphenated 8-4-4-4-12 grouping is required. Length alone would not do: the text with
    // "a16-570867728950e" still has 36 characters, yet its last groups hold 3 and 13 digits.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {id, id},
        {u"0F8FAD5B-D9CB-469F-A165-70867728950E\n"_qs, id},
        {u"\uFEFF "_qs + id + u"\r\n\t"_qs, id},
        {u"0f8fad5bd9cb469fa16570867728950e"_qs, std::nullopt},
        {u"{"_qs + id + u"}"_qs, std::nullopt},
        {u"0f8fad5b-d9cb-469f-a165-70867728950"_qs, std::nullopt},
        {u"0f8fad5b-d9cb-469f-a165-70867728950g"_qs, std::nullopt},
        {u"0f8fad5b-d9cb-469f-a16-570867728950e"_qs, std::nullopt},
        {u"0f8fad5b-d9cb-469f-a165-7086-7728950e"_qs, std::nullopt},
        {u"0f8fad5b d9cb 469f a165 70867728950e"_qs, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallId::valid(c.input), c.expected) << c.input.value_or(u"-"_qs).toStdString();
}

TEST(InstallIdTest, Headers)
{
    using Headers = QMap<QString, QString>;
    struct Case {
        std::optional<QString> id;
        std::optional<QString> version;
        Headers expected;
    };
    // The two headers are not equal partners. A version that is empty, longer than 32 characters,
    // or holds a space or a non-ASCII letter drops only X-App-Version, while a missing or invalid
    // id drops both.
    const Case cases[] = {
        {id, u"2.4.1+build.7"_qs, {{u"X-Install-Id"_qs, id}, {u"X-App-Version"_qs, u"2.4.1+build.7"_qs}}},
        {id.toUpper(), u"2.4-RC1"_qs, {{u"X-Install-Id"_qs, id}, {u"X-App-Version"_qs, u"2.4-RC1"_qs}}},
        {id, u"2.4 beta"_qs, {{u"X-Install-Id"_qs, id}}},
        {id, QString(33, u'1'), {{u"X-Install-Id"_qs, id}}},
        {id, QString(32, u'1'), {{u"X-Install-Id"_qs, id}, {u"X-App-Version"_qs, QString(32, u'1')}}},
        {id, u" 2.4"_qs, {{u"X-Install-Id"_qs, id}}},
        {id, u"2.4ä"_qs, {{u"X-Install-Id"_qs, id}}},
        {id, QString(), {{u"X-Install-Id"_qs, id}}},
        {id, std::nullopt, {{u"X-Install-Id"_qs, id}}},
        {u"not-an-id"_qs, u"2.4"_qs, {}},
        {std::nullopt, u"2.4"_qs, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallId::headers(c.id, c.version), c.expected) << c.version.value_or(u"-"_qs).toStdString();
}

class InstallIdFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The parent "data" does not exist at first, so readOrCreate has to make the whole path; the
    // space in the name is deliberate input for the path handling.
    QString folder() const { return dir.filePath(u"data/Lumo Health"_qs); }
    QString file() const { return folder() + u"/install-id"_qs; }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void writeFile(const QByteArray& content) const
    {
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray readFile() const
    {
        QFile f(file());
        // A file that cannot be opened reads as empty, so a comparison with an id fails instead of
        // stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(InstallIdFileTest, CreatesAPrivateFileWithoutLineBreak)
{
    const auto created = InstallId::readOrCreate(folder());
    ASSERT_TRUE(created);
    // valid returns the normalised text, so equality shows that a new id is already lower case and
    // hyphenated.
    EXPECT_EQ(InstallId::valid(created), created);
    EXPECT_EQ(readFile(), created->toUtf8());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    // The mask keeps the permission bits only, as st_mode also holds the file type. 0600 lets the
    // owner read and write and shuts out everyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(InstallId::readOrCreate(folder()), created) << "the same id on the next launch";
}

TEST_F(InstallIdFileTest, KeepsAnUpperCaseIdUntouched)
{
    writeFile(id.toUpper().toUtf8() + "\n");
    EXPECT_EQ(InstallId::readOrCreate(folder()), id);
    // Normalising affects the returned id only; the stored bytes, line break included, are not
    // rewritten.
    EXPECT_EQ(readFile(), id.toUpper().toUtf8() + "\n");
}

TEST_F(InstallIdFileTest, ReplacesInvalidContent)
{
    // Both texts spell a UUID in another common form, without hyphens and in braces. They are
    // readable but not valid, so a new id takes their place.
    for (const QByteArray& bad : {QByteArray("0f8fad5bd9cb469fa16570867728950e"), ("{" + id + "}").toUtf8()}) {
        writeFile(bad);
        const auto replaced = InstallId::readOrCreate(folder());
        ASSERT_TRUE(replaced);
        EXPECT_NE(replaced->toUtf8(), bad);
        EXPECT_EQ(readFile(), replaced->toUtf8());
    }
}

TEST_F(InstallIdFileTest, AnUnreadableFileGivesNoIdAndNoHeaders)
{
    // A folder in the file's place exists but cannot be read as a file, for every user.
    ASSERT_TRUE(QDir().mkpath(file()));
    const auto unread = InstallId::readOrCreate(folder());
    EXPECT_EQ(unread, std::nullopt);
    EXPECT_TRUE(QFileInfo(file()).isDir()) << "nothing is written";
    // The missing id suppresses the version header too, although "2.4" on its own would be
    // accepted.
    EXPECT_TRUE(InstallId::headers(unread, u"2.4"_qs).isEmpty());
}

TEST_F(InstallIdFileTest, AReadThatFailsPartWayGivesNoIdAndWritesNothing)
{
    // The file opens, but reading a process's memory from address 0 fails with EIO.
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_qs, file()));
    EXPECT_EQ(InstallId::readOrCreate(folder()), std::nullopt);
    // Checks the path itself: had a new file been put in its place, the link would be gone.
    EXPECT_TRUE(QFileInfo(file()).isSymLink()) << "nothing is written";
}

TEST_F(InstallIdFileTest, AFileThatIsNotUtf8GivesNoIdAndStaysAsItWas)
{
    // The byte ff never occurs in UTF-8, and c3 must be followed by a continuation byte, which "("
    // is not. Unlike readable text that is no id, such bytes must not lead to a replacement.
    const QByteArray cases[] = {
        id.toUtf8() + "\xff", "\xc3(" + id.toUtf8(),
        id.left(8).toUtf8() + "\xed\xa0\x80" + id.mid(8).toUtf8(), // an encoded surrogate
    };
    for (const QByteArray& notUtf8 : cases) {
        writeFile(notUtf8);
        EXPECT_EQ(InstallId::readOrCreate(folder()), std::nullopt) << notUtf8.toHex().toStdString();
        EXPECT_EQ(readFile(), notUtf8) << "nothing is written";
    }
}

} // namespace
