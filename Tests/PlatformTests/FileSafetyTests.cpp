/*
 * Checks on a real file system that file writes are all or nothing and that private folders end up
 * closed to others. Each test works in its own temporary folder and inspects what is left there:
 * content, mode bits, links and stray files. The failing cases matter as much as the others, since
 * a FileError must leave the earlier state untouched.
 */
#include "Platform/AtomicFile.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"
#include "TestSupport/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;

namespace {

// Uses lstat, so for a symlink it reports the link itself and not its target. The mask keeps the
// set-ID and sticky bits too, so one of those being set would also fail a comparison with 0700.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class FileSafety : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(FileSafety, AtomicWriteReplacesContentWithTheGivenModeAndLeavesNoTemporaryFile)
{
    const QString file = path(u"record.json"_qs);
    AtomicFile::write(file, "first");
    ::chmod(QFile::encodeName(file).constData(), 0644);
    // The file was opened up to 0644 just before: the write applies its own default of 0600 and
    // does not take over the mode of the file it replaces.
    AtomicFile::write(file, "second");
    EXPECT_EQ(readAll(file), "second");
    EXPECT_EQ(modeOf(file), 0600u);

    AtomicFile::write(path(u"other"_qs), "x", 0640);
    EXPECT_EQ(modeOf(path(u"other"_qs)), 0640u);
    // Hidden files are listed as well, so a temporary file with a leading dot would show up.
    // entryList sorts by name, hence "other" first.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"other"_qs, u"record.json"_qs}));
}

TEST_F(FileSafety, AtomicWriteReplacesASymlinkInsteadOfWritingThroughIt)
{
    const QString target = path(u"target"_qs);
    AtomicFile::write(target, "untouched");
    const QString link = path(u"link"_qs);
    ASSERT_TRUE(QFile::link(target, link));

    AtomicFile::write(link, "new");
    EXPECT_EQ(readAll(target), "untouched");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(link), "new");
}

TEST_F(FileSafety, AtomicWriteThatDoesNotFitKeepsThePreviousFileWhole)
{
    const QString file = path(u"record.json"_qs);
    AtomicFile::write(file, "previous");
    {
        // 10000 bytes do not fit under 4096, so the write fails partway. The inner scope lifts the
        // limit again before the checks.
        const TestSupport::FileSizeLimit limit(4096);
        EXPECT_THROW(AtomicFile::write(file, QByteArray(10000, 'x')), FileError);
    }
    EXPECT_EQ(readAll(file), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"record.json"_qs});
}

TEST_F(FileSafety, AtomicWriteIntoMissingFolderFailsWithoutSideEffects)
{
    EXPECT_THROW(AtomicFile::write(path(u"missing/file"_qs), "x"), FileError);
    EXPECT_FALSE(QFileInfo::exists(path(u"missing"_qs)));
}

TEST_F(FileSafety, PrivateFolderIsCreatedWithParentsAndMode0700)
{
    const QString nested = path(u"a/b/c"_qs);
    PrivateFolder::ensure(nested);
    EXPECT_EQ(modeOf(nested), 0700u);
    // The parents created on the way are private too, not only the last folder.
    EXPECT_EQ(modeOf(path(u"a"_qs)), 0700u);
}

TEST_F(FileSafety, PrivateFolderTightensAnExistingFolder)
{
    const QString folder = path(u"open"_qs);
    // The mode that mkdir gives depends on the umask, so chmod then sets 0777 outright.
    ASSERT_TRUE(QDir().mkdir(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    PrivateFolder::ensure(folder);
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST_F(FileSafety, PrivateFolderRefusesSymlinkAndFile)
{
    const QString real = path(u"real"_qs);
    ASSERT_TRUE(QDir().mkdir(real));
    ::chmod(QFile::encodeName(real).constData(), 0755);
    const QString link = path(u"link"_qs);
    ASSERT_TRUE(QFile::link(real, link));
    // Following the link would have tightened the folder behind it to 0700, which is why that
    // folder's mode is compared afterwards.
    EXPECT_THROW(PrivateFolder::ensure(link), FileError);
    EXPECT_EQ(modeOf(real), 0755u) << "the link's target must not be changed";

    AtomicFile::write(path(u"plain"_qs), "x");
    EXPECT_THROW(PrivateFolder::ensure(path(u"plain"_qs)), FileError);
}

} // namespace
