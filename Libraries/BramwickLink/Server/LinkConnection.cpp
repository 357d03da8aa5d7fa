#include "BramwickLink/Server/LinkConnection.h"

#include "BramwickLink/Server/LinkIOThread.h"
#include "BramwickLink/Server/LinkLog.h"

#include <QTimer>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace BramwickLink {

using BramwickLinkCore::RPCMessage;

namespace {

const Platform::Logger& log() { return linkLog(LinkLogCategory::connection); }

// The id an answer goes under (an error's may itself be absent); nothing for other messages.
std::optional<std::optional<BramwickLinkCore::RPCId>> answeredId(const RPCMessage& message)
{
    if (const auto* result = message.as<BramwickLinkCore::RPCResult>())
        return std::optional(result->id);
    if (const auto* error = message.as<BramwickLinkCore::RPCErrorMessage>())
        return error->id;
    return std::nullopt;
}

void resumeOnGuiThread(std::coroutine_handle<> waiter)
{
    LinkIOThread::shared().postToApplication([waiter] { waiter.resume(); });
}

} // namespace

std::shared_ptr<LinkConnection> LinkConnection::create(Platform::FileHandle handle, LinkCallerRole role, QString peer,
                                                       std::function<void()> onClosed, AnswerHere answerHere)
{
    return std::shared_ptr<LinkConnection>(
        new LinkConnection(std::move(handle), role, std::move(peer), std::move(onClosed), std::move(answerHere)));
}

LinkConnection::LinkConnection(Platform::FileHandle handle, LinkCallerRole role, QString peer,
                               std::function<void()> onClosed, AnswerHere answerHere)
    : m_role(role), m_peer(std::move(peer)), m_answerHere(std::move(answerHere)), m_handle(std::move(handle)),
      m_onClosed(std::move(onClosed))
{
}

// The last owner is gone, so it is watched no more (the watch holds the connection); a connection
// that was never set up still has its descriptor, which the handle closes.
LinkConnection::~LinkConnection()
{
    if (m_onClosed)
        m_onClosed();
}

void LinkConnection::start()
{
    LinkIOThread::shared().post([self = shared_from_this()] { self->setUp(); });
}

void LinkConnection::setUp()
{
    if (m_closing)
        return;
    const int fd = m_handle.fd();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        log().error(u"O_NONBLOCK fehlgeschlagen");
        closeAtOnce();
        return;
    }
    m_watch = LinkIOThread::shared().poller().watch(fd, [self = shared_from_this()](bool readable, bool writable) {
        if (readable)
            self->readAvailable();
        if (writable)
            self->flush();
    });
    watchFor(true, false);
    if (isClosed())
        closeAtOnce();
}

void LinkConnection::readAvailable()
{
    if (m_closing)
        return;
    // One buffer for every connection: they are all read on this thread, and the framer copies out.
    thread_local std::array<char, readSize> buffer;
    const ssize_t count = ::read(m_handle.fd(), buffer.data(), buffer.size());
    if (count == 0) {
        closeAtOnce();
        return;
    }
    if (count < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            closeAtOnce();
        return;
    }
    if (m_closeWhenDrained)
        return;
    try {
        QList<QByteArray> lines = m_framer.append(QByteArrayView(buffer.data(), count));
        if (m_answerHere ? answerOrDeliver(std::move(lines)) : deliver(ordered(std::move(lines)), false))
            pauseReading();
    } catch (const BramwickLinkCore::LineFramerError& error) {
        lineTooLong(error.completedLines());
    }
}

// What is not answered here goes to the reader, in order; true when the socket should not be read
// for now (as deliver()).
bool LinkConnection::answerOrDeliver(QList<QByteArray> lines)
{
    LineContext context{m_role};
    {
        const std::lock_guard lock(m_mutex);
        context.greeted = m_shared.helloed && !m_shared.closed;
        context.orderedWithReader = m_orderedWithReader;
    }
    // Read after the ordered lines: the reader takes up a request before it is done with its line.
    context.requestsInFlight = requestsInFlight();
    QList<Incoming> left;
    QList<QByteArray> answered;
    for (QByteArray& line : lines) {
        LineFate fate = m_answerHere(line, context);
        switch (fate.kind) {
        case LineFate::Kind::answered:
            answered.append(std::move(fate.answer));
            break;
        case LineFate::Kind::quick:
            left.append({std::move(line), false});
            break;
        case LineFate::Kind::ordered:
            ++context.orderedWithReader;
            left.append({std::move(line), true});
            break;
        }
    }
    if (!answered.isEmpty())
        takeOutgoing(std::move(answered));
    // Before its hello has been answered nothing of a peer is answered here: what it sends
    // meanwhile waits in its socket rather than behind the hello.
    return deliver(std::move(left), false, !context.greeted);
}

QList<LinkConnection::Incoming> LinkConnection::ordered(QList<QByteArray> lines)
{
    QList<Incoming> incoming;
    incoming.reserve(lines.size());
    for (QByteArray& line : lines)
        incoming.append({std::move(line), true});
    return incoming;
}

// The lines the same read completed before the long one are still served: what a peer's earlier
// requests get must not depend on how the kernel split its bytes.
void LinkConnection::lineTooLong(const QList<QByteArray>& earlier)
{
    log().error(u"Zeile über 1 MB, Verbindung wird geschlossen");
    m_closeWhenDrained = true;
    deliver(ordered(earlier), true);
    QByteArray line = RPCMessage::error(std::nullopt, -32600, QStringLiteral("line too long")).encodeLine();
    {
        const std::lock_guard lock(m_mutex);
        if (!m_shared.closed)
            m_shared.queuedBytes += line.size();
        else
            line.clear();
    }
    if (line.isEmpty()) {
        closeAtOnce();
        return;
    }
    appendChunk(std::move(line), {});
    QTimer::singleShot(closeAfterErrorDelayMs, LinkIOThread::shared().context(), [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->closeAtOnce();
    });
}

bool LinkConnection::deliver(QList<Incoming> lines, bool finish, bool untilTaken)
{
    std::coroutine_handle<> waiter;
    bool pause = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_linesFinished)
            return false;
        for (Incoming& incoming : lines) {
            m_lineBytes += incoming.line.size();
            m_orderedWithReader += incoming.ordered;
            m_lines.push_back(std::move(incoming));
        }
        m_linesFinished = finish;
        if (!m_lines.empty() || finish)
            waiter = std::exchange(m_lineWaiter, {});
        pause = !finish && (m_lineBytes >= inputHighWatermark || (untilTaken && !m_lines.empty()));
        m_readingPaused = m_readingPaused || pause;
        m_resumeWhenTaken = m_resumeWhenTaken || (pause && untilTaken);
    }
    if (waiter)
        resumeOnGuiThread(waiter);
    return pause;
}

void LinkConnection::pauseReading()
{
    if (m_watch)
        watchFor(false, m_writeRunning);
}

void LinkConnection::resumeReading()
{
    if (!m_closing && m_watch)
        watchFor(true, m_writeRunning);
}

// A descriptor the system will not watch could never be read again.
void LinkConnection::watchFor(bool reading, bool writing)
{
    m_reading = reading;
    m_writeRunning = writing;
    if (!LinkIOThread::shared().poller().setInterest(*m_watch, reading, writing))
        closeAtOnce();
}

// Reading waits for the reader only behind ordered lines.
LinkConnection::LineAwaiter LinkConnection::nextLine()
{
    if (!std::exchange(m_orderedInHand, false))
        return LineAwaiter{this};
    bool resume = false;
    {
        const std::lock_guard lock(m_mutex);
        --m_orderedWithReader;
        resume = m_resumeWhenTaken && m_lines.empty();
        if (resume)
            m_resumeWhenTaken = m_readingPaused = false;
    }
    if (resume)
        LinkIOThread::shared().post([self = shared_from_this()] { self->resumeReading(); });
    return LineAwaiter{this};
}

bool LinkConnection::LineAwaiter::await_ready() const
{
    if (connection->m_linesThisTurn >= linesPerTurn)
        return false;
    const std::lock_guard lock(connection->m_mutex);
    return !connection->m_lines.empty() || connection->m_linesFinished;
}

// A reader whose turn is used up goes to the back of the event loop's queue, behind painting and
// the other connections' readers.
bool LinkConnection::LineAwaiter::await_suspend(std::coroutine_handle<> waiter) const
{
    if (connection->m_linesThisTurn >= linesPerTurn) {
        connection->m_linesThisTurn = 0;
        connection->waitFromNextTurn(waiter);
        return true;
    }
    const std::lock_guard lock(connection->m_mutex);
    if (!connection->m_lines.empty() || connection->m_linesFinished)
        return false;
    connection->m_lineWaiter = waiter;
    connection->m_linesThisTurn = 0;
    return true;
}

// On the loop's next turn the reader goes on with what came meanwhile, or waits for it.
void LinkConnection::waitFromNextTurn(std::coroutine_handle<> waiter)
{
    LinkIOThread::shared().postToApplication([self = shared_from_this(), waiter] {
        {
            const std::lock_guard lock(self->m_mutex);
            if (self->m_lines.empty() && !self->m_linesFinished) {
                self->m_lineWaiter = waiter;
                return;
            }
        }
        waiter.resume();
    });
}

std::optional<QByteArray> LinkConnection::LineAwaiter::await_resume() const
{
    QByteArray line;
    bool resume = false;
    {
        const std::lock_guard lock(connection->m_mutex);
        if (connection->m_lines.empty())
            return std::nullopt;
        line = std::move(connection->m_lines.front().line);
        connection->m_orderedInHand = connection->m_lines.front().ordered;
        connection->m_lines.pop_front();
        connection->m_lineBytes -= line.size();
        resume = connection->m_readingPaused && !connection->m_resumeWhenTaken &&
                 connection->m_lineBytes < inputLowWatermark;
        if (resume)
            connection->m_readingPaused = false;
    }
    ++connection->m_linesThisTurn;
    if (resume)
        LinkIOThread::shared().post([self = connection->shared_from_this()] { self->resumeReading(); });
    return line;
}

bool LinkConnection::send(const RPCMessage& message, Written written)
{
    std::optional<QByteArray> line = message.tryEncodeLine();
    if (!line) {
        log().error(u"Nachricht nicht kodierbar, nicht gesendet");
        if (const auto id = answeredId(message))
            enqueue(RPCMessage::error(*id, BramwickLinkCore::LinkError(BramwickLinkCore::LinkErrorCode::internalError))
                        .encodeLine());
        return false;
    }
    if (line->size() > maxAnswerBytes) {
        log().error(u"Antwort zu gross, ersetzt durch Fehler");
        line = RPCMessage::error(answeredId(message).value_or(std::nullopt), -32603,
                                 QStringLiteral("response too large")).encodeLine();
    }
    enqueue(std::move(*line), std::move(written));
    return true;
}

void LinkConnection::enqueue(QByteArray bytes, Written written)
{
    // One hand-over for everything sent until the I/O thread takes it.
    if (queueOutgoing(std::move(bytes), std::move(written)))
        LinkIOThread::shared().post([self = shared_from_this()] { self->takeOutgoing(); });
}

// Under the lock: counts the bytes against the output limit, which closes the connection when they
// would go over it.
LinkConnection::Admission LinkConnection::admitLocked(qsizetype bytes)
{
    if (m_shared.closed)
        return Admission::dropped;
    if (m_shared.queuedBytes + bytes > outputLimit) {
        m_shared.closed = true;
        return Admission::overLimit;
    }
    m_shared.queuedBytes += bytes;
    return Admission::queued;
}

void LinkConnection::closeOverLimit()
{
    log().error(u"Ausgangs-Warteschlange über 4 MB, Verbindung geschlossen");
    LinkIOThread::shared().post([self = shared_from_this()] { self->closeAtOnce(); });
}

// Within the output limit the bytes wait for the I/O thread: true when it has yet to be told.
bool LinkConnection::queueOutgoing(QByteArray bytes, Written written)
{
    Admission admission = Admission::dropped;
    {
        const std::lock_guard lock(m_mutex);
        admission = admitLocked(bytes.size());
        if (admission == Admission::queued) {
            m_outgoing.emplace_back(std::move(bytes), std::move(written));
            return !std::exchange(m_outgoingPosted, true);
        }
    }
    if (admission == Admission::overLimit)
        closeOverLimit();
    return false;
}

// What was sent goes to be written, and behind it what this thread has just answered; the lock is
// held only to take them, not to move them.
void LinkConnection::takeOutgoing(QList<QByteArray> answeredHere)
{
    Admission admission = Admission::queued;
    qsizetype admitted = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_taken.swap(m_outgoing);
        m_outgoingPosted = false;
        while (admitted < answeredHere.size() &&
               (admission = admitLocked(answeredHere[admitted].size())) == Admission::queued)
            ++admitted;
    }
    if (admission == Admission::overLimit)
        closeOverLimit();
    if (!m_closing) {
        for (auto& [bytes, written] : m_taken) {
            m_chunks.push_back(std::move(bytes));
            m_callbacks.push_back(std::move(written));
        }
        for (qsizetype i = 0; i < admitted; ++i) {
            m_chunks.push_back(std::move(answeredHere[i]));
            m_callbacks.emplace_back();
        }
    }
    m_taken.clear();
    flush();
}

void LinkConnection::appendChunk(QByteArray bytes, Written written)
{
    m_chunks.push_back(std::move(bytes));
    m_callbacks.push_back(std::move(written));
    flush();
}

void LinkConnection::flush()
{
    if (m_closing)
        return;
    for (;;) {
        if (m_chunks.empty()) {
            if (m_writeRunning && m_watch)
                watchFor(m_reading, false);
            if (m_closeWhenDrained)
                closeAtOnce();
            return;
        }
        // As many queued lines as one call takes, straight from where they are.
        iovec parts[maxWriteParts];
        std::size_t count = 0;
        for (auto it = m_chunks.begin(); it != m_chunks.end() && count < maxWriteParts; ++it, ++count) {
            const qsizetype skip = count == 0 ? m_headOffset : 0;
            parts[count] = {const_cast<char*>(it->constData()) + skip, std::size_t(it->size() - skip)};
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = count;
        ssize_t written = ::sendmsg(m_handle.fd(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!m_writeRunning && m_watch)
                watchFor(m_reading, true);
            return;
        }
        if (written <= 0) {
            closeAtOnce();
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_shared.queuedBytes -= written;
        }
        while (written > 0) {
            const qsizetype left = m_chunks.front().size() - m_headOffset;
            if (written < left) {
                m_headOffset += written;
                break;
            }
            written -= left;
            m_chunks.pop_front();
            Written callback = std::move(m_callbacks.front());
            m_callbacks.pop_front();
            m_headOffset = 0;
            if (callback)
                callback();
            if (m_closing)
                return;
        }
    }
}

void LinkConnection::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_shared.closed = true;
    }
    LinkIOThread::shared().post([self = shared_from_this()] { self->closeAtOnce(); });
}

void LinkConnection::closeAtOnce()
{
    if (m_closing)
        return;
    m_closing = true;
    {
        const std::lock_guard lock(m_mutex);
        m_shared.closed = true;
    }
    deliver({}, true);
    m_chunks.clear();
    m_callbacks.clear();
    {
        const std::lock_guard lock(m_mutex);
        m_outgoing.clear();
    }
    // The watch's call holds the connection: it goes once that call, if one runs, has returned.
    if (m_watch)
        LinkIOThread::shared().poller().unwatch(*std::exchange(m_watch, std::nullopt));
    m_handle.reset();
    if (m_onClosed)
        std::exchange(m_onClosed, {})();
}

} // namespace BramwickLink
