/*
 * Checks which program paths may start at login, how a path is written into the Exec line of a
 * desktop entry, and the life of that entry on disk. The first two are static functions on
 * strings; the last test switches an entry on and off in a temporary folder.
 */
#include "Platform/LaunchAtLogin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using Platform::LaunchAtLogin;

namespace {

TEST(LaunchAtLoginTest, OnlyAnInstalledProgramMayStartAtLogin)
{
    struct Case {
        const char* path;
        bool installed;
    };
    // The path must be absolute and lie below an accepted folder; the folder itself, as in /usr,
    // is not enough. The path with .. begins with /usr/ but leads into the home folder, so
    // comparing prefixes alone would accept it.
    const Case cases[] = {
        {"/usr/bin/dodizavudi", true},
        {"/usr/local/bin/dodizavudi", true},
        {"/opt/lumo-health/dodizavudi", true},
        {"/home/ada/.local/bin/dodizavudi", true},
        {"/home/ada/.local/", false},
        {"/home/ada/Downloads/dodizavudi", false},
        {"/home/ada/src/lumo/build/bundle/dodizavudi", false},
        {"/media/ada/usb/dodizavudi", false},
        {"/run/media/ada/disk/dodizavudi", false},
        {"/usr/../home/ada/dodizavudi", false},
        {"/usr", false},
        {"relative/usr/bin/dodizavudi", false},
        {"", false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.path);
        EXPECT_EQ(LaunchAtLogin::isInstalledLocation(QString::fromUtf8(item.path), QStringLiteral("/home/ada")),
                                                     item.installed);
    }
}

TEST(LaunchAtLoginTest, TheExecLineQuotesAndEscapesThePath)
{
    // Two layers of escaping add up: a quote first gets one backslash for the quoted argument,
    // which the entry's string rules then double. A single backslash thus becomes four, and a
    // percent sign is doubled because it starts a field code.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/dodizavudi", "\"/usr/bin/dodizavudi\""},
        {"/opt/Lumo Health/dodizavudi", "\"/opt/Lumo Health/dodizavudi\""},
        {"/opt/a\"b$c`d/x", "\"/opt/a\\\\\"b\\\\$c\\\\`d/x\""},
        {"/opt/back\\slash/x", "\"/opt/back\\\\\\\\slash/x\""},
        {"/opt/100%/x", "\"/opt/100%%/x\""},
    };
    for (const auto& [path, exec] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LaunchAtLogin::execArgument(QString::fromUtf8(path)), QString::fromUtf8(exec));
    }
    // A line break would end the Exec line and start a new key, so such a path gives no argument
    // at all.
    EXPECT_EQ(LaunchAtLogin::execArgument(QStringLiteral("/opt/a\nExec=evil")), std::nullopt);
}

TEST(LaunchAtLoginTest, SwitchingWritesAPrivateEntryAndRemovesIt)
{
    QTemporaryDir config;
    const QString folder = config.filePath(QStringLiteral("autostart"));
    // The autostart folder does not exist yet, so switching on has to create it. The line break in
    // the name must become a space to keep the entry's lines intact.
    LaunchAtLogin login({folder, QStringLiteral("ch.test.health"),
                                                QStringLiteral("Lumo\nHealth"), QStringLiteral("/usr/bin/dodizavudi")});
    EXPECT_FALSE(login.isEnabled());
    EXPECT_TRUE(login.setEnabled(false)) << "switching off what is off succeeds";

    ASSERT_TRUE(login.setEnabled(true));
    EXPECT_TRUE(login.isEnabled());
    EXPECT_EQ(login.entryPath(), folder + QStringLiteral("/ch.test.health.desktop"));
    QFile entry(login.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll(),
              QByteArray("[Desktop Entry]\nType=Application\nName=Lumo Health\nExec=\"/usr/bin/dodizavudi\"\n"
                         "X-GNOME-Autostart-enabled=true\n"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(login.entryPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(login.setEnabled(false));
    EXPECT_FALSE(login.isEnabled());
    EXPECT_FALSE(QFile::exists(login.entryPath()));
}

} // namespace
