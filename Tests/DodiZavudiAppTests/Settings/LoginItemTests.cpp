/*
 * Checks that the login item can be switched on for an installed executable but not for one in a
 * build tree, where switching off still succeeds.
 */
#include "DodiZavudiApp/Settings/LoginItem.h"

#include "Platform/LaunchAtLogin.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using BramwickUI::FamilyLoginState;

namespace {

TEST(LoginItemTest, SwitchingOnOutsideAnInstalledLocationFails)
{
    QTemporaryDir config;
    struct Case {
        const char* name;
        QString executable;
        bool on;
        bool succeeds;
        FamilyLoginState after;
    };
    const QList<Case> cases{
        {"installed, on", QStringLiteral("/usr/bin/dodizavudi"), true, true, FamilyLoginState::on},
         {"build tree, on", config.filePath(QStringLiteral("build/dodizavudi")), true, false, FamilyLoginState::off},
          {"build tree, off", config.filePath(QStringLiteral("build/dodizavudi")), false, true, FamilyLoginState::off},
         };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        Platform::LaunchAtLogin login(
            {config.filePath(QStringLiteral("autostart")),
                             QStringLiteral("ch.test.health"), QStringLiteral("Lumo Health"), item.executable});
        // The cases share one autostart folder, so each starts from off. Otherwise the entry
        // written by the first case would still be there, and the failed switch in the second
        // would report on.
        login.setEnabled(false);
        EXPECT_EQ(LoginItem::set(login, item.on), item.succeeds);
        EXPECT_EQ(LoginItem::status(login), item.after);
    }
}

} // namespace
