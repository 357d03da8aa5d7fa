#include "Platform/SiblingApps.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStandardPaths>

namespace Platform {

bool SiblingApps::isInstalled(const QString& bundleID)
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, bundleID + QStringLiteral(".desktop")).isEmpty();
}

bool SiblingApps::isRunning(const QString& bundleID)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(bundleID).value();
}

bool SiblingApps::claimRunningName(const QString& bundleID)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.registerService(bundleID);
}

} // namespace Platform
