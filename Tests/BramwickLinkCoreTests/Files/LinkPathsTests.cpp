/*
 * Tests where the link's socket and lock files may lie and which folders and app locations are
 * acceptable. Socket candidates come in order of preference, the folder under the home first and
 * the fallback folder second, and a place whose path is too long or not absolute is left out. The
 * folder test works on real folders with changing permissions.
 */
#include "BramwickLinkCore/Files/LinkPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BramwickLinkCore;

namespace {

TEST(LinkPaths, SocketCandidatesTryTheLinkFolderFirstWhenItFits)
{
    EXPECT_EQ(LinkPaths::socketCandidates("health", "/Users/a", "/run/user/1/bramwick-link"),
              (QStringList{"/Users/a/Library/Application Support/Bramwick/link/health.sock",
                           "/run/user/1/bramwick-link/health.sock"}));

    const QString tail = QStringLiteral("/Library/Application Support/Bramwick/link/health.sock");
    // Pads the home so that the complete socket path has 103 bytes, one of them the leading slash.
    // That length still fits; one more byte drops the place and leaves just the fallback.
    const QString home103 = u'/' + QString(103 - tail.size() - 1, u'h');
    ASSERT_EQ((home103 + tail).toUtf8().size(), 103);
    EXPECT_EQ(LinkPaths::socketCandidates("health", home103, "/f").size(), 2);
    EXPECT_EQ(LinkPaths::socketCandidates("health", home103 + u'h', "/f"), QStringList{"/f/health.sock"});
}

TEST(LinkPaths, FallbackFolderIsPerUser)
{
    // The expected path follows the environment of the test run; cleanPath removes a trailing
    // slash.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_EQ(LinkPaths::fallbackDirectory(), QDir::cleanPath(runtime) + u"/bramwick-link");
    EXPECT_FALSE(LinkPaths::fallbackDirectory().startsWith(u"/tmp/bramwick-link"));
}

// An empty folder (no runtime folder, say) must never put a socket into the working folder.
TEST(LinkPaths, OnlyAbsolutePlacesAreCandidates)
{
    const QString longHome = u'/' + QString(200, u'h');
    EXPECT_EQ(LinkPaths::socketCandidates("health", longHome, QString()), QStringList());
    EXPECT_EQ(LinkPaths::socketCandidates("health", "/Users/a", QString()),
              QStringList{"/Users/a/Library/Application Support/Bramwick/link/health.sock"});
    EXPECT_EQ(LinkPaths::socketCandidates("health", QString(), "relative"), QStringList());
}

TEST(LinkPaths, OnlyARealFolderOfThisUserThatOthersCannotEnterIsPrivate)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("link"));
    QDir().mkpath(folder);
    const QString symlink = root.filePath(QStringLiteral("trap"));
    ASSERT_TRUE(QFile::link(folder, symlink));
    // Any permission for group or others spoils the folder, even the lone execute bit of 0701,
    // while the owner may lack write access as in 0500. The mode is always set on the real folder,
    // so the symlink is refused although its target is private at that point.
    const struct {
        mode_t mode;
        QString path;
        bool isPrivate;
    } cases[] = {{0700, folder, true},   {0500, folder, true},
                 {0750, folder, false},  {0701, folder, false},
                 {0700, symlink, false}, {0700, root.filePath(QStringLiteral("missing")), false}};
    for (const auto& c : cases) {
        ::chmod(QFile::encodeName(folder).constData(), c.mode);
        EXPECT_EQ(LinkPaths::isPrivateFolder(c.path), c.isPrivate) << std::oct << c.mode << ' ' << c.path.toStdString();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_FALSE(LinkPaths::isPrivateFolder(QStringLiteral("/")));
}

TEST(LinkPaths, LockFileAndAppLocations)
{
    EXPECT_EQ(LinkPaths::lockURL("/x/link/health.sock"), "/x/link/health.lock");
    // Volumes and trash folders are recognised in any case of letters. "Volumes" counts at the top
    // of the path only, so "/Applications/Volumes/App.app" is usable.
    const struct {
        const char* path;
        bool usable;
    } cases[] = {
        {"/Applications/App.app", true},
        {"/Volumes/Disk/App.app", false},
        {"/volumes/x", false},
        {"/Users/a/.Trash/App.app", false},
        {"/Users/a/.TRASHES/App.app", false},
        {"Applications/App.app", false},
        {"/Applications/Volumes/App.app", true},
        {"/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkPaths::isUsableAppLocation(c.path), c.usable) << c.path;
}

} // namespace
