#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace Platform {

// Tells when the system's time zone changed.
class TimeZoneSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The system's source, created on first use.
    static TimeZoneSource& system();

Q_SIGNALS:
    void changed();
};

// Linux has no change notification that Qt exposes: listen to the time-date service's change signal
// where the system bus has it, watch /etc/localtime (a link that tools replace) and its folder, and
// report a change only when the zone id really differs.
class LocalTimeZoneSource final : public TimeZoneSource {
    Q_OBJECT

public:
    explicit LocalTimeZoneSource(QString localtimePath = QStringLiteral("/etc/localtime"), QObject* parent = nullptr);

    // Subscribes to org.freedesktop.timedate1's property changes; false when there is no system bus.
    bool listenToTimeDateService();

    // Re-reads the zone id; emits `changed` when it differs from the last one.
    Q_SLOT void check();

private:
    void watch();
    static QString currentZoneId();

    QString m_localtimePath;
    QString m_zoneId;
    QFileSystemWatcher m_watcher;
};

} // namespace Platform
