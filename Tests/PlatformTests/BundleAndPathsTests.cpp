/*
 * Checks the application's bundle information and the folders it works with against the running
 * process: its executable's folder, its environment variables and the file system. The runtime
 * folder has to be absolute and closed to other users, and the private temporary folder lies
 * inside it. One test changes XDG_RUNTIME_DIR for the whole process and must restore it for the
 * tests after it.
 */
#include "Platform/AppPaths.h"
#include "Platform/BundleInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;

namespace {

TEST(BundleInfo, BuiltInDictionaryCarriesTheBundleKeys)
{
    const QVariantMap info = BundleInfo::builtInInfoDictionary();
    for (const char* key : {"CFBundleName", "CFBundleIdentifier", "CFBundleShortVersionString", "CFBundleVersion"}) {
        // The type is checked separately because toString() would also turn a number into text and
        // hide a wrong type.
        EXPECT_EQ(info.value(QString::fromLatin1(key)).typeId(), QMetaType::QString) << key;
        EXPECT_FALSE(info.value(QString::fromLatin1(key)).toString().isEmpty()) << key;
    }
    // Only the presence of these two keys is required; their values may be empty.
    EXPECT_TRUE(info.contains(u"SUFeedURL"_qs));
    EXPECT_TRUE(info.contains(u"SUPublicEDKey"_qs));
}

TEST(BundleInfo, StringAccessorRefusesOtherTypes)
{
    const BundleInfo bundle({{u"name"_qs, u"X"_qs}, {u"number"_qs, 3}}, u"/b"_qs, {});
    EXPECT_EQ(bundle.string(u"name"_qs), u"X"_qs);
    // QVariant could convert 3 to "3", but the accessor gives no value for anything that is not
    // stored as a string.
    EXPECT_FALSE(bundle.string(u"number"_qs));
    EXPECT_FALSE(bundle.string(u"missing"_qs));
    EXPECT_TRUE(bundle.bundleIdentifier().isEmpty());
}

TEST(BundleInfo, MainBundleIsTheExecutablesFolder)
{
    const BundleInfo& main = BundleInfo::main();
    EXPECT_EQ(main.bundlePath(), QCoreApplication::applicationDirPath());
    // The test binaries do not sit in a bundle, so there is no resource folder.
    EXPECT_EQ(main.resourcesPath().isEmpty(), !QFileInfo(main.bundlePath() + u"/Resources"_qs).isDir());
}

TEST(AppPaths, FoldersFollowTheUsersLocations)
{
    EXPECT_EQ(AppPaths::home(), qEnvironmentVariable("HOME"));
    EXPECT_EQ(AppPaths::applicationSupport(), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(AppPaths::configuration(), qEnvironmentVariable("XDG_CONFIG_HOME"));
}

TEST(AppPaths, PrivateTemporaryFolderIsPrivateStableAndInTheRuntimeFolder)
{
    const QString folder = AppPaths::privateTemporaryFolder();
    EXPECT_EQ(folder, AppPaths::privateTemporaryFolder());
    EXPECT_TRUE(folder.startsWith(AppPaths::runtimeFolder() + u'/'));
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder would fail the S_ISDIR check.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask leaves just the permission bits: full access for the owner, none for group and
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

TEST(AppPaths, RuntimeFolderThatOthersCanEnterIsNotUsed)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const QString open = QDir::tempPath() + u"/open-runtime"_qs;
    // The mode that mkpath gives depends on the umask, so chmod sets 0755 explicitly, which lets
    // group and others enter.
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    EXPECT_TRUE(AppPaths::runtimeFolder().isEmpty());
    qputenv("XDG_RUNTIME_DIR", "relative/path");
    EXPECT_TRUE(AppPaths::runtimeFolder().isEmpty());
    qputenv("XDG_RUNTIME_DIR", saved);
    // With the saved value back, the folder is found again, so the earlier refusals were not
    // remembered.
    EXPECT_FALSE(AppPaths::runtimeFolder().isEmpty());
}

} // namespace
