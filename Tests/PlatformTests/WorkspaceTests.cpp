/*
 * Checks the desktop workspace by its real effects, and the fake by what it records. The trash
 * test moves files and reads back the trash folders and info files. The relaunch test starts this
 * binary as a second process, which reports its arguments through a marker file whose path travels
 * in an environment variable.
 */
#include "Platform/Workspace.h"

#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/RunTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// An ASSERT in here returns from this helper only; the calling test goes on with the failure
// noted.
void writeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
}

// The test's home is private, so the user's trash lies inside it.
TEST(WorkspaceTest, MovesToTheFreedesktopTrash)
{
    QTemporaryDir dir(QDir::homePath() + u"/workspace-XXXXXX"_qs);
    QDir().mkpath(dir.filePath(u"a b"_qs));
    // Two files of the same name force a clash in the trash, and the space in this path tests the
    // encoding of the recorded path.
    const QString first = dir.filePath(u"a b/report.json"_qs);
    const QString second = dir.filePath(u"report.json"_qs);
    writeFile(first);
    writeFile(second);

    DesktopWorkspace workspace;
    ASSERT_TRUE(workspace.moveToTrash(first));
    ASSERT_TRUE(workspace.moveToTrash(second));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));

    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_qs;
    for (const char* folder : {"/files", "/info"}) {
        const QFileInfo info(trash + QLatin1String(folder));
        EXPECT_TRUE(info.isDir());
        // Qt keeps one hexadecimal digit per class of user: 0x0070 covers the group and 0x0007 the
        // others, so the mask leaves out the owner's bits.
        EXPECT_EQ(info.permissions().toInt() & 0x0077, 0) << "only the owner sees the trash";
    }
    const QStringList trashed = QDir(trash + u"/files"_qs).entryList({u"report*"_qs}, QDir::Files, QDir::Name);
    ASSERT_EQ(trashed.size(), 2) << "the second item of the same name gets a name of its own";
    QStringList paths;
    for (const QString& name : trashed) {
        QFile info(trash + u"/info/"_qs + name + u".trashinfo"_qs);
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = info.readAll().split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], "[Trash Info]");
        EXPECT_TRUE(lines[2].startsWith("DeletionDate="));
        // Skips the five characters of "Path=" and decodes the rest, so "a%20b" reads as "a b".
        paths.append(QUrl::fromPercentEncoding(lines[1].mid(5)));
    }
    // The names in the trash do not tell which file came first, so the paths are compared in
    // sorted order; "a b/report.json" sorts before "report.json".
    paths.sort();
    EXPECT_EQ(paths, (QStringList{first, second}));
    EXPECT_TRUE(QFileInfo(trash + u"/info/report.json.trashinfo"_qs).exists());

    EXPECT_FALSE(workspace.moveToTrash(dir.filePath(u"missing"_qs)));
}

const char* const relaunchMarker = "DZ_RELAUNCH_MARKER";

// The instance that the relaunch test below opens: this binary once more, telling its arguments.
TEST(WorkspaceRelaunchedInstance, TellsItsArguments)
{
    const QString marker = qEnvironmentVariable(relaunchMarker);
    if (marker.isEmpty())
        GTEST_SKIP() << "runs only as the instance opened by WorkspaceTest.RelaunchOpensThisProgramAgain";
    // QSaveFile puts the file in place only on commit, so the waiting test cannot find a
    // half-written marker.
    QSaveFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QCoreApplication::arguments().mid(1).join(u'\n').toUtf8());
    ASSERT_TRUE(file.commit());
}

TEST(WorkspaceTest, RelaunchOpensThisProgramAgain)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(u"arguments"_qs);
    qputenv(relaunchMarker, QFile::encodeName(marker));
    // The filter limits the new instance to the one reporting test; without it the instance would
    // run this test too and open yet another.
    const Platform::RelaunchOutcome outcome =
        DesktopWorkspace().relaunch({u"--gtest_filter=WorkspaceRelaunchedInstance.*"_qs, u"--relaunch"_qs});
    const bool started = outcome.started;
    // Cleared before an ASSERT can return, so the reporting test still skips itself in this
    // process.
    qunsetenv(relaunchMarker);
    ASSERT_TRUE(started);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return QFileInfo::exists(marker); }, std::chrono::seconds(30)));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "--relaunch") << "the test framework takes its own flag";
}

TEST(WorkspaceTest, FakeRecordsWhatWasAsked)
{
    FakeWorkspace fake;
    // Makes open() report failure, to show that the address is recorded even then.
    fake.opens = false;
    Workspace& workspace = fake;
    EXPECT_FALSE(workspace.open(QUrl(u"mailto:a@b.c"_qs)));
    workspace.reveal(u"/x"_qs);
    EXPECT_TRUE(workspace.relaunch({u"--relaunch"_qs}));
    EXPECT_EQ(fake.opened, QList<QUrl>{QUrl(u"mailto:a@b.c"_qs)});
    EXPECT_EQ(fake.revealed, QStringList{u"/x"_qs});
    EXPECT_EQ(fake.relaunches, QList<QStringList>{{u"--relaunch"_qs}});
}

} // namespace
