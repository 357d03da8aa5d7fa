#pragma once

#include "DodiZavudiKit/JSCore/JSFunction.h"

#include <QSocketNotifier>

#include <map>
#include <memory>
#include <span>
#include <vector>


namespace DodiZavudiKit {

// Milliseconds on the monotonic clock, with fractions; never goes backwards.
double monotonicMilliseconds();

// The global __lhHost (timers, clock, UTF-8 codecs) and the timers it made. Lives on the host's
// thread: every timer fires there, from that thread's event loop. The script's functions hold the
// globals weakly, so a released host leaves inert functions behind.
class JSHostGlobals : public std::enable_shared_from_this<JSHostGlobals> {
public:
    JSHostGlobals() = default;
    ~JSHostGlobals();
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
    struct Timer {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> notifier;
        bool repeats = false;
        JSValueHandle callback;
        std::vector<JSValueHandle> arguments;
    };

    void fire(int id);
    static void release(Timer& timer);

    std::map<int, Timer> m_timers;
    int m_nextId = 1;
    bool m_stopped = false;
};

} // namespace DodiZavudiKit
