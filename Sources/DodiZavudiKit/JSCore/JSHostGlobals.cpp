#include "DodiZavudiKit/JSCore/JSHostGlobals.h"

#include "DodiZavudiKit/JSCore/JSTypedArray.h"

#include <QSocketNotifier>
#include <QString>

#include <cmath>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace DodiZavudiKit {
namespace {

constexpr double longestDelayMs = 2147483647.0;
constexpr qint64 shortestIntervalUs = 1000;

itimerspec timerSpec(qint64 firstUs, qint64 intervalUs)
{
    // A zero deadline would disarm the timer: "at once" is the next nanosecond.
    const qint64 firstNs = std::max<qint64>(firstUs * 1000, 1);
    itimerspec spec{};
    spec.it_value = {time_t(firstNs / 1000000000), long(firstNs % 1000000000)};
    spec.it_interval = {time_t(intervalUs / 1000000), long(intervalUs % 1000000) * 1000};
    return spec;
}

double delayOf(std::span<JSCValue* const> arguments)
{
    double delay = arguments.size() >= 2 && jsc_value_is_number(arguments[1]) ? jsc_value_to_double(arguments[1]) : 0;
    if (!std::isfinite(delay) || delay > longestDelayMs)
        return 1;
    return delay < 0 ? 0 : delay;
}

JSValueHandle utf8Encode(std::span<JSCValue* const> arguments, JSCContext* context)
{
    const QByteArray text = !arguments.empty() && jsc_value_is_string(arguments[0]) ? utf8Of(arguments[0]) : QByteArray();
    auto array = JSTypedArray::make(text, context);
    return array ? std::move(*array) : JSValueHandle();
}

JSValueHandle utf8Decode(std::span<JSCValue* const> arguments, JSCContext* context)
{
    const QByteArray bytes = arguments.empty() ? QByteArray() : JSTypedArray::bytes(arguments[0]).value_or(QByteArray());
    return makeJSString(QString::fromUtf8(bytes).toUtf8(), context);
}

} // namespace

double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) / 1e6;
}

JSHostGlobals::~JSHostGlobals()
{
    for (auto& [id, timer] : m_timers)
        release(timer);
}

void JSHostGlobals::install(JSCContext* context)
{
    const std::weak_ptr<JSHostGlobals> weak = weak_from_this();
    auto object = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
    const auto number = [](JSCContext* in, double value) { return JSValueHandle::adopt(jsc_value_new_number(in, value)); };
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
    const auto clearFunction = makeJSFunction(context, "clearTimeout", clear);
    const std::pair<const char*, JSValueHandle> properties[] = {
        {"utf8Encode", makeJSFunction(context, "utf8Encode", utf8Encode)},
        {"utf8Decode", makeJSFunction(context, "utf8Decode", utf8Decode)},
        {"now", makeJSFunction(context, "now", [number](auto, JSCContext* in) { return number(in, monotonicMilliseconds()); })},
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
    const qint64 delayUs = qint64(std::trunc(delayOf(arguments) * 1000));
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return 0;
    const itimerspec spec = timerSpec(delayUs, repeats ? std::max(delayUs, shortestIntervalUs) : 0);
    if (timerfd_settime(fd, 0, &spec, nullptr) != 0) {
        ::close(fd);
        return 0;
    }
    const int id = m_nextId++;
    Timer timer;
    timer.fd = fd;
    timer.repeats = repeats;
    timer.callback = JSValueHandle::retain(arguments[0]);
    for (size_t index = 2; index < arguments.size(); ++index)
        timer.arguments.push_back(JSValueHandle::retain(arguments[index]));
    timer.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    const std::weak_ptr<JSHostGlobals> weak = weak_from_this();
    QObject::connect(timer.notifier.get(), &QSocketNotifier::activated, timer.notifier.get(), [weak, id] {
        if (const auto globals = weak.lock())
            globals->fire(id);
    });
    m_timers.emplace(id, std::move(timer));
    return id;
}

void JSHostGlobals::fire(int id)
{
    const auto found = m_timers.find(id);
    if (m_stopped || found == m_timers.end())
        return;
    quint64 expirations = 0;
    if (::read(found->second.fd, &expirations, sizeof expirations) != sizeof expirations)
        return;
    // The callback and its arguments outlive a timer that the callback itself clears.
    const JSValueHandle callback = found->second.callback;
    const std::vector<JSValueHandle> arguments = found->second.arguments;
    if (!found->second.repeats)
        cancel(id);
    std::vector<JSCValue*> values;
    for (const auto& argument : arguments)
        values.push_back(argument.get());
    JSValueHandle::adopt(jsc_value_function_callv(callback.get(), guint(values.size()), values.data()));
}

void JSHostGlobals::cancel(int id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    Timer timer = std::move(found->second);
    m_timers.erase(found);
    release(timer);
}

void JSHostGlobals::stop()
{
    m_stopped = true;
    for (auto& [id, timer] : m_timers)
        release(timer);
    m_timers.clear();
}

void JSHostGlobals::release(Timer& timer)
{
    // The notifier may be the one whose signal is running: it is deleted from the event loop.
    if (timer.notifier) {
        timer.notifier->setEnabled(false);
        timer.notifier.release()->deleteLater();
    }
    if (timer.fd >= 0)
        ::close(std::exchange(timer.fd, -1));
}

} // namespace DodiZavudiKit
