#include "BramwickUI/Family/FamilyOrbitRunner.h"

#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "BramwickUI/StartTask.h"

#include <memory>
#include <utility>

namespace BramwickUI {

// Sleeps until the interval is over or the runner is stopped, whichever comes first.
struct FamilyOrbitRunner::Sleep {
    FamilyOrbitRunner& runner;
    bool await_ready() const noexcept { return runner.m_stopped; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        runner.m_sleeper = handle;
        runner.m_timer = runner.m_clock.schedule(interval, [&r = runner] { r.wake(); });
    }
    void await_resume() const noexcept {}
};

FamilyOrbitRunner::FamilyOrbitRunner(FamilyOrbitSource& source, Platform::Clock& clock, QObject* parent)
    : QObject(parent), m_source(&source), m_clock(clock)
{
}

FamilyOrbitRunner::~FamilyOrbitRunner() { stop(); }

void FamilyOrbitRunner::start()
{
    if (m_running)
        return;
    m_running = true;
    m_stopped = false;
    startTask(this, run(), [](FamilyOrbitRunner&) {});
}

void FamilyOrbitRunner::stop()
{
    if (!m_running || m_stopped)
        return;
    m_stopped = true;
    // A stopped sleep ends now rather than at its deadline.
    wake();
}

void FamilyOrbitRunner::wake()
{
    m_timer.cancel();
    if (auto sleeper = std::exchange(m_sleeper, {}))
        sleeper.resume();
}

QCoro::Task<> FamilyOrbitRunner::run()
{
    // The runner may go while a refresh runs; the source is then closed here, once.
    QPointer<FamilyOrbitRunner> self(this);
    QPointer<FamilyOrbitSource> source = m_source;
    if (source)
        source->open();
    while (self && !m_stopped && source) {
        co_await source->refresh();
        if (!self || m_stopped)
            break;
        co_await Sleep{*this};
    }
    if (source)
        source->close();
    if (self)
        m_running = false;
}

} // namespace BramwickUI
