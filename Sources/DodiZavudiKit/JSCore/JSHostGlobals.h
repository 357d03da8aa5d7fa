#pragma once

#include "DodiZavudiKit/JSCore/JSFunction.h"

#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

namespace DodiZavudiKit {

// Milliseconds on the monotonic clock, with fractions; never goes backwards.
double monotonicMilliseconds();

// The global __lhHost (timers, clock, UTF-8 codecs) and the timers it made. Lives on the host's
// thread: every timer fires there, from that thread's event loop. The timers are one queue behind a
// single QTimer, so any number of them take no descriptor and fire in the order they fall due. The
// script's functions hold the globals weakly, so a released host leaves inert functions behind.
class JSHostGlobals : public std::enable_shared_from_this<JSHostGlobals> {
public:
    // Made on the host's thread, whose event loop runs the timers.
    JSHostGlobals();
    JSHostGlobals(const JSHostGlobals&) = delete;
    JSHostGlobals& operator=(const JSHostGlobals&) = delete;

    void install(JSCContext* context);
    // No callback runs afterwards and new timers are refused.
    void stop();
    int activeTimers() const { return int(m_timers.size()); }

    // The timer's id, or 0 when none was made.
    int schedule(std::span<JSCValue* const> arguments, bool repeats);
    void cancel(int id);

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Clock::time_point due;
        Clock::duration interval{}; // zero for a timeout
        JSValueHandle callback;
        std::vector<JSValueHandle> arguments;
    };

    void fireDue();
    void repeat(int id, Timer& timer, Clock::time_point now);
    // Wakes the loop when the earliest timer falls due.
    void arm();

    std::map<int, Timer> m_timers;
    std::set<std::pair<Clock::time_point, int>> m_queue; // (due, id): earliest first, then the older timer
    QTimer m_wake;
    int m_nextId = 1;
    bool m_stopped = false;
};

} // namespace DodiZavudiKit
