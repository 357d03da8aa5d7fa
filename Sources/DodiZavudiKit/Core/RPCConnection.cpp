#include "DodiZavudiKit/Core/RPCConnection.h"

#include "DodiZavudiKit/Core/EventLoopLineReader.h"
#include "DodiZavudiKit/Core/PlainAnswer.h"
#include "Platform/Completion.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QSocketNotifier>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace DodiZavudiKit {

namespace {

// Lines from this size on are read off the GUI thread (a few milliseconds of parsing and more).
constexpr qsizetype workerParseFrom = 64 * 1024;
// Forty times the largest answer of ten years of data; a longer line is a broken core, and is dropped
// (and logged as an invalid line) without ever being held.
constexpr qsizetype maxLineBytes = 64 * 1024 * 1024;
// Batches on workers not yet handled before the pipe is read again: a core that writes faster than
// its lines are handled waits, instead of memory growing.
constexpr int maxBatchesInFlight = 4;

std::optional<JSONValue> parseLine(const QByteArray& line)
{
    try {
        // The framer leaves room past each line, so the parser reads it in place.
        return JSONValue::parse(line, std::size_t(line.capacity() - line.size()));
    } catch (const JSONError&) {
        return std::nullopt;
    }
}

bool hasLargeLine(const QList<QByteArray>& lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QByteArray& line) { return line.size() >= workerParseFrom; });
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

std::optional<qint64> integral(const JSONValue& value)
{
    const std::optional<double> number = value.ifNumber();
    if (!number || std::trunc(*number) != *number || std::fabs(*number) >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(*number);
}

// A member of an incoming line; a null member counts as absent.
const JSONValue* member(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isNull())
        return nullptr;
    return &it.value();
}

QByteArray requestLine(qint64 id, const QString& method, const JSONValue& params)
{
    char digits[24];
    const auto idEnd = std::to_chars(std::begin(digits), std::end(digits), id).ptr;
    QByteArray line;
    line.reserve(64 + 3 * method.size());
    line += R"({"jsonrpc":"2.0","id":)";
    line += QByteArrayView(digits, idEnd - digits);
    line += R"(,"method":)";
    JSONValue(method).serialize(line);
    line += R"(,"params":)";
    params.serialize(line);
    line += "}\n";
    return line;
}

struct InvalidLine {};
struct InvalidMessage {};

} // namespace

// What one line of the core is to the connection.
struct RPCConnection::Message {
    struct Answer {
        qint64 id;
        Outcome outcome;
    };
    std::variant<InvalidLine, InvalidMessage, CoreEvent, Answer> kind;
};

struct RPCConnection::PendingCall {
    std::optional<Outcome> outcome;
    std::coroutine_handle<> waiter;
    std::shared_ptr<const WorkerDecoding> decoding; // none: the caller decodes the result
    TimeLimit limit;
    Platform::TimerHandle timeLimit; // runs from the end of the request's write

    // A plain pointer: the waiting coroutine holds the call, and an awaiter without a destructor is
    // safe from GCC 12 destroying an awaited temporary twice.
    struct Awaiter {
        PendingCall* call;
        bool await_ready() const noexcept { return call->outcome.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { call->waiter = handle; }
        Outcome await_resume() const { return std::move(*call->outcome); }
    };

    // The first outcome wins; gives the waiter to resume, if it waits already.
    std::coroutine_handle<> settle(Outcome value)
    {
        if (outcome)
            return {};
        timeLimit.cancel();
        outcome.emplace(std::move(value));
        return std::exchange(waiter, {});
    }
};

void RPCConnection::CallRecord::operator()(std::optional<qint64> code) const
{
    if (*log)
        (*log)(method, std::chrono::duration<double, std::milli>(clock->now() - start).count(), code);
}

// Writes request lines to a non-blocking pipe. What the pipe cannot take at once waits in a queue
// and goes out when the pipe is writable again, so a large request never stalls the event loop. Each
// call whose request has gone out whole is handed to `onWritten`; when a write fails, the calls whose
// requests had not are handed to `onFailed`.
class RPCConnection::PipeWriter {
public:
    PipeWriter(int fd, QObject* context, std::function<void(qint64 id)> onWritten,
               std::function<void(const QList<qint64>& ids)> onFailed)
        : m_fd(fd), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Write, context)),
          m_onWritten(std::move(onWritten)), m_onFailed(std::move(onFailed))
    {
        setNonBlocking(fd);
        m_notifier->setEnabled(false);
        QObject::connect(m_notifier, &QSocketNotifier::activated, context, [this] { flush(); });
    }
    ~PipeWriter() { close(); }

    bool write(const QByteArray& line, qint64 id)
    {
        if (m_fd < 0)
            return false;
        const bool idle = m_queue.empty();
        m_queue.push_back({line, id});
        if (idle)
            flush();
        return m_fd >= 0;
    }

    void close()
    {
        if (m_fd < 0)
            return;
        delete m_notifier;
        m_notifier = nullptr;
        ::close(m_fd);
        m_fd = -1;
        m_queue.clear();
    }

private:
    void flush()
    {
        while (!m_queue.empty()) {
            const QByteArray& front = m_queue.front().first;
            const ssize_t written = ::write(m_fd, front.constData() + m_offset, size_t(front.size() - m_offset));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN) {
                    m_notifier->setEnabled(true);
                    return;
                }
                QList<qint64> unsent;
                for (const auto& [line, id] : m_queue)
                    unsent.append(id);
                close(); // the core's input is gone; later calls fail at once
                m_onFailed(unsent);
                return;
            }
            m_offset += written;
            if (m_offset == front.size()) {
                const qint64 id = m_queue.front().second;
                m_queue.pop_front();
                m_offset = 0;
                m_onWritten(id);
            }
        }
        m_notifier->setEnabled(false);
    }

    int m_fd;
    QSocketNotifier* m_notifier;
    std::function<void(qint64 id)> m_onWritten;
    std::function<void(const QList<qint64>& ids)> m_onFailed;
    std::deque<std::pair<QByteArray, qint64>> m_queue;
    qsizetype m_offset = 0;
};

RPCConnection::RPCConnection(SendFunction send, LogFunction log, Platform::Clock& clock)
    : m_send(std::move(send)), m_log(std::make_shared<const LogFunction>(std::move(log))), m_clock(clock),
      m_framer(maxLineBytes, LineFramer::Overlong::discard)
{
}

RPCConnection::RPCConnection(int inputFd, int outputFd, LogFunction log, Platform::Clock& clock)
    : m_log(std::make_shared<const LogFunction>(std::move(log))), m_clock(clock),
      m_writer(std::make_unique<PipeWriter>(
          outputFd, this, [this](qint64 id) { startTimeLimit(id); },
          [this](const QList<qint64>& ids) { failUnsent(ids); }))
{
    m_reader = std::make_unique<EventLoopLineReader>(
        inputFd, LineFramer(maxLineBytes, LineFramer::Overlong::discard), workerParseFrom,
        [this](QList<QByteArray> lines) { receiveAndResume(std::move(lines)); },
        [this](QList<QByteArray> lines) { return receiveOnReaderThread(std::move(lines)); }, [this] { endInput(); });
}

RPCConnection::~RPCConnection()
{
    m_reader.reset(); // no line reaches the connection from here on
    failAll(RPCError::disconnected());
}

void RPCConnection::deliver(QByteArray chunk)
{
    QMetaObject::invokeMethod(
        this, [this, chunk = std::move(chunk)] { receiveAndResume(m_framer.append(chunk)); }, Qt::QueuedConnection);
}

void RPCConnection::finish()
{
    QMetaObject::invokeMethod(
        this, [this] { endInput(); }, Qt::QueuedConnection);
}

QCoro::Task<JSONValue> RPCConnection::call(QString method, JSONValue params, Timeout timeout)
{
    return call<JSONValue>(std::move(method), std::move(params), timeout,
                           [](const JSONValue& result) { return result; });
}

QCoro::Task<RPCConnection::Reply> RPCConnection::exchange(QString method, JSONValue params, Timeout timeout,
                                                          std::shared_ptr<const WorkerDecoding> decoding)
{
    // Everything needed after the wait is held by the record: the connection may be gone by then.
    CallRecord record{m_log, &m_clock, m_clock.now(), method};
    if (m_closed) {
        if (*m_log)
            (*m_log)(method, 0, RPCError::disconnected().code());
        throw RPCError::disconnected();
    }
    const qint64 id = m_nextId++;
    const QByteArray line = requestLine(id, method, params);

    auto pending = std::make_shared<PendingCall>();
    pending->decoding = std::move(decoding);
    pending->limit = timeout;
    m_pending[id] = pending;
    if (pending->decoding)
        publishDecodings();
    const bool sent = m_writer ? m_writer->write(line, id) : m_send(line);
    if (!sent) {
        // A failing pipe write may have completed this call already, with the queued ones.
        if (m_pending.erase(id)) {
            pending->settle(RPCError::disconnected());
            if (pending->decoding)
                publishDecodings();
        }
    } else if (!m_writer) {
        startTimeLimit(id); // an in-process peer took the whole line
    }
    Outcome outcome = co_await PendingCall::Awaiter{pending.get()};

    if (const auto* error = std::get_if<RPCError>(&outcome)) {
        record(error->code());
        throw *error;
    }
    if (auto* decoded = std::get_if<std::any>(&outcome))
        co_return Reply{std::move(*decoded), std::move(record)};
    co_return Reply{std::get<JSONValue>(std::move(outcome)), std::move(record)};
}

// Short lines are read here, in the wake-up that brought them; lines with a large one go to a
// worker whole, and so do all lines while a call that is decoded on a worker waits.
void RPCConnection::receive(QList<QByteArray> lines)
{
    if (m_inputEnded || lines.isEmpty())
        return;
    Decodings decodings = workerDecodings();
    if (hasLargeLine(lines) || !decodings.empty())
        return readOnWorker(std::move(lines), std::move(decodings));
    if (!m_parsing.empty())
        return m_parsing.push_back(QtFuture::makeReadyFuture(readLines(std::move(lines), {})));
    for (const QByteArray& line : lines)
        handle(classify(parseLine(line)));
}

void RPCConnection::receiveAndResume(QList<QByteArray> lines)
{
    receive(std::move(lines));
    resumeAnswered();
}

// On the reader's thread: lines for a worker go to it from here, while the GUI thread may still be
// busy; the GUI thread takes its place in line when it gets to it.
std::function<void()> RPCConnection::receiveOnReaderThread(QList<QByteArray> lines)
{
    std::shared_ptr<const Decodings> decodings;
    {
        std::lock_guard lock(m_readerDecodingsMutex);
        decodings = m_readerDecodings;
    }
    if (!hasLargeLine(lines) && decodings->empty())
        return [this, lines = std::move(lines)]() mutable { receiveAndResume(std::move(lines)); };
    QFuture<Batch> parsing = QtConcurrent::run(&RPCConnection::readLines, std::move(lines), *decodings);
    return [this, parsing = std::move(parsing)]() mutable {
        if (!m_inputEnded)
            adoptParsing(std::move(parsing));
    };
}

RPCConnection::Decodings RPCConnection::workerDecodings() const
{
    Decodings decodings;
    for (const auto& [id, call] : m_pending)
        if (call->decoding)
            decodings.emplace_back(id, call->decoding);
    return decodings;
}

void RPCConnection::publishDecodings()
{
    auto decodings = std::make_shared<const Decodings>(workerDecodings());
    const bool waiting = !decodings->empty();
    {
        std::lock_guard lock(m_readerDecodingsMutex);
        m_readerDecodings = std::move(decodings);
    }
    if (m_reader)
        m_reader->setReadingOnThread(waiting);
}

void RPCConnection::readOnWorker(QList<QByteArray> lines, Decodings decodings)
{
    adoptParsing(QtConcurrent::run(&RPCConnection::readLines, std::move(lines), std::move(decodings)));
}

void RPCConnection::adoptParsing(QFuture<Batch> parsing)
{
    auto* watcher = new QFutureWatcher<Batch>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        handleParsed();
        resumeAnswered();
    });
    m_parsing.push_back(std::move(parsing));
    watcher->setFuture(m_parsing.back());
    if (m_reader && m_parsing.size() >= maxBatchesInFlight)
        m_reader->setPaused(true);
}

// On a worker for large lines: the lines, their trees and whatever the decoders leave behind are
// released where they were made.
RPCConnection::Batch RPCConnection::readLines(QList<QByteArray> lines, const Decodings& decodings)
{
    Batch batch;
    batch.reserve(std::size_t(lines.size()));
    for (QByteArray& line : lines)
        batch.push_back(readLine(std::exchange(line, QByteArray()), decodings));
    return batch;
}

// An answer to a call decoded on this worker is decoded here, straight from its result's bytes where
// the call can and the line is a plain answer, else from the tree; every other line is only read.
RPCConnection::Message RPCConnection::readLine(const QByteArray& line, const Decodings& decodings)
{
    const auto decodingOf = [&](qint64 id) -> const WorkerDecoding* {
        const auto it =
            std::find_if(decodings.begin(), decodings.end(), [id](const auto& entry) { return entry.first == id; });
        return it == decodings.end() ? nullptr : it->second.get();
    };
    const bool anyFromBytes = std::any_of(decodings.begin(), decodings.end(),
                                          [](const auto& entry) { return bool(entry.second->fromBytes); });
    if (anyFromBytes) {
        if (const std::optional<PlainAnswer> answer = PlainAnswer::find(line)) {
            const WorkerDecoding* decoding = decodingOf(answer->id);
            if (decoding && decoding->fromBytes)
                if (std::optional<Outcome> outcome = decoding->fromBytes(answer->result))
                    return Message{Message::Answer{answer->id, std::move(*outcome)}};
        }
    }
    Message message = classify(parseLine(line));
    if (auto* answer = std::get_if<Message::Answer>(&message.kind)) {
        const JSONValue* result = std::get_if<JSONValue>(&answer->outcome);
        if (const WorkerDecoding* decoding = result ? decodingOf(answer->id) : nullptr)
            answer->outcome = decoding->fromTree(*result);
    }
    return message;
}

void RPCConnection::handleParsed()
{
    while (!m_parsing.empty() && m_parsing.front().isFinished()) {
        Batch batch = m_parsing.front().takeResult();
        m_parsing.pop_front();
        for (Message& message : batch)
            handle(std::move(message));
    }
    if (m_reader && m_parsing.size() < maxBatchesInFlight)
        m_reader->setPaused(false);
    if (m_parsing.empty() && m_inputEnded)
        failAll(RPCError::disconnected());
}

// The end of input fails what is still waiting, but only after every line before it was handled.
void RPCConnection::endInput()
{
    if (m_inputEnded)
        return;
    m_inputEnded = true;
    Q_EMIT inputEnded();
    if (m_parsing.empty())
        failAll(RPCError::disconnected());
}

RPCConnection::Message RPCConnection::classify(const std::optional<JSONValue>& parsed)
{
    const Message invalidLine{InvalidLine{}};
    if (!parsed)
        return invalidLine;
    const JSONValue::Object* object = parsed->ifObject();
    if (!object)
        return invalidLine;

    std::optional<qint64> id;
    if (const JSONValue* value = member(*object, QStringLiteral("id"))) {
        id = integral(*value);
        if (!id)
            return invalidLine;
    }
    const JSONValue* method = member(*object, QStringLiteral("method"));
    if (method && !method->ifString())
        return invalidLine;
    std::optional<RPCError> error;
    if (const JSONValue* value = member(*object, QStringLiteral("error"))) {
        const JSONValue::Object* body = value->ifObject();
        const JSONValue* code = body ? member(*body, QStringLiteral("code")) : nullptr;
        const JSONValue* text = body ? member(*body, QStringLiteral("message")) : nullptr;
        const std::optional<qint64> errorCode = code ? integral(*code) : std::nullopt;
        if (!errorCode || !text || !text->ifString())
            return invalidLine;
        error.emplace(*errorCode, text->ifString()->toString());
    }
    std::optional<CoreEvent> event;
    if (const JSONValue* value = member(*object, QStringLiteral("params"))) {
        const JSONValue::Object* params = value->ifObject();
        const JSONValue* name = params ? member(*params, QStringLiteral("name")) : nullptr;
        if (!name || !name->ifString())
            return invalidLine;
        const JSONValue* data = member(*params, QStringLiteral("data"));
        event = CoreEvent{name->ifString()->toString(), data ? *data : JSONValue()};
    }

    if (!id) {
        if (method && *method->ifString() == u"event" && event)
            return Message{std::move(*event)};
        return Message{InvalidMessage{}};
    }
    if (error)
        return Message{Message::Answer{*id, std::move(*error)}};
    const JSONValue* result = member(*object, QStringLiteral("result"));
    return Message{Message::Answer{*id, result ? *result : JSONValue()}};
}

void RPCConnection::handle(Message message)
{
    const auto invalid = [this](const char* text, qint64 code) {
        if (*m_log)
            (*m_log)(QString::fromLatin1(text), 0, code);
    };
    if (std::holds_alternative<InvalidLine>(message.kind))
        return invalid("rpc.invalidLine", -32700);
    if (std::holds_alternative<InvalidMessage>(message.kind))
        return invalid("rpc.invalidMessage", -32600);
    if (auto* event = std::get_if<CoreEvent>(&message.kind))
        return m_events.yield(std::move(*event));
    auto& answer = std::get<Message::Answer>(message.kind);
    auto entry = m_pending.extract(answer.id);
    if (!entry)
        return invalid("rpc.unknownId", -32600);
    if (entry.mapped()->decoding)
        publishDecodings();
    if (const std::coroutine_handle<> waiter = entry.mapped()->settle(std::move(answer.outcome)))
        m_answered.push_back(waiter);
}

void RPCConnection::resumeAnswered()
{
    for (const std::coroutine_handle<> waiter : std::exchange(m_answered, {}))
        waiter.resume();
}

void RPCConnection::complete(qint64 id, Outcome outcome)
{
    auto entry = m_pending.extract(id);
    if (!entry)
        return;
    if (entry.mapped()->decoding)
        publishDecodings();
    if (const std::coroutine_handle<> waiter = entry.mapped()->settle(std::move(outcome)))
        Platform::resumeFromEventLoop(waiter);
}

// A write failed: the calls whose requests never went out whole get no answer, so they end now.
void RPCConnection::failUnsent(const QList<qint64>& ids)
{
    for (const qint64 id : ids)
        complete(id, RPCError::disconnected());
}

// From the end of the request's write: a full pipe does not count against the call.
void RPCConnection::startTimeLimit(qint64 id)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second->limit || it->second->outcome)
        return;
    it->second->timeLimit = m_clock.schedule(*it->second->limit, [self = QPointer(this), id] {
        if (self)
            self->timedOut(id);
    });
}

void RPCConnection::timedOut(qint64 id) { complete(id, RPCError::timeout()); }

void RPCConnection::failAll(const RPCError& error)
{
    if (error == RPCError::disconnected() && !m_closed) {
        m_closed = true;
        m_events.finish();
    }
    auto pending = std::exchange(m_pending, {});
    publishDecodings();
    for (auto& [id, call] : pending)
        if (const std::coroutine_handle<> waiter = call->settle(error))
            Platform::resumeFromEventLoop(waiter);
}

void RPCConnection::closeOutput()
{
    if (m_writer)
        m_writer->close();
}

void RPCConnection::endAfterAvailable()
{
    if (m_inputEnded)
        return;
    if (m_reader)
        m_reader->endWhenDrained(); // the end comes through the reader, after what it still reads
    else
        endInput();
}

} // namespace DodiZavudiKit
