#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/EarlyCore.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/FontWarmUp.h"
#include "DodiZavudiApp/Shell/SessionEnd.h"
#include "DodiZavudiApp/Shell/ShellWindows.h"

#include "BramwickUI/Family/FamilyOrbitPresenting.h"
#include "Platform/AppPaths.h"
#include "Platform/BundleInfo.h"
#include "Platform/SystemLog.h"
#include "Platform/TerminationSignals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    // Started before the application object, which takes tens of milliseconds to reach the display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    DodiZavudiApp::EarlyCore early = DodiZavudiApp::EarlyCore::startIfPlainLaunch(arguments);
    QApplication app(argc, argv);
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    const QString name = bundle.string(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Lumo Health"));
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(
        bundle.string(QStringLiteral("CFBundleShortVersionString")).value_or(QString()));
    Platform::Logger(bundle.bundleIdentifier(), QStringLiteral("app")).notice(u"App gestartet");
    // Closing the last window leaves the core, the link and the menu bar running.
    QApplication::setQuitOnLastWindowClosed(DodiZavudiApp::AppDelegate::shouldTerminateAfterLastWindowClosed());
    // The signet opens the family orbit over its window.
    BramwickUI::FamilyOrbitPresenting::install();

    DodiZavudiApp::ShellWindows windows(started);
    DodiZavudiApp::AppDelegate::Services services;
    services.windows = &windows;
    services.arguments = QApplication::arguments().mid(1);
    services.workingDirectory = QDir::currentPath();
    services.home = Platform::AppPaths::home();
    services.bundleVersion = bundle.string(QStringLiteral("CFBundleVersion"));
    services.earlyCore = &early;
    DodiZavudiApp::CoreModel::Setup setup = DodiZavudiApp::CoreModel::Setup::forApplication();
    setup.earlyCore = &early;
    DodiZavudiApp::AppDelegate delegate(std::make_unique<DodiZavudiApp::CoreModel>(std::move(setup)),
                                        std::move(services));

    // Every way of ending goes through the delegate's shut-down.
    Platform::TerminationSignals termination;
    QObject::connect(&termination, &Platform::TerminationSignals::received, &delegate,
                     [&delegate] { delegate.terminate(); });
    const DodiZavudiApp::SessionEnd sessionEnd(delegate);

    // A second instance hands its launch to the first and ends once that confirmed it.
    const bool launched = delegate.willFinishLaunching();
    const QString fonts = DodiZavudiApp::FontWarmUp::keptPath();
    if (launched) {
        delegate.didFinishLaunching();
        // While the core starts: the fonts the last start drew with, kept again at the end for the next.
        DodiZavudiApp::FontWarmUp::warm(DodiZavudiApp::FontWarmUp::kept(fonts));
    }
    const int status = app.exec();
    if (launched)
        DodiZavudiApp::FontWarmUp::keep(fonts, BramwickUICore::fontsAsked());
    return status;
}
