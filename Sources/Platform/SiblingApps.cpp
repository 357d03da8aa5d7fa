/*
 * Tells whether an app has a desktop entry and whether its session bus name has an owner, and
 * claims such a name. The running check goes through one shared object that keeps an answer per
 * name: the first question asks the bus, later ones read the stored value, which owner change
 * signals update.
 */
#include "Platform/SiblingApps.h"

#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QStandardPaths>

namespace Platform {

namespace {

// The owners of the names asked about so far, as the session bus last told.
class RunningNames : public QObject {
public:
    static RunningNames& shared()
    {
        // Never destroyed: a coroutine may still be waiting on the bus at exit.
        static RunningNames* const names = new RunningNames;
        return *names;
    }

    // The name is taken by value so that it lives in the coroutine across the wait.
    QCoro::Task<bool> isRunning(QString bundleID)
    {
        if (const auto known = m_running.constFind(bundleID); known != m_running.constEnd())
            co_return *known;
        QDBusConnection bus = QDBusConnection::sessionBus();
        // This answer is not stored, so a later question tries the bus again.
        if (!bus.isConnected() || !bus.interface())
            co_return false;
        // The watch is set up before the question, or a change of owner between the two would go
        // unnoticed. Another caller still waiting for the first answer may have added the name
        // already.
        if (!m_watcher.watchedServices().contains(bundleID))
            m_watcher.addWatchedService(bundleID);
        QDBusPendingCallWatcher call(bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), bundleID));
        co_await qCoro(&call, &QDBusPendingCallWatcher::finished);
        // An error reply is treated as not running.
        const QDBusPendingReply<bool> reply = call;
        // A notice that arrived meanwhile is newer than this answer.
        if (!m_running.contains(bundleID))
            m_running.insert(bundleID, reply.isValid() && reply.value());
        co_return m_running.value(bundleID);
    }

private:
    RunningNames() : m_watcher(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange)
    {
        connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString& name, const QString&, const QString& owner) {
                    // An empty new owner means the name was given up.
                    m_running.insert(name, !owner.isEmpty());
                });
    }

    QDBusServiceWatcher m_watcher;
    QHash<QString, bool> m_running;
};

} // namespace

bool SiblingApps::isInstalled(const QString& bundleID)
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                   bundleID + QStringLiteral(".desktop")).isEmpty();
}

QCoro::Task<bool> SiblingApps::isRunning(QString bundleID)
{
    return RunningNames::shared().isRunning(std::move(bundleID));
}

bool SiblingApps::claimRunningName(const QString& bundleID)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.registerService(bundleID);
}

} // namespace Platform
