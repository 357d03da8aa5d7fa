#pragma once

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Backends/TimeLimit.h"
#include "DodiZavudiKit/Core/EventStream.h"
#include "DodiZavudiKit/Core/LineFramer.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "Platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>

#include <any>
#include <chrono>
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace DodiZavudiKit {

class EventLoopLineReader;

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
    // Decodes a result straight from its exact bytes, without the tree. None: decide through the tree
    // (which is also the answer for bytes that are not JSON by JSONValue's rules); a throw fails the
    // call with -2, as a throwing DecodeFunction does.
    template <typename T> using DecodeBytesFunction = std::optional<T> (*)(QByteArrayView result);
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
        Reply reply = co_await exchange(std::move(method), std::move(params), timeout, nullptr);
        std::optional<T> value;
        try {
            value.emplace(decode(std::get<JSONValue>(reply.answer)));
        } catch (...) {
            reply.record(RPCError::invalidResult().code());
            throw RPCError::invalidResult();
        }
        reply.record(std::nullopt);
        co_return std::move(*value);
    }

    // As call(), for large answers: the worker that reads the answer line decodes it too, from the
    // result's bytes by `decodeBytes` where given, else from the tree, so the GUI thread neither
    // builds their models nor frees their trees.
    template <typename T>
    QCoro::Task<T> callDecodedOnWorker(QString method, JSONValue params, Timeout timeout, DecodeFunction<T> decode,
                                       DecodeBytesFunction<T> decodeBytes = nullptr)
    {
        Reply reply =
            co_await exchange(std::move(method), std::move(params), timeout, decodingOnWorker<T>(decode, decodeBytes));
        if (std::any* decoded = std::get_if<std::any>(&reply.answer)) {
            reply.record(std::nullopt);
            co_return std::any_cast<T>(std::move(*decoded));
        }
        // Only an answer that came before its call was sent is read on the GUI thread.
        std::optional<T> value;
        try {
            value.emplace(
                co_await decodeOffGuiThread<T>(std::get<JSONValue>(std::move(reply.answer)), std::move(decode)));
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
    class PipeWriter;
    struct PendingCall;
    struct Message;
    using Batch = std::vector<Message>;

    // What a call's answer line gives: the result for the caller to decode, a value already decoded
    // from it, or the call's error.
    using Outcome = std::variant<JSONValue, std::any, RPCError>;

    // How the worker that reads a call's answer line decodes it.
    struct WorkerDecoding {
        std::function<std::optional<Outcome>(QByteArrayView result)> fromBytes; // may be empty
        std::function<Outcome(const JSONValue& result)> fromTree;
    };
    using Decodings = std::vector<std::pair<qint64, std::shared_ptr<const WorkerDecoding>>>;

    // Writes a finished call's record; holds what it needs, as the connection may be gone by then.
    struct CallRecord {
        std::shared_ptr<const LogFunction> log;
        Platform::Clock* clock;
        Platform::Clock::Duration start;
        QString method;
        void operator()(std::optional<qint64> code) const;
    };

    // An answer on its way to the caller, with its log record still to be written.
    struct Reply {
        std::variant<JSONValue, std::any> answer;
        CallRecord record;
    };

    template <typename T>
    static std::shared_ptr<const WorkerDecoding> decodingOnWorker(DecodeFunction<T> decode,
                                                                  DecodeBytesFunction<T> decodeBytes)
    {
        auto decoding = std::make_shared<WorkerDecoding>();
        decoding->fromTree = [decode = std::move(decode)](const JSONValue& result) -> Outcome {
            try {
                return std::any(decode(result));
            } catch (...) {
                return RPCError::invalidResult();
            }
        };
        if (decodeBytes) {
            decoding->fromBytes = [decodeBytes](QByteArrayView result) -> std::optional<Outcome> {
                try {
                    std::optional<T> value = decodeBytes(result);
                    if (!value)
                        return std::nullopt;
                    return Outcome(std::any(std::move(*value)));
                } catch (...) {
                    return Outcome(RPCError::invalidResult());
                }
            };
        }
        return decoding;
    }

    QCoro::Task<Reply> exchange(QString method, JSONValue params, Timeout timeout,
                                std::shared_ptr<const WorkerDecoding> decoding);
    void receive(QList<QByteArray> lines);
    // Hands the lines on and resumes the calls they answered.
    void receiveAndResume(QList<QByteArray> lines);
    std::function<void()> receiveOnReaderThread(QList<QByteArray> lines);
    void readOnWorker(QList<QByteArray> lines, Decodings decodings);
    void adoptParsing(QFuture<Batch> parsing);
    void handleParsed();
    void endInput();
    Decodings workerDecodings() const;
    // After a call decoded on a worker starts or ends: what the reader's thread reads with.
    void publishDecodings();
    static Batch readLines(QList<QByteArray> lines, const Decodings& decodings);
    static Message readLine(const QByteArray& line, const Decodings& decodings);
    static Message classify(const std::optional<JSONValue>& parsed);
    void handle(Message message);
    void startTimeLimit(qint64 id);
    void timedOut(qint64 id);
    void failUnsent(const QList<qint64>& ids);
    // The call's outcome; its caller resumes from the event loop.
    void complete(qint64 id, Outcome outcome);
    // Resumes the callers whose answers the event loop's current turn handled. The last step of every
    // handler: a caller may end the connection.
    void resumeAnswered();

    SendFunction m_send;
    std::shared_ptr<const LogFunction> m_log;
    Platform::Clock& m_clock;
    EventStream m_events;
    std::map<qint64, std::shared_ptr<PendingCall>> m_pending;
    std::vector<std::coroutine_handle<>> m_answered;
    qint64 m_nextId = 1;
    LineFramer m_framer; // of an in-process peer's output
    // Batches of lines behind one read on a worker, in arrival order: large lines are read off the
    // GUI thread, and every line is still handled in the order it came.
    std::deque<QFuture<Batch>> m_parsing;
    bool m_closed = false;
    bool m_inputEnded = false;
    // The waiting calls' decodings as the reader's thread sees them: written on the GUI thread before
    // a call's request goes out, so its answer is always read with them.
    std::mutex m_readerDecodingsMutex;
    std::shared_ptr<const Decodings> m_readerDecodings = std::make_shared<const Decodings>();

    std::unique_ptr<PipeWriter> m_writer;
    std::unique_ptr<EventLoopLineReader> m_reader;
};

} // namespace DodiZavudiKit
