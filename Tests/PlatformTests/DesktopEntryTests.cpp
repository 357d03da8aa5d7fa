/*
 * Checks the way from an application ID to a running program. An ID is first tested for a plain
 * form, since it becomes part of a file name; the entry's text is then parsed for its Exec line,
 * which is split into a program and its arguments. The last test goes the whole way through
 * DesktopWorkspace, with a real entry file and a process that leaves a marker behind.
 */
#include "Platform/DesktopEntry.h"
#include "Platform/Workspace.h"

#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(DesktopEntryTest, ReadsExecAndActivationFromTheMainGroupOnly)
{
    // The second Exec comes later in the text, so a parser that ignored the groups would end up
    // with "other".
    const auto entry = DesktopEntry::parse(QStringLiteral("# c\n[Desktop Entry]\nName=Fennow\nExec=fennow --x %U\n"
                                                          "DBusActivatable=true\n[Desktop Action New]\nExec=other\n"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->exec, QStringLiteral("fennow --x %U"));
    EXPECT_TRUE(entry->dbusActivatable);
    EXPECT_FALSE(DesktopEntry::parse(QStringLiteral("[Desktop Action New]\nExec=other\n"))) << "no main group";
    EXPECT_FALSE(DesktopEntry::parse(QStringLiteral("[Desktop Entry]\nName=Nothing to start\n")));
}

TEST(DesktopEntryTest, SplitsExecByItsQuotingAndDropsFieldCodes)
{
    // An unquoted space splits even a path, %F vanishes as a word, %% becomes a single percent
    // sign, and an unclosed quote gives an empty command instead of a partial one.
    const struct {
        const char* exec;
        QStringList command;
    } cases[] = {
        {"fennow", {QStringLiteral("fennow")}},
         {"/opt/a b/run --flag %F",
          {QStringLiteral("/opt/a"), QStringLiteral("b/run"), QStringLiteral("--flag")}},
          {"\"/opt/a b/run\" \"x \\\"y\\\"\" 100%%",
           {QStringLiteral("/opt/a b/run"), QStringLiteral("x \"y\""), QStringLiteral("100%")}},
           // A shell would read these; here they are plain words.
           {"run ; rm -rf ~ $(id)",
            {QStringLiteral("run"),
                QStringLiteral(";"), QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("~"), QStringLiteral("$(id)")}},
                    {"\"unclosed", {}},
            };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopEntry::command(QString::fromUtf8(c.exec)), c.command) << c.exec;
}

TEST(DesktopEntryTest, OnlyPlainReverseDomainIDsAreLookedUp)
{
    for (const char* good : {"ch.bramwick.fennow", "org.example.App_2", "a.b-c"})
        EXPECT_TRUE(DesktopEntry::isSafeID(QLatin1String(good))) << good;
    // Refused are IDs without a dot, with an empty part, with a slash or with trailing white
    // space. The final newline has its own case because a pattern ending in $ would also match
    // just before it.
    for (const char* bad : {"", "fennow", "../x.y", "a/b.c", "a..b", ".a.b", "a.b ", "a.b\n"})
        EXPECT_FALSE(DesktopEntry::isSafeID(QLatin1String(bad))) << bad;
    // D-Bus allows only letters, digits and underscores in the parts of an object path, so the
    // hyphen becomes an underscore.
    EXPECT_EQ(DesktopEntry::objectPath(QStringLiteral("ch.bramwick.steer-hold")),
                                       QStringLiteral("/ch/bramwick/steer_hold"));
}

// The test home's data folder is the first XDG application folder.
TEST(DesktopEntryTest, OpeningAnAppStartsItsExecWithoutAShell)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(applications);
    // The space is deliberate: if the quoted argument were split, touch would create files with
    // other names and the marker would never appear.
    const QString marker = QDir::homePath() + QStringLiteral("/opened marker");
    QFile entry(applications + QStringLiteral("/ch.test.opener.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // arg() fills in %1 and leaves %U standing, so the entry also carries a field code that must
    // be dropped.
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nExec=touch \"%1\" %U\n").arg(marker).toUtf8());
    entry.close();

    DesktopWorkspace workspace;
    EXPECT_FALSE(workspace.openApplication(QStringLiteral("ch.test.missing")));
    EXPECT_FALSE(workspace.openApplication(QStringLiteral("../ch.test.opener")));
    ASSERT_TRUE(workspace.openApplication(QStringLiteral("ch.test.opener")));
    // The started program runs on its own, so its marker may appear only after openApplication has
    // returned.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return QFileInfo::exists(marker); }));
}

} // namespace
