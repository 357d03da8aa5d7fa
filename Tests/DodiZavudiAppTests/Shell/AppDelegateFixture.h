/*
 * Builds app delegates for the tests and takes them down again. Each delegate gets a scripted core
 * model and services that point into the test's temporary home folder, so locks, links and
 * defaults stay inside the test. Delegates of one test share those folders, the clock and, by
 * default, the fake windows, which lets a second delegate meet the first one's lock. The fixture
 * owns them until teardown, where their cores are stopped before they are destroyed.
 */
#pragma once

#include "../CoreModelFixture.h"
#include "ShellFakes.h"

#include "DodiZavudiApp/Shell/AppDelegate.h"

#include "BramwickUICore/Colour/BW.h"
#include "TestSupport/AccessibleLookup.h"

// Delegates over a model with the scripted fake core, fake windows, and a single-instance folder, a
// link folder and a clock of their own.
class AppDelegateFixture : public CoreModelFixture {
protected:
    using AppDelegate = DodiZavudiApp::AppDelegate;

    void TearDown() override
    {
        // Each core gets up to ten seconds to stop. An exception is swallowed so that the
        // remaining delegates are still stopped and the look is still restored.
        for (auto& delegate : delegates) {
            try {
                TestSupport::runTask(delegate->model().process().stop(), std::chrono::seconds(10));
            } catch (...) {
            }
        }
        delegates.clear();
        BramwickUICore::BW::setFamilyAppearance(familyLook);
        CoreModelFixture::TearDown();
    }

    // The returned reference stays valid when more delegates are made, because the vector holds
    // pointers; it ends when its entry is erased.
    AppDelegate& makeDelegate(QStringList arguments = {}, DodiZavudiApp::AppWindowFactory* factory = nullptr)
    {
        AppDelegate::Services services;
        services.windows = factory ? factory : &windows;
        services.arguments = std::move(arguments);
        services.workingDirectory = home.path();
        services.home = home.filePath(QStringLiteral("home"));
        services.instanceFolder = home.filePath(QStringLiteral("run"));
        services.workspace = &workspace;
        services.defaults = &defaults;
        services.clock = &clock;
        services.bundleVersion = QStringLiteral("7");
        services.linkSetup = [this] {
            DodiZavudiApp::LinkHost::Setup setup;
            setup.home = home.filePath(QStringLiteral("home"));
            setup.fallbackDirectory = home.filePath(QStringLiteral("run"));
            setup.appId = QStringLiteral("ch.test.health");
            setup.logSubsystem = QStringLiteral("ch.test.health");
            return setup;
        };
        // Ending the run only counts here, so a delegate that quits leaves the test process
        // running.
        services.endRun = [this] { ++runsEnded; };
        auto setup = fakeCoreSetup();
        // Copied before the services are moved into the delegate below.
        setup.arguments = services.arguments;
        delegates.push_back(std::make_unique<AppDelegate>(std::make_unique<DodiZavudiApp::CoreModel>(std::move(setup)),
                                                          std::move(services)));
        return *delegates.back();
    }

    // The dashboard windows as the user meets them: by the dashboard's title.
    static QList<QWidget*> dashboards()
    {
        return TestSupport::AccessibleLookup::windows(AppDelegate::dashboardTitle());
    }
    // The one dashboard window.
    static QWidget* dashboard() { return TestSupport::windowTitled(AppDelegate::dashboardTitle()); }

    // Lets queued work of the event loop run.
    static void turn(std::chrono::milliseconds time = std::chrono::milliseconds(30))
    {
        // The condition is never true, so this runs the loop for the whole time. Deferred
        // deletions are sent separately because processing events outside a running event loop
        // does not deliver them.
        TestSupport::waitUntil([] { return false; }, time);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Read when the fixture is constructed, before the test can change the look, and put back in
    // TearDown.
    bool familyLook = BramwickUICore::BW::familyAppearance();
    FakeWindows windows;
    int runsEnded = 0;
    std::vector<std::unique_ptr<AppDelegate>> delegates;
};
