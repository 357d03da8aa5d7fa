#include "DodiZavudiApp/AppQuit.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Window/MainWindow.h"
#include "DodiZavudiApp/Window/UIProbe.h"

#include "BramwickUI/Family/FamilyOrbitPresenting.h"
#include "BramwickUI/StartTask.h"
#include "Platform/Appearance.h"
#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"
#include "Platform/SystemLog.h"

#include <QApplication>
#include <QElapsedTimer>


int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    const QString name = bundle.string(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Lumo Health"));
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(bundle.string(QStringLiteral("CFBundleShortVersionString")).value_or(QString()));
    Platform::Logger(bundle.bundleIdentifier(), QStringLiteral("app")).notice(u"App gestartet");

    // The model first: every window reads it.
    DodiZavudiApp::CoreModel model(DodiZavudiApp::CoreModel::Setup::forApplication());
    // The remembered appearance until the core answers.
    DodiZavudiApp::CoreModel::applyAppearance(Platform::Appearance::shared(), model.launchCache().appearance());

    // The signet opens the family orbit over its window.
    BramwickUI::FamilyOrbitPresenting::install();

    DodiZavudiApp::MainWindow::Options options;
    // Until the onboarding window exists, its opening starts the demo, as onboarding's last page can.
    options.dashboard.openWindow = [&model](const QString& id) {
        if (id == QLatin1String("onboarding") && model.dashboard())
            BramwickUI::startTask(model.dashboard()->startDemoFromWelcome());
    };
    DodiZavudiApp::MainWindow window(model, std::move(options));
    window.restorePlacement(Platform::Defaults::standard());
    window.show();
    // Only for the end-to-end tests, and only when they ask for it.
    DodiZavudiApp::UIProbe::startIfAsked(model, window, started);

    // Closing the last window ends the run only after the core stopped.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QApplication::lastWindowClosed, &model, [&model] { DodiZavudiApp::AppQuit::quit(model); });
    QObject::connect(&app, &QApplication::aboutToQuit, &window, [&window] { window.savePlacement(Platform::Defaults::standard()); });

    BramwickUI::startTask(model.start());
    return app.exec();
}
