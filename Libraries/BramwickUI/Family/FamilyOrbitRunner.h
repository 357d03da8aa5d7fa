#pragma once

#include "Platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <coroutine>

namespace BramwickUI {

class FamilyOrbitSource;

// Keeps an open orbit current: opens the source, refreshes it at once and then after every interval,
// and closes it exactly once when stopped or destroyed, during a refresh or during the sleep.
class FamilyOrbitRunner : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds interval{5};

    FamilyOrbitRunner(FamilyOrbitSource& source, Platform::Clock& clock = Platform::Clock::system(),
                      QObject* parent = nullptr);
    ~FamilyOrbitRunner() override;

    void start();
    void stop();
    bool isRunning() const { return m_running; }

private:
    struct Sleep;
    QCoro::Task<> run();
    void wake();

    QPointer<FamilyOrbitSource> m_source;
    Platform::Clock& m_clock;
    bool m_running = false;
    bool m_stopped = false;
    Platform::TimerHandle m_timer;
    std::coroutine_handle<> m_sleeper;
};

} // namespace BramwickUI
