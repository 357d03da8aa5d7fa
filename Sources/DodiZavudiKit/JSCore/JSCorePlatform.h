#pragma once

#include "DodiZavudiKit/JSCore/JSCoreSleeper.h"
#include "DodiZavudiKit/JSCore/JSFunction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <variant>
#include <vector>

class QObject;

namespace DodiZavudiKit::JSCorePlatform {

struct Value;
using Fields = std::vector<std::pair<QString, Value>>;
// What a native function answers: nothing, bytes, a script value, or plain data.
struct Value {
    std::variant<std::monostate, QByteArray, JSValueHandle, bool, double, QString, QStringList, Fields> content;
};

// One native function's result: { ok } or { err: { code, message } } for the script.
struct Outcome {
    struct Error {
        QString code;
        QString message;
    };
    std::variant<Value, Error> result;

    static Outcome ok(Value value = {}) { return {std::move(value)}; }
    static Outcome err(QString code, QString message) { return {Error{std::move(code), std::move(message)}}; }
    static Outcome invalidArgument() { return err(QStringLiteral("EINVAL"), QStringLiteral("invalid argument")); }
    // The errno's code and the system's lower-cased message.
    static Outcome fromErrno(int error);
};

using Arguments = std::span<JSCValue* const>;
using Function = std::function<Outcome(Arguments arguments, JSCContext* context)>;
using Table = std::map<QString, Function>;

// Where asynchronous natives hand their answers back: run `work` on the host's thread, or drop it
// when the host is gone.
using PostToHost = std::function<void(std::function<void()> work)>;

Table fsFunctions();
Table cryptoFunctions(PostToHost post);
Table processFunctions(Sleeper sleeper = {});

// The native object: "fs", "crypto" and "process".
JSValueHandle install(JSCContext* context, PostToHost post, Sleeper sleeper = {});
JSValueHandle makeGroup(const Table& table, JSCContext* context);
JSValueHandle toJS(const Outcome& outcome, JSCContext* context);
std::optional<JSValueHandle> jsValue(const Value& value, JSCContext* context);

QString errnoName(int error);
// The argument at `index` when it is a JavaScript string.
std::optional<QByteArray> string(Arguments arguments, size_t index);
std::optional<QByteArray> bytes(Arguments arguments, size_t index);
bool flag(Arguments arguments, size_t index);
// ToInt32 of a number, otherwise -1.
int descriptor(Arguments arguments, size_t index);
// A number from 0 to 65535, otherwise `fallback`.
unsigned mode(Arguments arguments, size_t index, unsigned fallback);
// Missing when stat fails.
std::optional<bool> isDirectory(const QByteArray& path);

} // namespace DodiZavudiKit::JSCorePlatform
