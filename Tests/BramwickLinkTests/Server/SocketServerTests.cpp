/*
 * Checks where a socket server agrees to listen: the folder must be private to the user, the path
 * must fit a socket address, and a leftover file must not block the name. Most tests build their
 * folders below a temporary one and look at file modes and at the kind of error thrown. Path
 * lengths are made exact by padding a folder name.
 */
#include "BramwickLink/Server/SocketServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using BramwickLink::SocketServer;
using BramwickLink::SocketServerError;

namespace {

// Uses lstat, so a symbolic link reports its own mode and not its target's. For a missing path the
// zeroed struct gives 0, which none of the expected modes equals.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

const QString linkTail = QStringLiteral("/Library/Application Support/Bramwick/link/health.sock");

// A home folder whose link socket path has exactly `bytes` bytes.
QString homeForSocketPath(const QTemporaryDir& dir, qsizetype bytes)
{
    // The rest is filled with "h". The tail has 54 bytes, so a base of 20 and a target of 103 take
    // 103 - 20 - 54 = 29 of them. Sizes count characters, which equal bytes as long as the
    // temporary path is ASCII.
    const QString base = dir.path() + u'/';
    return base + QString(bytes - base.size() - linkTail.size(), u'h');
}

} // namespace

TEST(SocketServerFolder, OnlyAPrivateFolderOfThisUserIsUsed)
{
    QTemporaryDir dir;
    // None of the three levels exists yet, so the parents have to be created too.
    const QString missing = dir.filePath(QStringLiteral("a/b/link"));
    SocketServer::prepareFolder(missing);
    EXPECT_EQ(modeOf(missing), 0700u);

    // A folder that was there already is refused unless private, and never changed.
    const QString open = dir.filePath(QStringLiteral("open"));
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    EXPECT_THROW(SocketServer::prepareFolder(open), SocketServerError);
    EXPECT_EQ(modeOf(open), 0755u);
    ::chmod(QFile::encodeName(open).constData(), 0700);
    // The same folder passes once its mode is 0700, so the mode was the only objection.
    SocketServer::prepareFolder(open);

    // The target was just accepted, so only the link itself can be refused. The error has to name
    // the link, not the folder behind it.
    const QString link = dir.filePath(QStringLiteral("link"));
    QFile::link(open, link);
    try {
        SocketServer::prepareFolder(link);
        ADD_FAILURE() << "a symbolic link was accepted";
    } catch (const SocketServerError& error) {
        EXPECT_EQ(error.kind(), SocketServerError::Kind::unsafeDirectory);
        EXPECT_EQ(error.path(), link);
    }
    const QString file = dir.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_THROW(SocketServer::prepareFolder(file), SocketServerError);
}

TEST(SocketServerPath, ThePathMustFitTheSocketAddress)
{
    QTemporaryDir dir;
    // 103 bytes is the longest path accepted; the second half of the test shows 104 failing.
    const QString home = homeForSocketPath(dir, 103);
    SocketServer fits(QStringLiteral("health"), home, dir.filePath(QStringLiteral("fallback")));
    const SocketServer::StartResult result = fits.start([](auto, auto) {});
    EXPECT_EQ(result.socketPath.toUtf8().size(), 103);
    EXPECT_EQ(modeOf(result.socketPath), 0600u);
    fits.stop();

    // The link folder path is too long, so the fallback is used; it is too long as well.
    const QString fallback =
        dir.path() + u'/' + QString(104 - dir.path().size() - 1 - QStringLiteral("/health.sock").size(), u'f');
    // The fallback is padded to 104 bytes as well: with a temporary path of 20 that is 104 - 20 -
    // 1 - 12 = 71 times "f". Both places being one byte too long, there is nowhere left to go.
    SocketServer tooLong(QStringLiteral("health"), homeForSocketPath(dir, 104), fallback);
    try {
        tooLong.start([](auto, auto) {});
        ADD_FAILURE() << "a 104-byte path was bound";
    } catch (const SocketServerError& error) {
        EXPECT_EQ(error.kind(), SocketServerError::Kind::pathTooLong);
        EXPECT_EQ(error.path().toUtf8().size(), 104);
    }
}

TEST(SocketServerPath, StaleSocketFileIsReplaced)
{
    QTemporaryDir dir;
    SocketServer first(QStringLiteral("health"), dir.filePath(QStringLiteral("home")),
                                                              dir.filePath(QStringLiteral("fb")));
    const QString path = first.start([](auto, auto) {}).socketPath;
    first.stop();
    // A plain file takes the place of a socket left behind. Nobody holds the name after stop(), so
    // the second server may replace it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SocketServer second(QStringLiteral("health"), dir.filePath(QStringLiteral("home")),
                                                               dir.filePath(QStringLiteral("fb")));
    EXPECT_EQ(second.start([](auto, auto) {}).kind, SocketServer::StartResult::Kind::listening);
}

// A link folder path too long and no fallback folder: nothing is bound, and the working folder is
// neither written nor changed.
TEST(SocketServerPath, WithoutAUsablePlaceNothingIsBound)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // A relative path built from the empty fallback would land in the working folder, so that is
    // made the empty temporary one, where anything written would show.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    SocketServer server(QStringLiteral("health"), homeForSocketPath(dir, 104), QString());
    EXPECT_THROW(server.start([](auto, auto) {}), SocketServerError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_EQ(modeOf(dir.path()), 0755u);
    // The working folder belongs to the whole process, and this one is deleted at the end of the
    // test.
    QDir::setCurrent(previous);
}
