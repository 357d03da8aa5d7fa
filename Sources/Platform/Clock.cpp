#include "Platform/Clock.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <limits>
#include <map>
#include <optional>

#include <time.h>

namespace Platform {

namespace {

using Steady = std::chrono::steady_clock;

// Receives the queue's one event-loop timer; a child of the application, so it goes with it.
class Ticker final : public QObject {
public:
    explicit Ticker(std::function<void()> onTick) : QObject(QCoreApplication::instance()), m_onTick(std::move(onTick))
    {
    }

    // Fires once, `delay` from now; a later call replaces the earlier one.
    void arm(Steady::duration delay)
    {
        // Beyond the timer's range it wakes early, finds nothing due and is armed again.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, Steady::duration::zero())).count();
        m_timer.start(int(std::min<std::int64_t>(ms, std::numeric_limits<int>::max())), Qt::PreciseTimer, this);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        m_timer.stop();
        m_onTick();
    }

private:
    QBasicTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace

// The timer stays armed for the earliest deadline it was set to, even when that timer is cancelled:
// it then wakes once for nothing instead of being re-armed on every call.
class SystemClock::Queue {
public:
    ~Queue()
    {
        for (auto& [deadline, entry] : m_entries) {
            entry.state->done = true;
            entry.state->release = nullptr;
        }
        delete m_ticker.data();
    }

    TimerHandle add(Steady::time_point deadline, std::function<void()> action)
    {
        auto state = std::make_shared<TimerState>();
        const auto it = m_entries.emplace(deadline, Entry{state, std::move(action)});
        state->release = [this, it] { m_entries.erase(it); };
        if (!m_ticker || !m_armedFor || deadline < *m_armedFor)
            arm(deadline);
        return TimerHandle(std::move(state));
    }

    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        std::shared_ptr<TimerState> state;
        std::function<void()> action;
    };

    void arm(Steady::time_point deadline)
    {
        if (!m_ticker)
            m_ticker = new Ticker([this] { fireDue(); });
        m_ticker->arm(deadline - Steady::now());
        m_armedFor = deadline;
    }

    // An action may schedule and cancel timers of its own: each due entry leaves the queue before it runs.
    void fireDue()
    {
        m_armedFor.reset();
        while (!m_entries.empty() && m_entries.begin()->first <= Steady::now()) {
            auto node = m_entries.extract(m_entries.begin());
            Entry& entry = node.mapped();
            entry.state->done = true;
            entry.state->release = nullptr;
            entry.action();
        }
        // Actions that scheduled timers armed it already, maybe for later than what is left.
        if (!m_entries.empty() && (!m_armedFor || m_entries.begin()->first < *m_armedFor))
            arm(m_entries.begin()->first);
    }

    std::multimap<Steady::time_point, Entry> m_entries;
    std::optional<Steady::time_point> m_armedFor;
    QPointer<Ticker> m_ticker;
};

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

SystemClock::SystemClock() : m_queue(std::make_unique<Queue>()) {}

SystemClock::~SystemClock() = default;

Clock::Duration SystemClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

QDateTime SystemClock::currentDateTime() const { return QDateTime::currentDateTimeUtc(); }

TimerHandle SystemClock::schedule(Duration delay, std::function<void()> action)
{
    return m_queue->add(Steady::now() + std::max(delay, Duration::zero()), std::move(action));
}

int SystemClock::pendingTimers() const { return m_queue->size(); }

} // namespace Platform
