#pragma once

#include <QByteArray>
#include <QProcess>

// A D-Bus session bus of the test's own, named in this process's environment while it lives, together
// with the switch that keeps Qt's accessibility bridge on: apps started meanwhile register with the
// AT-SPI registry this bus starts on demand, and no one else's desktop sees them.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False when no bus daemon could be started; the daemon's words say why.
    bool start();
    QString output();

private:
    QProcess m_daemon;
    QByteArray m_savedAddress;
    QByteArray m_savedAccessibility;
};
