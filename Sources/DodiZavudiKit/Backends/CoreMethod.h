#pragma once

#include "DodiZavudiKit/Backends/TimeLimit.h"
#include "DodiZavudiKit/Foundation/Decoding.h"

#include <optional>
#include <type_traits>

namespace DodiZavudiKit {

// One core method, written once and shared by the core client, the backends over it and the tests'
// fake core. Adding a method:
//  1. One constant in Backends/Methods/<Subsystem>Methods.h, its params writer beside it (or the
//     model's own encoder):
//         inline constexpr CoreMethod<bool, const QString&> workoutExtras{
//             u"workout.extras", &DashboardParams::workoutExtras, &answerMember<bool, u"changed">};
//     The types after the result are the writer's parameters. The decoder reads the answer's result
//     and throws when it does not fit (the call then fails with -2); with a void result it only
//     checks the answer. `fixedLimit` set: the method always waits that long, whatever the caller
//     asks. `onWorker`: a large answer is decoded off the GUI thread. `decodeBytes`: the answer is
//     decoded off the GUI thread too, straight from the result's bytes where the line is a plain
//     answer; none from it (also for bytes that are not JSON) falls back to `decode`.
//  2. The client's operation in Core/Client/CoreClient<Subsystem>.cpp, one line:
//         return call(CoreMethods::workoutExtras, limit, key);
//  3. A backend requirement: one line in its Calls template (DashboardCalls, SettingsCalls), the
//     same line over `m_caller`. The fake core then records and answers it with nothing more.
template <typename Result, typename... Params> struct CoreMethod {
    using Decode = std::conditional_t<std::is_void_v<Result>, void (*)(const JSONValue&), Result (*)(const JSONValue&)>;

    const char16_t* name;
    JSONValue (*params)(Params...);
    Decode decode;
    TimeLimit fixedLimit = std::nullopt;
    bool onWorker = false;
    std::optional<Result> (*decodeBytes)(QByteArrayView result) = nullptr; // non-void results only

    QString method() const { return QString::fromUtf16(name); }
    TimeLimit limit(TimeLimit asked) const { return fixedLimit ? fixedLimit : asked; }
};

// A member name given as a template argument.
template <std::size_t N> struct MemberKey {
    char16_t text[N];
    constexpr MemberKey(const char16_t (&key)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = key[i];
    }
    QString toString() const { return QString::fromUtf16(text); }
};

// Decoders for answers of which one member matters.
template <typename T, MemberKey key> T answerMember(const JSONValue& answer)
{
    return ObjectReader(answer).required<T>(key.toString());
}
template <typename T, MemberKey key> void requireMember(const JSONValue& answer) { answerMember<T, key>(answer); }

// A view the core may answer with null: null gives none.
template <typename T> std::optional<T> decodeNullable(const JSONValue& value)
{
    return value.isNull() ? std::nullopt : std::optional<T>(decodeValue<T>(value));
}

// The params of a method without any: the empty object.
inline JSONValue noParams() { return JSONValue::Object(); }

} // namespace DodiZavudiKit
