/*
 * Covers the handling of files and URLs handed to the app: which are accepted, how a file is
 * copied into a staging folder, and how such copies are removed. stage puts each copy at
 * root/UUID/name, and discard relies on that layout to tell its own folders from others. The
 * fixture gives each test its own temporary folder, which most staging tests pass in explicitly.
 * Several tests plant links or foreign folders to show that nothing outside the staging root is
 * written or deleted.
 */
#include "DodiZavudiKit/App/Incoming/IncomingFiles.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace DodiZavudiKit;

namespace {

// lstat looks at a link itself rather than its target. The mask includes the setuid, setgid and
// sticky bits, so a comparison with 0700 also rules those out; a missing path gives 0 and fails
// it.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Creates missing parent folders first, so callers can name any path. The default content is the
// signature that starts a zip archive.
void writeFile(const QString& path, const QByteArray& content = "PK\x03\x04")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class IncomingFilesTest : public ::testing::Test {
protected:
    // Must stay the first member: temp and source are built from it, and members are initialised
    // in the order of declaration.
    QTemporaryDir dir;
    QString temp = dir.filePath(u"private"_qs);
    QString source = dir.filePath(u"Downloads/export.zip"_qs);
    QString root() const { return temp + u'/' + IncomingFiles::folderName(); }

    void SetUp() override
    {
        // Only the parent is made here; the staging root is left for stage to create, so its mode
        // can be checked.
        QDir().mkpath(temp);
        writeFile(source);
    }
};

TEST(IncomingFilesRulesTest, AcceptsEachLocalFileOnce)
{
    // Duplicates are found by cleaned path: "/a/./b.zip" equals "/a/b.zip" and "/a/x/../c.xml"
    // equals "/a/c.xml". With the https URL dropped, five entries become two, in their first
    // order.
    const QList<QUrl> opened{QUrl::fromLocalFile(u"/a/b.zip"_qs), QUrl(u"https://example.org/b.zip"_qs),
                             QUrl::fromLocalFile(u"/a/./b.zip"_qs), QUrl::fromLocalFile(u"/a/c.xml"_qs),
                             QUrl::fromLocalFile(u"/a/x/../c.xml"_qs)};
    EXPECT_EQ(IncomingFiles::accepted(opened),
              (QList<QUrl>{QUrl::fromLocalFile(u"/a/b.zip"_qs), QUrl::fromLocalFile(u"/a/c.xml"_qs)}));
    // Cleaning serves the comparison only; the returned URL keeps its original spelling.
    EXPECT_EQ(IncomingFiles::accepted({QUrl::fromLocalFile(u"/a/./b.zip"_qs)}).first(),
              QUrl::fromLocalFile(u"/a/./b.zip"_qs))
        << "kept as given";
}

TEST(IncomingFilesRulesTest, ZipByExtension)
{
    // Only the last suffix of the file name counts, in any case. ".zip.bak" therefore fails, and
    // so does a file without a suffix inside a folder called "x.zip".
    const std::pair<QString, bool> cases[] = {
        {u"/x/EXPORT.ZIP"_qs, true}, {u"/x/export.zip"_qs, true},  {u"/x/archive.zip.bak"_qs, false},
        {u"/x/export"_qs, false},    {u"/x.zip/export"_qs, false},
    };
    for (const auto& [path, zip] : cases)
        EXPECT_EQ(IncomingFiles::isZip(QUrl::fromLocalFile(path)), zip) << path.toStdString();
}

TEST(IncomingFilesRulesTest, OwnSchemeOnly)
{
    // The scheme has to match as a whole, in any case, so "dodizavudi-x" is refused although it
    // starts the same way.
    const std::pair<QString, bool> cases[] = {
        {u"DodiZavudi://done"_qs, true},    {u"dodizavudi://withings?code=1"_qs, true}, {u"lumohealth:x"_qs, false},
        {u"https://example.org"_qs, false}, {u"dodizavudi-x://done"_qs, false},         {u"/no/scheme"_qs, false},
    };
    for (const auto& [url, ours] : cases)
        EXPECT_EQ(IncomingURL::isDodiZavudi(QUrl(url)), ours) << url.toStdString();
}

TEST_F(IncomingFilesTest, StagesEachFileInAFreshPrivateFolder)
{
    EXPECT_EQ(IncomingFiles::folderName(), u"IncomingFiles-"_qs + Platform::BundleInfo::main().bundleIdentifier());
    const QString first = IncomingFiles::stage(source, temp);
    // Staging the same source twice shows that copies of equal name do not overwrite each other,
    // as each gets its own folder.
    const QString second = IncomingFiles::stage(source, temp);
    EXPECT_NE(QFileInfo(first).path(), QFileInfo(second).path());
    for (const QString& copy : {first, second}) {
        EXPECT_EQ(QFileInfo(copy).fileName(), u"export.zip"_qs);
        const QFileInfo folder(QFileInfo(copy).path());
        EXPECT_EQ(folder.path(), root());
        // fromString gives a null UUID for any text it cannot parse, so this checks that the
        // folder name is a real UUID.
        EXPECT_FALSE(QUuid::fromString(folder.fileName()).isNull());
        EXPECT_EQ(folder.fileName(), folder.fileName().toUpper());
        EXPECT_EQ(modeOf(folder.filePath()), 0700u);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("PK\x03\x04"));
    }
    EXPECT_EQ(modeOf(root()), 0700u);
}

TEST_F(IncomingFilesTest, StagesInThePrivateTemporaryFolderByDefault)
{
    const QString privateFolder = Platform::AppPaths::privateTemporaryFolder();
    const QString copy = IncomingFiles::stage(source);
    EXPECT_TRUE(copy.startsWith(privateFolder + u'/' + IncomingFiles::folderName() + u'/'));
    EXPECT_EQ(modeOf(privateFolder), 0700u);
    // The default folder lies outside the fixture's directory, so the copy has to be removed here;
    // the call also shows that discardAll uses the same default as stage.
    IncomingFiles::discardAll();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(IncomingFilesTest, AFailedCopyLeavesNoFolderBehind)
{
    EXPECT_THROW(IncomingFiles::stage(dir.filePath(u"Downloads/missing.zip"_qs), temp), Platform::FileError);
    // The root itself may remain. What must not stay is a UUID folder without its file.
    EXPECT_TRUE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(IncomingFilesTest, RefusesAPlantedStagingLink)
{
    const QString elsewhere = dir.filePath(u"elsewhere"_qs);
    QDir().mkpath(elsewhere);
    // The link sits exactly where stage expects its root. Following it would put the copy into a
    // folder chosen by whoever made the link, so stage must throw and leave the target empty.
    ASSERT_TRUE(QFile::link(elsewhere, root()));
    EXPECT_THROW(IncomingFiles::stage(source, temp), Platform::FileError);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(IncomingFilesTest, DiscardRemovesOnlyOurOwnFolders)
{
    const QString copy = IncomingFiles::stage(source, temp);
    // A second copy shows at the end that discard removes one staged folder and not its
    // neighbours.
    const QString other = IncomingFiles::stage(source, temp);

    const QString stray = temp + u"/elsewhere/export.zip"_qs;
    writeFile(stray);
    IncomingFiles::discard(stray, temp);
    EXPECT_TRUE(QFileInfo::exists(stray)) << "a file elsewhere in the temporary folder";

    const QString named = root() + u"/not-a-uuid/export.zip"_qs;
    writeFile(named);
    IncomingFiles::discard(named, temp);
    EXPECT_TRUE(QFileInfo::exists(named)) << "a folder whose name is not a UUID";

    // stage names its folders in upper case, so a lower-case one has to be built by hand.
    const QString lower =
        root() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + u"/export.zip"_qs;
    writeFile(lower);
    IncomingFiles::discard(lower, temp);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(lower).path())) << "UUID names match in any case";

    IncomingFiles::discard(copy, temp);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).path()));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(IncomingFilesTest, DiscardAllDoesNotFollowLinks)
{
    const QString copy = IncomingFiles::stage(source, temp);
    const QString outside = dir.filePath(u"outside"_qs);
    writeFile(outside + u"/keep.txt"_qs);
    // A recursive delete that followed this link would empty the folder outside; only the link may
    // go.
    ASSERT_TRUE(QFile::link(outside, QFileInfo(copy).path() + u"/link"_qs));

    IncomingFiles::discardAll(temp);
    EXPECT_FALSE(QFileInfo::exists(root()));
    EXPECT_TRUE(QFileInfo::exists(outside + u"/keep.txt"_qs));
    IncomingFiles::discardAll(temp); // a missing folder is fine

    // A staging root that is itself a link: only the link goes.
    ASSERT_TRUE(QFile::link(outside, root()));
    IncomingFiles::discardAll(temp);
    // isSymLink asks about the link itself, while exists would answer for its target.
    EXPECT_FALSE(QFileInfo(root()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + u"/keep.txt"_qs));
}

} // namespace
