/*
 * Checks when a launch may start the core process ahead of the model, and who gets that process. A
 * plain launch takes the single-instance claim and starts one child. The child goes to a caller
 * whose launch description equals the one it was started with, and is stopped when the
 * descriptions differ. The fixture points the bundle info and the runtime folder at places of its
 * own, and the tests compare what EarlyCore returns with the children that /proc lists for this
 * process.
 */
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/EarlyCore.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "Platform/BundleInfo.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using DodiZavudiApp::CoreModel;
using DodiZavudiApp::EarlyCore;
using namespace Qt::StringLiterals;

namespace {

// The early core of a launch of the bundle's app, in folders of its own.
class EarlyCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(bundle + u"/Resources/core/lumo-health-core.mjs"_s)) << "no bundled core";
        QDir().mkpath(runtime);
        // A runtime folder has to belong to its user alone (mode 0700) under the XDG base
        // directory rules.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        Platform::BundleInfo::setMainForTesting(
            Platform::BundleInfo(Platform::BundleInfo::main().infoDictionary(), bundle, bundle + u"/Resources"_s));
    }
    void TearDown() override
    {
        Platform::BundleInfo::setMainForTesting(std::nullopt);
        // A variable that was not set was read as a null array, so it is removed again instead of
        // being left behind as an empty string.
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    static DodiZavudiKit::CoreLaunch appLaunch()
    {
        // Built from the same arguments as the early start in the tests, so the two launches
        // compare equal unless a test changes a field.
        return CoreModel::applicationLaunch(CoreModel::LaunchSetup::forApplication({u"dodizavudi"_s}));
    }

    // This process's children that run the core's script.
    static int runningCores()
    {
        int count = 0;
        for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
            QFile stat(u"/proc/"_s + entry + u"/stat"_s);
            QFile command(u"/proc/"_s + entry + u"/cmdline"_s);
            // Entries of /proc that are no processes lack these files, and a process can end
            // between the listing and the opening; both are passed over.
            if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
                continue;
            // The state and the parent follow the bracketed command name: "42 (node) S 17 ..."
            // leaves " S 17 ..." after the bracket, which splits into "", "S" and "17". Zombies
            // (Z) have already ended and do not count.
            const QList<QByteArray> fields = stat.readAll().split(')').value(1).split(' ');
            if (fields.value(1) != "Z" && fields.value(2).toInt() == ::getpid() &&
                command.readAll().contains("lumo-health-core.mjs"))
                ++count;
        }
        return count;
    }

    const QString bundle = TestSupport::bundleDir();
    // Read while the fixture is constructed, before SetUp replaces the variable.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir dir;
    // Has to stay below dir, because members are initialized in the order of their declaration.
    const QString runtime = dir.filePath(u"runtime"_s);
};

TEST_F(EarlyCoreTest, APlainLaunchHoldsTheClaimAndHandsItsCoreOnlyToTheLaunchItWasStartedWith)
{
    EarlyCore early = EarlyCore::startIfPlainLaunch({u"dodizavudi"_s});
    EXPECT_EQ(runningCores(), 1);
    EXPECT_FALSE(Platform::SingleInstance::takeClaim(DodiZavudiKit::AppIdentity::current().bundleId))
        << "a second instance finds the claim taken";
    DodiZavudiKit::CoreLaunch other = appLaunch();
    // One differing field is enough to make this another launch.
    other.systemLocale = u"fr-FR"_s;
    EXPECT_FALSE(early.takeChildFor(other));
    EXPECT_EQ(runningCores(), 0) << "a core started for another launch is stopped";
    EXPECT_TRUE(early.takeClaim());

    EarlyCore again = EarlyCore::startIfPlainLaunch({u"dodizavudi"_s});
    const std::optional<Platform::ChildProcess::Spawned> child = again.takeChildFor(appLaunch());
    ASSERT_TRUE(child);
    EXPECT_EQ(runningCores(), 1);
    EXPECT_FALSE(again.takeChildFor(appLaunch())) << "handed over once";
}

// A relaunch waits for the old instance's lock and a second instance hands its launch over: neither
// may start a core before the delegate has decided.
TEST_F(EarlyCoreTest, ARelaunchOrASecondInstanceStartsNoCore)
{
    EarlyCore relaunch = EarlyCore::startIfPlainLaunch({u"dodizavudi"_s, u"--relaunch"_s});
    EXPECT_FALSE(relaunch.takeClaim());
    EXPECT_EQ(runningCores(), 0);

    // Kept in a variable to the end of the test, so the claim is still held when the second launch
    // asks for it.
    const std::optional<Platform::SingleInstance::Claim> first =
        Platform::SingleInstance::takeClaim(DodiZavudiKit::AppIdentity::current().bundleId);
    ASSERT_TRUE(first);
    EarlyCore second = EarlyCore::startIfPlainLaunch({u"dodizavudi"_s});
    EXPECT_FALSE(second.takeClaim());
    EXPECT_FALSE(second.takeChildFor(appLaunch()));
    EXPECT_EQ(runningCores(), 0);
}

} // namespace
