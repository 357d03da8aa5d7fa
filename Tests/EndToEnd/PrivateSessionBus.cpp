#include "PrivateSessionBus.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace {
const char* const addressKey = "DBUS_SESSION_BUS_ADDRESS";
const char* const accessibilityKey = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
} // namespace

PrivateSessionBus::PrivateSessionBus()
    : m_savedAddress(qgetenv(addressKey)), m_savedAccessibility(qgetenv(accessibilityKey))
{
}

PrivateSessionBus::~PrivateSessionBus()
{
    // The AT-SPI bus launcher leaves when the session bus it was started from goes.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    const auto restore = [](const char* key, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(key);
        else
            qputenv(key, value);
    };
    restore(addressKey, m_savedAddress);
    restore(accessibilityKey, m_savedAccessibility);
}

bool PrivateSessionBus::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return false;
    m_daemon.start(daemon,
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!m_daemon.canReadLine()) {
        if (waited.elapsed() > 10000 || m_daemon.state() == QProcess::NotRunning)
            return false;
        m_daemon.waitForReadyRead(100);
    }
    const QByteArray address = m_daemon.readLine().trimmed();
    if (address.isEmpty())
        return false;
    qputenv(addressKey, address);
    qputenv(accessibilityKey, "1");
    return true;
}

QString PrivateSessionBus::output() { return QString::fromUtf8(m_daemon.readAllStandardError()); }
