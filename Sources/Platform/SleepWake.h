#pragma once

#include <QObject>

namespace Platform {

// Tells when the computer woke from sleep.
class SleepWake : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // logind's PrepareForSleep(false) on the system bus; silent without a bus.
    static SleepWake& system();

Q_SIGNALS:
    void didWake();
};

} // namespace Platform
