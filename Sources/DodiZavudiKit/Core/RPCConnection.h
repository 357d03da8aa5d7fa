#pragma once

#include "DodiZavudiKit/Backends/TimeLimit.h"
#include "Platform/Completion.h"
#include "DodiZavudiKit/Core/EventStream.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiKit/Core/LineFramer.h"
#include "DodiZavudiKit/Core/PipeLineReader.h"
#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "Platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QSocketNotifier;

namespace DodiZavudiKit {

// The JSON-RPC 2.0 line channel to one run of the core. Lives on the GUI thread; connections are
// handed around as std::shared_ptr<RPCConnection>. A waiting call ends only by its answer, its time
// limit or the end of the channel; destroying the connection ends the channel.
class RPCConnection : public QObject {
    Q_OBJECT

public:
    // Writes one whole request line (newline included); false when it could not be written.
    using SendFunction = std::function<bool(const QByteArray& line)>;
    // One record per finished call (method, elapsed ms, code or none on success) and per invalid
    // line ("rpc.invalidLine", "rpc.invalidMessage", "rpc.unknownId"). Never given any content.
    using LogFunction = std::function<void(const QString& text, double milliseconds, std::optional<qint64> code)>;
    template <typename T> using DecodeFunction = std::function<T(const JSONValue& result)>;
    using Timeout = TimeLimit;

    // An in-process peer: requests go to `send`, the peer's output comes in through deliver().
    RPCConnection(SendFunction send, LogFunction log, Platform::Clock& clock = Platform::Clock::system());
    // The core's pipes: reads from `inputFd` (its standard output), writes to `outputFd` (its
    // standard input). Takes ownership of both descriptors. A line over 64 MiB is dropped unread and
    // logged as an invalid line.
    RPCConnection(int inputFd, int outputFd, LogFunction log, Platform::Clock& clock = Platform::Clock::system());
    ~RPCConnection() override;

    // Any thread, returns at once; handled in order from the event loop.
    void deliver(QByteArray chunk);
    void finish();

    // The result of `method` as JSON; throws RPCError, or JSONError when params cannot be written.
    QCoro::Task<JSONValue> call(QString method, JSONValue params, Timeout timeout);

    // As call(), decoded by `decode`; any exception thrown by decode fails the call with -2.
    template <typename T>
    QCoro::Task<T> call(QString method, JSONValue params, Timeout timeout, DecodeFunction<T> decode)
    {
        Reply reply = co_await exchange(std::move(method), std::move(params), timeout);
        std::optional<T> value;
        try {
            value.emplace(decode(reply.result));
        } catch (...) {
            reply.record(RPCError::invalidResult().code());
            throw RPCError::invalidResult();
        }
        reply.record(std::nullopt);
        co_return std::move(*value);
    }

    // As call(), with the decoding on a worker thread, for large answers: the GUI thread neither
    // builds their models nor frees their trees.
    template <typename T>
    QCoro::Task<T> callDecodedOnWorker(QString method, JSONValue params, Timeout timeout, DecodeFunction<T> decode)
    {
        Reply reply = co_await exchange(std::move(method), std::move(params), timeout);
        std::optional<T> value;
        try {
            value.emplace(co_await decodeOffGuiThread<T>(std::move(reply.result), std::move(decode)));
        } catch (...) {
            reply.record(RPCError::invalidResult().code());
            throw RPCError::invalidResult();
        }
        reply.record(std::nullopt);
        co_return std::move(*value);
    }

    int openCalls() const { return int(m_pending.size()); }
    bool isClosed() const { return m_closed; }

    // Fails every waiting call with `error`. With disconnected() the connection also closes: later
    // calls fail at once and the event stream ends.
    void failAll(const RPCError& error);

    // Closes the core's input (pipe connections only): the core sees its input end, later calls fail.
    void closeOutput();

    // The core has ended: what it wrote before is still handled, then the channel ends at once,
    // even when another process keeps the output pipe open.
    void endAfterAvailable();

Q_SIGNALS:
    // The core's output ended (or endAfterAvailable() was called); emitted once.
    void inputEnded();

public:
    EventStream& events() { return m_events; }

private:
    using Pending = Platform::Completion<std::variant<JSONValue, RPCError>>;
    class PipeWriter;

    // An answer on its way to the caller, with what the caller needs to write its log record even
    // when the connection is gone by then.
    struct Reply {
        JSONValue result;
        std::function<void(std::optional<qint64> code)> record;
    };

    QCoro::Task<Reply> exchange(QString method, JSONValue params, Timeout timeout);
    void receive(QByteArrayView chunk);
    void parseOnWorker(const QByteArray& line);
    void handleParsed();
    void endInput();
    // The line's message; none when the line is not JSON.
    void handle(const std::optional<JSONValue>& message);
    void timedOut(qint64 id);
    void failUnsent(const QList<qint64>& ids);
    void complete(qint64 id, std::variant<JSONValue, RPCError> outcome);

    SendFunction m_send;
    LogFunction m_log;
    Platform::Clock& m_clock;
    EventStream m_events;
    std::map<qint64, std::shared_ptr<Pending>> m_pending;
    std::map<qint64, Platform::TimerHandle> m_timers;
    qint64 m_nextId = 1;
    LineFramer m_framer;
    // Lines behind a large one, in arrival order: large lines are parsed on a worker so that the
    // event loop keeps running, and every line is still handled in the order it came.
    std::deque<QFuture<std::optional<JSONValue>>> m_parsing;
    bool m_closed = false;
    bool m_inputEnded = false;

    std::unique_ptr<PipeWriter> m_writer;
    std::unique_ptr<PipeLineReader> m_reader;
};

} // namespace DodiZavudiKit
