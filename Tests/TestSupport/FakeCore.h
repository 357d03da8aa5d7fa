#pragma once

#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include "TestSupport/ManualClock.h"

#include <QObject>

#include <any>
#include <coroutine>
#include <memory>

namespace TestSupport {

// Plays the core for the tests. Every call is recorded with its core method and its params as JSON
// and waits until the test answers or fails it, in any order; a waiting call resumes from the event
// loop, as an answer from the core does. Calls come in two ways: described calls from a backend over
// `caller()`, answered with JSON (read by the method's own decoder, on a worker where the client
// decodes there) or with a finished value; and request lines of a client on `connection()`,
// answered with reply lines.
class FakeCore {
public:
    using JSONValue = DodiZavudiKit::JSONValue;
    using TimeLimit = DodiZavudiKit::TimeLimit;

    struct Call {
        QString method;
        QString label; // see labelOf
        JSONValue params;
        TimeLimit limit;
        bool done = false;

        FakeCore* core = nullptr;
        std::optional<qint64> id; // a request line's id
        std::any answer;          // a JSONValue or a finished value
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };
    using CallRef = std::shared_ptr<Call>;

    FakeCore();
    ~FakeCore();
    FakeCore(const FakeCore&) = delete;
    FakeCore& operator=(const FakeCore&) = delete;

    // Sends described calls to this fake; what a backend over the core is built with.
    struct Caller {
        FakeCore* core;
        template <typename R, typename... P>
        QCoro::Task<R> call(const DodiZavudiKit::CoreMethod<R, P...>& method, TimeLimit limit,
                            std::type_identity_t<P>... args) const
        {
            return core->wait(method, core->record(method.method(), method.params(args...), method.limit(limit)));
        }
    };
    Caller caller() { return Caller{this}; }

    // A connection whose request lines become calls; answering one delivers its reply line.
    const std::shared_ptr<DodiZavudiKit::RPCConnection>& connection() const { return m_connection; }
    DodiZavudiKit::CoreClient client() const { return DodiZavudiKit::CoreClient(m_connection); }
    // The lines written to the connection, as written, and their members.
    const QList<QByteArray>& sent() const { return m_sent; }
    JSONValue member(qsizetype line, const QString& key) const
    {
        return JSONValue::parse(m_sent.at(line)).ifObject()->value(key);
    }
    JSONValue lastMember(const QString& key) const { return member(m_sent.size() - 1, key); }
    // Answers or refuses the newest call; an answer may be written over several lines for reading.
    void answerNewest(const QByteArray& json) { answer(m_calls.last(), JSONValue::parse(json)); }
    void refuseNewest(qint64 code, const QString& message)
    {
        fail(m_calls.last(), DodiZavudiKit::RPCError(code, message));
    }
    Platform::ManualClock clock;
    // The codes of the connection's call records (none for a success).
    QList<std::optional<qint64>> loggedCodes;

    // Calls, oldest first; looking runs the event loop first, so answered calls have resumed.
    const QList<CallRef>& calls();
    QStringList methods();
    QStringList labels();
    // The n-th call (from 0) whose method or label is `name`; null when there is none.
    CallRef call(const QString& name, qsizetype n = 0);
    CallRef last(const QString& name);
    const Call& at(qsizetype index) { return *calls().at(index); }
    // The oldest unanswered call of that name.
    CallRef pending(const QString& name);
    qsizetype count(const QString& name);
    qsizetype pendingCount();
    void clearCalls() { m_calls.clear(); }

    // JSON answers are read by the method's decoder; other values are the finished result.
    template <typename T> static void answer(const CallRef& call, T value)
    {
        settle(call, std::any(std::move(value)), {});
    }
    static void answerJSON(const CallRef& call, const QString& json) { answer(call, JSONValue::parse(json.toUtf8())); }
    template <typename Error> static void fail(const CallRef& call, Error error)
    {
        settle(call, {}, std::make_exception_ptr(std::move(error)));
    }
    // Answers the oldest waiting call of that name; false when none waits.
    template <typename T> bool answer(const QString& name, T value)
    {
        const CallRef waiting = pending(name);
        if (waiting)
            answer(waiting, std::move(value));
        return bool(waiting);
    }
    bool fail(const QString& name, const DodiZavudiKit::RPCError& error);

    // Answers the next call of that name when it comes, before any `always`.
    template <typename T> void next(const QString& name, T value)
    {
        m_next[name].append({std::any(std::move(value)), {}});
    }
    // Answers every later call of that name when it comes.
    template <typename T> void always(const QString& name, T value)
    {
        m_always[name] = {std::any(std::move(value)), {}};
    }
    void alwaysFail(const QString& name, const DodiZavudiKit::RPCError& error);
    void stopAlways(const QString& name) { m_always.remove(name); }

    // How calls are labelled; by default the action's name for "settings.action", else the method.
    std::function<QString(const QString& method, const JSONValue& params)> labelOf = &defaultLabel;
    static QString defaultLabel(const QString& method, const JSONValue& params);

    // Records a call that needs no answer, such as a restart hold.
    void recordDone(const QString& name);

    // Runs the event loop until no answered call of any fake core waits to resume; a test's answer
    // and every look at the calls do so themselves.
    static void settleAll();

private:
    struct Outcome {
        std::any answer;
        std::exception_ptr error;
    };

    // A plain pointer: the waiting coroutine keeps the call alive, and an awaiter without a destructor
    // is safe from GCC 12 destroying an awaited temporary twice.
    struct Awaiter {
        Call* call;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { call->waiter = handle; }
        void await_resume() const noexcept {}
    };

    // As the client decodes a large answer; counted as resuming until it is back.
    template <typename R> static QCoro::Task<R> decodedOnWorker(JSONValue answer, R (*decode)(const JSONValue&))
    {
        ++s_resuming;
        std::optional<R> value;
        try {
            QCoro::Task<R> decoding = DodiZavudiKit::decodeOffGuiThread<R>(std::move(answer), decode);
            value.emplace(co_await std::move(decoding));
        } catch (...) {
        }
        --s_resuming;
        if (!value)
            throw DodiZavudiKit::RPCError::invalidResult();
        co_return std::move(*value);
    }

    CallRef record(const QString& method, JSONValue params, TimeLimit limit, std::optional<qint64> id = std::nullopt);
    static void settle(const CallRef& call, std::any answer, std::exception_ptr error);
    void resumeLater(const CallRef& call);
    void receiveLine(const QByteArray& line);
    [[noreturn]] static void wrongAnswer(const Call& call);

    template <typename R, typename... P>
    QCoro::Task<R> wait(const DodiZavudiKit::CoreMethod<R, P...>& method, CallRef call)
    {
        co_await Awaiter{call.get()};
        if (call->error)
            std::rethrow_exception(call->error);
        if (const JSONValue* json = std::any_cast<JSONValue>(&call->answer)) {
            if constexpr (!std::is_void_v<R>) {
                if (method.onWorker) {
                    QCoro::Task<R> decoding = decodedOnWorker<R>(*json, method.decode);
                    co_return co_await std::move(decoding);
                }
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    method.decode(*json);
                    co_return;
                } else {
                    co_return method.decode(*json);
                }
            } catch (...) {
                throw DodiZavudiKit::RPCError::invalidResult();
            }
        }
        if constexpr (std::is_void_v<R>) {
            co_return;
        } else {
            if (const R* value = std::any_cast<R>(&call->answer))
                co_return *value;
            wrongAnswer(*call);
        }
    }

    QList<CallRef> m_calls;
    QList<QByteArray> m_sent;
    QHash<QString, Outcome> m_always;
    QHash<QString, QList<Outcome>> m_next;
    static inline qsizetype s_resuming = 0;
    // This fake's share of s_resuming that waits in its context's queue.
    qsizetype m_queuedResumes = 0;
    std::shared_ptr<DodiZavudiKit::RPCConnection> m_connection;
    // Receives the resumes; gone first, so none runs once the fake is gone.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

} // namespace TestSupport
