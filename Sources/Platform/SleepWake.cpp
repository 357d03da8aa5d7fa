/*
 * Turns logind's PrepareForSleep signal from the system bus into didWake, through one shared
 * object that subscribes when it is first asked for.
 */
#include "Platform/SleepWake.h"

#include <QDBusConnection>

namespace Platform {

namespace {

class LogindSleepWake final : public SleepWake {
    Q_OBJECT

public:
    LogindSleepWake()
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        // The bus is tried once, here; no later attempt follows if it is down.
        if (bus.isConnected())
            bus.connect(QStringLiteral("org.freedesktop.login1"),
                                       QStringLiteral("/org/freedesktop/login1"),
                                                      QStringLiteral("org.freedesktop.login1.Manager"),
                                                                     QStringLiteral("PrepareForSleep"), this,
                                                                                    SLOT(prepareForSleep(bool)));
    }

private Q_SLOTS:
    // Sent with true before sleeping and with false after waking.
    void prepareForSleep(bool sleeping)
    {
        if (!sleeping)
            Q_EMIT didWake();
    }
};

} // namespace

SleepWake& SleepWake::system()
{
    // Built on the first call, so the subscription starts then and a wake before it goes
    // unreported.
    static LogindSleepWake wake;
    return wake;
}

} // namespace Platform

#include "SleepWake.moc"
