/*
 * Gives the script timers, a clock and UTF-8 codecs as one global object, and runs the timers from
 * a Qt event loop. schedule() files a timer in m_timers by id and in m_queue by due time, arm()
 * sets the single QTimer for the earliest entry, and fireDue() runs what is due and arms again.
 * The two containers must change together: a queue entry is found again only by the timer's
 * current due time and id. After stop() both stay empty.
 */
#include "DodiZavudiKit/JSCore/JSHostGlobals.h"

#include "DodiZavudiKit/JSCore/JSTypedArray.h"

#include <QString>

#include <cmath>
#include <ctime>

namespace DodiZavudiKit {
namespace {

constexpr double longestDelayMs = 2147483647.0;
constexpr std::chrono::microseconds shortestInterval{1000};

// A missing, non-numeric or negative delay counts as 0. NaN, an infinity or anything above
// longestDelayMs becomes 1 ms, so the conversion to integer microseconds in schedule() stays in
// range.
double delayOf(std::span<JSCValue* const> arguments)
{
    double delay = arguments.size() >= 2 && jsc_value_is_number(arguments[1]) ? jsc_value_to_double(arguments[1]) : 0;
    if (!std::isfinite(delay) || delay > longestDelayMs)
        return 1;
    return delay < 0 ? 0 : delay;
}

JSValueHandle utf8Encode(std::span<JSCValue* const> arguments, JSCContext* context)
{
    const QByteArray text =
        !arguments.empty() && jsc_value_is_string(arguments[0]) ? utf8Of(arguments[0]) : QByteArray();
    auto array = JSTypedArray::make(text, context);
    return array ? std::move(*array) : JSValueHandle();
}

JSValueHandle utf8Decode(std::span<JSCValue* const> arguments, JSCContext* context)
{
    const QByteArray bytes =
        arguments.empty() ? QByteArray() : JSTypedArray::bytes(arguments[0]).value_or(QByteArray());
    // The detour through QString replaces malformed sequences, so makeJSString receives valid
    // UTF-8 whatever the script passed in.
    return makeJSString(QString::fromUtf8(bytes).toUtf8(), context);
}

} // namespace

double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) / 1e6;
}

JSHostGlobals::JSHostGlobals()
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wake, &QTimer::timeout, [this] { fireDue(); });
}

void JSHostGlobals::install(JSCContext* context)
{
    // The object must already be owned by a shared_ptr here; otherwise the weak pointer is empty
    // and setTimeout and setInterval return 0.
    const std::weak_ptr<JSHostGlobals> weak = weak_from_this();
    auto object = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
    const auto number = [](JSCContext* in, double value) {
        return JSValueHandle::adopt(jsc_value_new_number(in, value));
    };
    const auto scheduler = [weak, number](bool repeats) {
        return [weak, number, repeats](std::span<JSCValue* const> arguments, JSCContext* in) {
            const auto globals = weak.lock();
            return number(in, globals ? globals->schedule(arguments, repeats) : 0);
        };
    };
    const auto clear = [weak](std::span<JSCValue* const> arguments, JSCContext*) {
        if (!arguments.empty() && jsc_value_is_number(arguments[0]))
            if (const auto globals = weak.lock())
                globals->cancel(jsc_value_to_int32(arguments[0]));
        return JSValueHandle();
    };
    // One function serves both clear names, because timeouts and intervals draw their ids from the
    // same counter.
    const auto clearFunction = makeJSFunction(context, "clearTimeout", clear);
    const std::pair<const char*, JSValueHandle> properties[] = {
        {"utf8Encode", makeJSFunction(context, "utf8Encode", utf8Encode)},
        {"utf8Decode", makeJSFunction(context, "utf8Decode", utf8Decode)},
        {"now", makeJSFunction(context, "now",
                               [number](auto, JSCContext* in) { return number(in, monotonicMilliseconds()); })},
        {"setTimeout", makeJSFunction(context, "setTimeout", scheduler(false))},
        {"clearTimeout", clearFunction},
        {"setInterval", makeJSFunction(context, "setInterval", scheduler(true))},
        {"clearInterval", clearFunction},
    };
    for (const auto& [name, value] : properties)
        jsc_value_object_set_property(object.get(), name, value.get());
    jsc_context_set_value(context, "__lhHost", object.get());
}

int JSHostGlobals::schedule(std::span<JSCValue* const> arguments, bool repeats)
{
    if (m_stopped || arguments.empty() || !jsc_value_is_object(arguments[0]))
        return 0;
    const std::chrono::microseconds delay{qint64(std::trunc(delayOf(arguments) * 1000))};
    // Ids start at 1, which leaves 0 free to mean that no timer was made.
    const int id = m_nextId++;
    Timer timer;
    timer.due = Clock::now() + delay;
    if (repeats)
        timer.interval = std::max(delay, shortestInterval);
    timer.callback = JSValueHandle::retain(arguments[0]);
    for (size_t index = 2; index < arguments.size(); ++index)
        timer.arguments.push_back(JSValueHandle::retain(arguments[index]));
    m_queue.emplace(timer.due, id);
    m_timers.emplace(id, std::move(timer));
    // The new timer may fall due before the one the QTimer is waiting for.
    arm();
    return id;
}

void JSHostGlobals::fireDue()
{
    // Keeps this object alive to the end of the loop, even if a callback drops the last outside
    // reference to it.
    const auto self = shared_from_this();
    const Clock::time_point now = Clock::now();
    // Only what is due now: a timer that a callback makes waits for the next turn of the event loop.
    std::vector<int> due;
    for (auto it = m_queue.begin(); it != m_queue.end() && it->first <= now; ++it)
        due.push_back(it->second);
    for (const int id : due) {
        const auto found = m_timers.find(id);
        if (m_stopped)
            return;
        if (found == m_timers.end())
            continue; // cleared by an earlier callback
        // The callback and its arguments outlive a timer that the callback itself clears.
        const JSValueHandle callback = found->second.callback;
        const std::vector<JSValueHandle> arguments = found->second.arguments;
        // The timer is removed or moved on before its callback runs, since the callback may clear
        // it and leave `found` dangling. An interval that clears itself therefore stays cleared.
        if (found->second.interval == Clock::duration::zero())
            cancel(id);
        else
            repeat(id, found->second, now);
        std::vector<JSCValue*> values;
        for (const auto& argument : arguments)
            values.push_back(argument.get());
        // The result is adopted only so that its reference is released at once.
        JSValueHandle::adopt(jsc_value_function_callv(callback.get(), guint(values.size()), values.data()));
    }
    arm();
}

void JSHostGlobals::repeat(int id, Timer& timer, Clock::time_point now)
{
    // Turns missed while the thread was busy fold into this one, as with a dispatch timer.
    m_queue.erase({timer.due, id});
    // The timer keeps its rhythm and lands after `now`. Due at 100 ms with an interval of 10 ms
    // and run at 135 ms, it moves by (3 + 1) * 10 to 140 ms.
    timer.due += ((now - timer.due) / timer.interval + 1) * timer.interval;
    m_queue.emplace(timer.due, id);
}

void JSHostGlobals::arm()
{
    if (m_stopped || m_queue.empty()) {
        m_wake.stop();
        return;
    }
    // Rounded up, because waking early would find nothing due: 0.4 ms left becomes a wait of 1 ms.
    // An overdue timer gives a negative wait, which the next line raises to 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_queue.begin()->first - Clock::now());
    m_wake.start(std::max(wait, std::chrono::milliseconds::zero()));
}

// An unknown id, such as that of a timeout that has already fired, is ignored. The QTimer is left
// running: if it wakes for a cancelled timer, fireDue() finds nothing due and arms again.
void JSHostGlobals::cancel(int id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    m_queue.erase({found->second.due, id});
    m_timers.erase(found);
}

void JSHostGlobals::stop()
{
    // A fireDue() that is still looping checks this flag before its next callback, so stop() may
    // be called from inside one.
    m_stopped = true;
    m_wake.stop();
    m_timers.clear();
    m_queue.clear();
}

} // namespace DodiZavudiKit
