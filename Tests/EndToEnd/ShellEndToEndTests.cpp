#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include "Platform/BundleInfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The app's windows as the user meets them: opened, closed and quit with real keys and clicks.
class ShellEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ||
                                           QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xvfb-run and xdotool for real input";
    }

    void startToDashboard()
    {
        ASSERT_TRUE(app.start()) << app.output().toStdString();
        ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    }

    std::optional<QJsonObject> window(const QString& kind)
    {
        const auto answer = app.ask({{QStringLiteral("cmd"), QStringLiteral("windows")}});
        if (!answer)
            return std::nullopt;
        for (const QJsonValue& value : answer->value(QStringLiteral("windows")).toArray())
            if (value.toObject().value(QStringLiteral("kind")) == kind)
                return value.toObject();
        return std::nullopt;
    }

    bool shown(const QString& kind)
    {
        const auto found = window(kind);
        return found && found->value(QStringLiteral("shown")).toBool();
    }

    bool waitUntilShown(const QString& kind, bool wanted, std::chrono::milliseconds limit = 10s)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < limit.count()) {
            if (shown(kind) == wanted)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Gives the window the keyboard focus, as a click on it would.
    bool focus(const QString& kind)
    {
        const auto found = window(kind);
        if (!found || !found->value(QStringLiteral("shown")).toBool())
            return false;
        const QString id = QString::number(qint64(found->value(QStringLiteral("id")).toDouble()));
        if (!app.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            if (const auto now = window(kind); now && now->value(QStringLiteral("active")).toBool())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    bool press(const QString& kind, const QString& keys)
    {
        return focus(kind) && app.xdotool({QStringLiteral("key"), keys});
    }

    bool clickAt(const std::optional<QJsonObject>& point)
    {
        if (!point || !point->value(QStringLiteral("ok")).toBool())
            return false;
        return app.xdotool({QStringLiteral("mousemove"), QString::number(point->value(QStringLiteral("x")).toInt()),
                                          QString::number(point->value(QStringLiteral("y")).toInt()),
                                                          QStringLiteral("click"), QStringLiteral("1")});
    }

    void shot(const QString& name)
    {
        const QString folder = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-shell");
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
        const auto grabbed =
            app.ask({{QStringLiteral("cmd"), QStringLiteral("grabScreen")}, {QStringLiteral("path"), path}});
        EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool()) << path.toStdString();
    }

    bool textShown(const QString& text)
    {
        const auto answer =
            app.ask({{QStringLiteral("cmd"), QStringLiteral("textShown")}, {QStringLiteral("text"), text}});
        return answer && answer->value(QStringLiteral("shown")).toBool();
    }

    bool waitUntilText(const QString& text)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (textShown(text))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Whether the General settings page says that starting at login is not available.
    bool loginUnavailableShown()
    {
        return textShown(AppUnderProbe::pageName(QStringLiteral("macos.settings.login.unavailable")));
    }

    void closeDashboard()
    {
        const auto closed = app.ask(
            {{QStringLiteral("cmd"), QStringLiteral("closeWindow")}, {QStringLiteral("kind"), QStringLiteral("main")}});
        ASSERT_TRUE(closed && closed->value(QStringLiteral("ok")).toBool());
        ASSERT_TRUE(waitUntilShown(QStringLiteral("main"), false));
    }

    void quitInOrder()
    {
        const std::optional<int> exit = app.quit();
        EXPECT_EQ(exit, 0) << app.output().toStdString();
    }

    AppUnderProbe app{AppUnderProbe::Look::light};
};

TEST_F(ShellEndToEndTest, CtrlQInTheSettingsWindowEndsTheAppWhoseDashboardWasClosed)
{
    startToDashboard();
    closeDashboard();
    shot(QStringLiteral("quit-1-dashboard-closed"));
    EXPECT_EQ(app.launchAgain({QStringLiteral("--settings")}), 0) << "the second launch hands over and ends";
    ASSERT_TRUE(waitUntilShown(QStringLiteral("settings"), true)) << app.output().toStdString();
    EXPECT_FALSE(shown(QStringLiteral("main"))) << "the settings launch opens settings only";
    EXPECT_TRUE(loginUnavailableShown()) << "run from the build tree, the app cannot start at login";
    shot(QStringLiteral("quit-2-settings-from-a-second-launch"));

    // The About page tells that this build has no updater.
    const auto about =
        app.ask({{QStringLiteral("cmd"), QStringLiteral("click")},
                  {QStringLiteral("name"), AppUnderProbe::pageName(QStringLiteral("macos.settings.tab.about"))},
                   {QStringLiteral("role"), QStringLiteral("listItem")}});
    ASSERT_TRUE(about && about->value(QStringLiteral("ok")).toBool());
    ASSERT_TRUE(waitUntilText(AppUnderProbe::pageName(QStringLiteral("macos.settings.about.updatesDev"))));
    shot(QStringLiteral("quit-3-about-page-without-updater"));
    ASSERT_TRUE(press(QStringLiteral("settings"), QStringLiteral("ctrl+q")));
    const std::optional<int> exit = app.waitForEnd();
    EXPECT_EQ(exit, 0) << app.output().toStdString();
}

TEST_F(ShellEndToEndTest, AClosedDashboardComesBackFromASecondLaunchAndFromTheSettingsWindowMenu)
{
    startToDashboard();
    closeDashboard();
    EXPECT_EQ(app.launchAgain({}), 0);
    ASSERT_TRUE(waitUntilShown(QStringLiteral("main"), true)) << "launching again reopens the dashboard";
    shot(QStringLiteral("back-1-after-second-launch"));

    ASSERT_TRUE(press(QStringLiteral("main"), QStringLiteral("ctrl+comma")));
    ASSERT_TRUE(waitUntilShown(QStringLiteral("settings"), true)) << "Ctrl+, opens settings";
    closeDashboard();
    ASSERT_TRUE(focus(QStringLiteral("settings")));
    // The Window menu is the third of the bar: the app's, File, Window, Help.
    ASSERT_TRUE(
        clickAt(app.ask({{QStringLiteral("cmd"), QStringLiteral("menuPoint")},
                          {QStringLiteral("window"), QStringLiteral("settings")}, {QStringLiteral("menu"), 2}})));
    QThread::msleep(300);
    shot(QStringLiteral("back-2-settings-window-menu-open"));
    ASSERT_TRUE(clickAt(app.ask({{QStringLiteral("cmd"), QStringLiteral("menuPoint")},
                                  {QStringLiteral("item"), QStringLiteral("Dashboard")}})));
    ASSERT_TRUE(waitUntilShown(QStringLiteral("main"), true)) << "the Window menu reopens the dashboard";
    shot(QStringLiteral("back-3-dashboard-from-window-menu"));
    quitInOrder();
}

TEST_F(ShellEndToEndTest, CtrlWAndEscapeCloseTheSettingsWindow)
{
    startToDashboard();
    for (const QString& close : {QStringLiteral("ctrl+w"), QStringLiteral("Escape")}) {
        ASSERT_TRUE(press(QStringLiteral("main"), QStringLiteral("ctrl+comma")));
        ASSERT_TRUE(waitUntilShown(QStringLiteral("settings"), true));
        QThread::msleep(300);
        shot(QStringLiteral("close-settings-open-before-") + close);
        ASSERT_TRUE(press(QStringLiteral("settings"), close));
        EXPECT_TRUE(waitUntilShown(QStringLiteral("settings"), false)) << close.toStdString();
        shot(QStringLiteral("close-settings-after-") + close);
        EXPECT_TRUE(shown(QStringLiteral("main"))) << "the dashboard stays";
    }
    quitInOrder();
}

TEST_F(ShellEndToEndTest, TheAppInstalledForTheUserStarts)
{
    const QString build = QDir(TestSupport::bundleDir() + QStringLiteral("/..")).absolutePath();
    const QString prefix = app.home() + QStringLiteral("/.local");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString program = prefix + QStringLiteral("/bin/dodizavudi");
    EXPECT_TRUE(QFileInfo(program).isSymLink());
    QFile entry(prefix + QStringLiteral("/share/applications/") + Platform::BundleInfo::main().bundleIdentifier() +
                                        QStringLiteral(".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=x-scheme-handler/dodizavudi;")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=dodizavudi --settings")));

    app.useProgram(program);
    startToDashboard();
    shot(QStringLiteral("installed-1-dashboard"));
    ASSERT_TRUE(press(QStringLiteral("main"), QStringLiteral("ctrl+comma")));
    ASSERT_TRUE(waitUntilShown(QStringLiteral("settings"), true));
    QThread::msleep(300);
    shot(QStringLiteral("installed-2-general-settings"));
    EXPECT_FALSE(loginUnavailableShown()) << "installed, the app may start at login";
    quitInOrder();
}

} // namespace
