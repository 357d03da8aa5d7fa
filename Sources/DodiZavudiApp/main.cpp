#include "Platform/BundleInfo.h"
#include "Platform/SystemLog.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    const QString name = bundle.string(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Lumo Health"));
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(bundle.string(QStringLiteral("CFBundleShortVersionString")).value_or(QString()));
    Platform::Logger(bundle.bundleIdentifier(), QStringLiteral("app")).notice(u"App gestartet");

    QWidget window;
    window.setWindowTitle(name);
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
