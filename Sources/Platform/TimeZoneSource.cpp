/*
 * Watches for a change of the system time zone and emits changed when the zone id differs. File,
 * folder and bus notices all end in check, which renews the watches and compares the current id
 * with the stored one, so several notices about one change give a single signal.
 */
#include "Platform/TimeZoneSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QTimeZone>

#include <time.h>

namespace Platform {

TimeZoneSource& TimeZoneSource::system()
{
    // The application object is the parent and deletes the source, so the reference must not be
    // used after the application is gone.
    static LocalTimeZoneSource* source = [] {
        auto* local = new LocalTimeZoneSource(QStringLiteral("/etc/localtime"), QCoreApplication::instance());
        // The result can be ignored: without a system bus the file watches still work.
        local->listenToTimeDateService();
        return local;
    }();
    return *source;
}

LocalTimeZoneSource::LocalTimeZoneSource(QString localtimePath, QObject* parent)
    : TimeZoneSource(parent), m_localtimePath(std::move(localtimePath)), m_zoneId(currentZoneId())
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LocalTimeZoneSource::check);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LocalTimeZoneSource::check);
    watch();
}

bool LocalTimeZoneSource::listenToTimeDateService()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    // The service reports a new zone after it replaced /etc/localtime; the check still compares ids.
    return bus.connect(QStringLiteral("org.freedesktop.timedate1"),
                                      QStringLiteral("/org/freedesktop/timedate1"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                                    QStringLiteral("PropertiesChanged"), this,
                                                                                   SLOT(check()));
}

void LocalTimeZoneSource::check()
{
    // A replaced link drops the file from the watch; add it again.
    watch();
    const QString zoneId = currentZoneId();
    if (zoneId == m_zoneId)
        return;
    // Stored before the signal, so a slot that calls check again finds no difference.
    m_zoneId = zoneId;
    Q_EMIT changed();
}

void LocalTimeZoneSource::watch()
{
    const QString folder = QFileInfo(m_localtimePath).absolutePath();
    // The folder's watch notices a file that appears after its own watch was dropped.
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_localtimePath) && QFileInfo::exists(m_localtimePath))
        m_watcher.addPath(m_localtimePath);
}

// tzset refreshes the C library's zone state, which localtime_r need not do by itself.
QString LocalTimeZoneSource::currentZoneId()
{
    ::tzset();
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

} // namespace Platform
