#include "DodiZavudiKit/Core/RPCConnection.h"


#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSocketNotifier>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cmath>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace DodiZavudiKit {

namespace {

// Lines from this size on are parsed off the GUI thread (a few milliseconds of parsing and more).
constexpr qsizetype workerParseFrom = 64 * 1024;
// Forty times the largest answer of ten years of data; a longer line is a broken core, and is dropped
// (and logged as an invalid line) without ever being held.
constexpr qsizetype maxLineBytes = 64 * 1024 * 1024;

std::optional<JSONValue> parseLine(const QByteArray& line)
{
    try {
        return JSONValue::parse(line);
    } catch (const JSONError&) {
        return std::nullopt;
    }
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
const JSONValue* member(const JSONValue::Object& object, const char* key)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd() || it->isNull())
        return nullptr;
    return &it.value();
}

} // namespace

// Writes request lines to a non-blocking pipe. What the pipe cannot take at once waits in a queue
// and goes out when the pipe is writable again, so a large request never stalls the event loop. When
// a write fails, the calls whose requests had not gone out whole are handed to `onFailed`.
class RPCConnection::PipeWriter {
public:
    PipeWriter(int fd, QObject* context, std::function<void(const QList<qint64>& ids)> onFailed)
        : m_fd(fd)
        , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Write, context))
        , m_onFailed(std::move(onFailed))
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
                m_queue.pop_front();
                m_offset = 0;
            }
        }
        m_notifier->setEnabled(false);
    }

    int m_fd;
    QSocketNotifier* m_notifier;
    std::function<void(const QList<qint64>& ids)> m_onFailed;
    std::deque<std::pair<QByteArray, qint64>> m_queue;
    qsizetype m_offset = 0;
};

RPCConnection::RPCConnection(SendFunction send, LogFunction log, Platform::Clock& clock)
    : m_send(std::move(send))
    , m_log(std::move(log))
    , m_clock(clock)
    , m_framer(maxLineBytes, LineFramer::Overlong::discard)
{
}

// The core's output is read, framed and parsed on the reader's thread; the parsed lines come to the
// event loop in order, a read's worth at a time.
RPCConnection::RPCConnection(int inputFd, int outputFd, LogFunction log, Platform::Clock& clock)
    : m_log(std::move(log))
    , m_clock(clock)
    , m_framer(maxLineBytes, LineFramer::Overlong::discard)
    , m_writer(std::make_unique<PipeWriter>(outputFd, this, [this](const QList<qint64>& ids) { failUnsent(ids); }))
{
    m_reader = std::make_unique<PipeLineReader>(
        inputFd, LineFramer(maxLineBytes, LineFramer::Overlong::discard),
        [this](QList<QByteArray> lines) {
            std::vector<std::optional<JSONValue>> parsed;
            parsed.reserve(std::size_t(lines.size()));
            for (QByteArray& line : lines)
                parsed.push_back(parseLine(std::exchange(line, QByteArray())));
            QMetaObject::invokeMethod(
                this,
                [this, parsed = std::move(parsed)] {
                    for (const std::optional<JSONValue>& message : parsed)
                        if (!m_inputEnded)
                            handle(message);
                    m_reader->handled();
                },
                Qt::QueuedConnection);
            return true;
        },
        [this] { QMetaObject::invokeMethod(this, [this] { endInput(); }, Qt::QueuedConnection); });
}

RPCConnection::~RPCConnection()
{
    m_reader.reset(); // no line reaches the connection from here on
    failAll(RPCError::disconnected());
}

void RPCConnection::deliver(QByteArray chunk)
{
    QMetaObject::invokeMethod(this, [this, chunk = std::move(chunk)] { receive(chunk); }, Qt::QueuedConnection);
}

void RPCConnection::finish()
{
    QMetaObject::invokeMethod(
        this,
        [this] { endInput(); },
        Qt::QueuedConnection);
}

QCoro::Task<JSONValue> RPCConnection::call(QString method, JSONValue params, Timeout timeout)
{
    return call<JSONValue>(std::move(method), std::move(params), timeout, [](const JSONValue& result) { return result; });
}

QCoro::Task<RPCConnection::Reply> RPCConnection::exchange(QString method, JSONValue params, Timeout timeout)
{
    // Everything needed after the wait is copied now: the connection may be gone by then.
    Platform::Clock& clock = m_clock;
    const auto start = clock.now();
    auto record = [log = m_log, &clock, start, method](std::optional<qint64> code) {
        if (log)
            log(method, std::chrono::duration<double, std::milli>(clock.now() - start).count(), code);
    };
    if (m_closed) {
        if (m_log)
            m_log(method, 0, RPCError::disconnected().code());
        throw RPCError::disconnected();
    }
    const qint64 id = m_nextId++;
    QByteArray line = R"({"jsonrpc":"2.0","id":)" + QByteArray::number(id) + R"(,"method":)";
    JSONValue(method).serialize(line);
    line += R"(,"params":)";
    params.serialize(line);
    line += "}\n";

    auto pending = std::make_shared<Pending>();
    m_pending[id] = pending;
    const bool sent = m_writer ? m_writer->write(line, id) : m_send(line);
    if (!sent) {
        // A failing pipe write may have completed this call already, with the queued ones.
        if (m_pending.erase(id))
            pending->complete(RPCError::disconnected());
    } else if (timeout && m_pending.contains(id)) {
        m_timers[id] = clock.schedule(*timeout, [self = QPointer(this), id] {
            if (self)
                self->timedOut(id);
        });
    }
    const std::variant<JSONValue, RPCError> outcome = co_await pending->wait();

    if (const auto* error = std::get_if<RPCError>(&outcome)) {
        record(error->code());
        throw *error;
    }
    co_return Reply{std::get<JSONValue>(outcome), record};
}

void RPCConnection::receive(QByteArrayView chunk)
{
    if (m_inputEnded)
        return;
    for (const QByteArray& line : m_framer.append(chunk)) {
        if (m_parsing.empty() && line.size() < workerParseFrom)
            handle(parseLine(line));
        else if (line.size() < workerParseFrom)
            m_parsing.push_back(QtFuture::makeReadyFuture(parseLine(line)));
        else
            parseOnWorker(line);
    }
}

void RPCConnection::parseOnWorker(const QByteArray& line)
{
    auto* watcher = new QFutureWatcher<std::optional<JSONValue>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        handleParsed();
    });
    m_parsing.push_back(QtConcurrent::run(parseLine, line));
    watcher->setFuture(m_parsing.back());
}

void RPCConnection::handleParsed()
{
    while (!m_parsing.empty() && m_parsing.front().isFinished()) {
        const std::optional<JSONValue> message = m_parsing.front().result();
        m_parsing.pop_front();
        handle(message);
    }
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

void RPCConnection::handle(const std::optional<JSONValue>& parsed)
{
    auto invalid = [this](const char* text, qint64 code) {
        if (m_log)
            m_log(QString::fromLatin1(text), 0, code);
    };
    auto invalidLine = [&] { invalid("rpc.invalidLine", -32700); };

    if (!parsed)
        return invalidLine();
    const JSONValue::Object* object = parsed->ifObject();
    if (!object)
        return invalidLine();

    std::optional<qint64> id;
    if (const JSONValue* value = member(*object, "id")) {
        id = integral(*value);
        if (!id)
            return invalidLine();
    }
    const JSONValue* method = member(*object, "method");
    if (method && !method->ifString())
        return invalidLine();
    std::optional<RPCError> error;
    if (const JSONValue* value = member(*object, "error")) {
        const JSONValue::Object* body = value->ifObject();
        const JSONValue* code = body ? member(*body, "code") : nullptr;
        const JSONValue* text = body ? member(*body, "message") : nullptr;
        const std::optional<qint64> errorCode = code ? integral(*code) : std::nullopt;
        if (!errorCode || !text || !text->ifString())
            return invalidLine();
        error.emplace(*errorCode, *text->ifString());
    }
    std::optional<CoreEvent> event;
    if (const JSONValue* value = member(*object, "params")) {
        const JSONValue::Object* params = value->ifObject();
        const JSONValue* name = params ? member(*params, "name") : nullptr;
        if (!name || !name->ifString())
            return invalidLine();
        const JSONValue* data = member(*params, "data");
        event = CoreEvent{*name->ifString(), data ? *data : JSONValue()};
    }

    if (!id) {
        if (method && *method->ifString() == u"event" && event)
            m_events.yield(std::move(*event));
        else
            invalid("rpc.invalidMessage", -32600);
        return;
    }
    if (auto timer = m_timers.extract(*id))
        timer.mapped().cancel();
    if (!m_pending.contains(*id))
        return invalid("rpc.unknownId", -32600);
    if (error)
        return complete(*id, *error);
    const JSONValue* result = member(*object, "result");
    complete(*id, result ? *result : JSONValue());
}

void RPCConnection::complete(qint64 id, std::variant<JSONValue, RPCError> outcome)
{
    auto entry = m_pending.extract(id);
    if (entry)
        entry.mapped()->complete(std::move(outcome));
}

// A write failed: the calls whose requests never went out whole get no answer, so they end now.
void RPCConnection::failUnsent(const QList<qint64>& ids)
{
    for (const qint64 id : ids) {
        if (auto timer = m_timers.extract(id))
            timer.mapped().cancel();
        complete(id, RPCError::disconnected());
    }
}

void RPCConnection::timedOut(qint64 id)
{
    m_timers.erase(id);
    complete(id, RPCError::timeout());
}

void RPCConnection::failAll(const RPCError& error)
{
    if (error == RPCError::disconnected() && !m_closed) {
        m_closed = true;
        m_events.finish();
    }
    auto pending = std::exchange(m_pending, {});
    for (auto& [id, timer] : std::exchange(m_timers, {}))
        timer.cancel();
    for (auto& [id, call] : pending)
        call->complete(error);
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
