#include "BramwickLinkCore/Files/LinkPaths.h"

#include "Platform/FileError.h"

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
              (QStringList{"/Users/a/Library/Application Support/Bramwick/link/health.sock", "/run/user/1/bramwick-link/health.sock"}));

    const QString tail = QStringLiteral("/Library/Application Support/Bramwick/link/health.sock");
    const QString home103 = u'/' + QString(103 - tail.size() - 1, u'h');
    ASSERT_EQ((home103 + tail).toUtf8().size(), 103);
    EXPECT_EQ(LinkPaths::socketCandidates("health", home103, "/f").size(), 2);
    EXPECT_EQ(LinkPaths::socketCandidates("health", home103 + u'h', "/f"), QStringList{"/f/health.sock"});
}

TEST(LinkPaths, FallbackFolderIsPerUser)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_EQ(LinkPaths::fallbackDirectory(), QDir::cleanPath(runtime) + u"/bramwick-link");
    EXPECT_FALSE(LinkPaths::fallbackDirectory().startsWith(u"/tmp/bramwick-link"));
}

TEST(LinkPaths, SocketFolderIsMadePrivateAndASymlinkIsRefused)
{
    QTemporaryDir root;
    const QString socket = root.path() + u"/link/health.sock";
    LinkPaths::ensureSocketFolder(socket);
    struct stat st{};
    ASSERT_EQ(::lstat(QFile::encodeName(root.path() + u"/link").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    QTemporaryDir squatted;
    ASSERT_TRUE(QFile::link(squatted.path(), root.path() + u"/trap"));
    EXPECT_THROW(LinkPaths::ensureSocketFolder(root.path() + u"/trap/health.sock"), Platform::FileError);
}

TEST(LinkPaths, LockFileAndAppLocations)
{
    EXPECT_EQ(LinkPaths::lockURL("/x/link/health.sock"), "/x/link/health.lock");
    const struct {
        const char* path;
        bool usable;
    } cases[] = {
        {"/Applications/App.app", true},          {"/Volumes/Disk/App.app", false},     {"/volumes/x", false},
        {"/Users/a/.Trash/App.app", false},        {"/Users/a/.TRASHES/App.app", false}, {"Applications/App.app", false},
        {"/Applications/Volumes/App.app", true},   {"/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkPaths::isUsableAppLocation(c.path), c.usable) << c.path;
}

} // namespace
