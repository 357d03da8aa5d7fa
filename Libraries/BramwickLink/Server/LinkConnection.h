#pragma once

#include "BramwickLink/Server/LinkCallerRole.h"
#include "BramwickLink/Server/LinkPoller.h"
#include "Platform/FileHandle.h"

#include "BramwickLinkCore/JSON/LineFramer.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace BramwickLink {

// One admitted link socket. Its descriptor is read and written without blocking on the link I/O
// thread; complete lines are handed to one reader on the GUI thread, unless the I/O thread answers
// them itself; answers may be sent from any thread into a bounded output queue. Every way of closing
// ends the line stream.
class LinkConnection : public std::enable_shared_from_this<LinkConnection> {
public:
    static constexpr qsizetype readSize = 65536;
    static constexpr qsizetype outputLimit = 4194304;
    static constexpr qsizetype maxAnswerBytes = 1048576;
    static constexpr int closeAfterErrorDelayMs = 2000;
    // Lines read and not yet taken: above the high mark the socket is not read, below the low mark
    // reading resumes. A peer that writes faster than it is served waits in its own socket buffer.
    static constexpr qsizetype inputHighWatermark = 1048576;
    static constexpr qsizetype inputLowWatermark = 262144;
    // Lines the reader takes in one turn of the event loop before it lets others run.
    static constexpr int linesPerTurn = 32;
    // Queued lines one write takes at most.
    static constexpr std::size_t maxWriteParts = 64;

    // Read and written from any thread, under the connection's lock.
    struct Shared {
        qsizetype queuedBytes = 0;
        bool closed = false;
        bool helloed = false;
        QString locale;
    };
    using Written = std::function<void()>;

    // What the I/O thread knows of the connection as it looks at a line. Taken once for each read,
    // it can only lag: a peer greeted meanwhile is not yet, and a request the reader has taken up
    // since is still counted among the ordered lines it had not.
    struct LineContext {
        LinkCallerRole role;
        bool greeted = false; // helloed and not closed
        int requestsInFlight = 0;
        // `ordered` lines the reader has yet to be done with, those of the same read before this one too.
        qsizetype orderedWithReader = 0;
    };
    // What the I/O thread makes of a line it has read.
    struct LineFate {
        enum class Kind {
            // `answer` goes out behind everything sent before it.
            answered,
            // For the reader, who answers it at once or ignores it: later lines need not wait for it.
            quick,
            // For the reader: no later line is answered on the I/O thread until the reader is done with it.
            ordered,
        };
        Kind kind = Kind::ordered;
        QByteArray answer;
    };
    // Runs on the I/O thread for each line read.
    using AnswerHere = std::function<LineFate(const QByteArray& line, const LineContext& context)>;

    // `peer` names the verified program (role and executable); `onClosed` runs once, on the I/O
    // thread, when the descriptor is given up.
    static std::shared_ptr<LinkConnection> create(Platform::FileHandle handle, LinkCallerRole role, QString peer,
                                                  std::function<void()> onClosed = {}, AnswerHere answerHere = {});
    ~LinkConnection();
    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    void start();

    // The next complete line, or nothing once the connection has closed and every line was taken.
    // One reader at a time; it resumes from the GUI thread's event loop, and after `linesPerTurn`
    // lines it waits for the loop's next turn even while more are queued. Asking for the next line
    // says the reader is done with the one before.
    struct LineAwaiter {
        LinkConnection* connection;
        bool await_ready() const;
        bool await_suspend(std::coroutine_handle<> waiter) const;
        std::optional<QByteArray> await_resume() const;
    };
    LineAwaiter nextLine();

    // False when the message cannot be written: it is logged, `written` never runs, and an answer
    // reaches the peer as "internal error" under its id.
    bool send(const BramwickLinkCore::RPCMessage& message, Written written = {});
    void enqueue(QByteArray bytes, Written written = {});
    void close();

    // Requests the reader has taken up and not answered yet: counted by the reader alone, read by
    // the I/O thread too.
    int requestsInFlight() const { return m_requestsInFlight.load(); }
    void requestStarted() { m_requestsInFlight.fetch_add(1); }
    // The requests still in flight.
    int requestFinished() { return m_requestsInFlight.fetch_sub(1) - 1; }

    template <typename F> auto withShared(F&& f)
    {
        const std::lock_guard lock(m_mutex);
        return f(m_shared);
    }
    bool isClosed()
    {
        return withShared([](const Shared& s) { return s.closed; });
    }
    bool isHelloed()
    {
        return withShared([](const Shared& s) { return s.helloed; });
    }

    LinkCallerRole role() const { return m_role; }
    const QString& peer() const { return m_peer; }

private:
    struct Incoming {
        QByteArray line;
        bool ordered = true;
    };
    static QList<Incoming> ordered(QList<QByteArray> lines);

    LinkConnection(Platform::FileHandle handle, LinkCallerRole role, QString peer, std::function<void()> onClosed,
                   AnswerHere answerHere);

    enum class Admission { queued, dropped, overLimit };
    Admission admitLocked(qsizetype bytes);
    bool queueOutgoing(QByteArray bytes, Written written);
    void closeOverLimit();

    // On the I/O thread.
    void setUp();
    void readAvailable();
    bool answerOrDeliver(QList<QByteArray> lines);
    void lineTooLong(const QList<QByteArray>& earlier);
    void flush();
    void closeAtOnce();
    // True when the socket should not be read for now: the reader is far behind, or `untilTaken`
    // asks it to be done with these lines first.
    bool deliver(QList<Incoming> lines, bool finish, bool untilTaken = false);
    void waitFromNextTurn(std::coroutine_handle<> waiter);
    void pauseReading();
    void resumeReading();
    void watchFor(bool reading, bool writing);
    void appendChunk(QByteArray bytes, Written written);
    void takeOutgoing(QList<QByteArray> answeredHere = {});

    const LinkCallerRole m_role;
    const QString m_peer;
    const AnswerHere m_answerHere;
    Platform::FileHandle m_handle;

    std::mutex m_mutex;
    Shared m_shared;
    std::deque<Incoming> m_lines;
    qsizetype m_lineBytes = 0;
    bool m_readingPaused = false;
    bool m_resumeWhenTaken = false;
    bool m_linesFinished = false;
    // Queued or in the reader's hands.
    qsizetype m_orderedWithReader = 0;
    std::atomic<int> m_requestsInFlight = 0;
    std::coroutine_handle<> m_lineWaiter;

    // Sent from any thread, not yet taken by the I/O thread; one hand-over is posted at a time.
    std::deque<std::pair<QByteArray, Written>> m_outgoing;
    bool m_outgoingPosted = false;

    // Touched only by the line reader, on the GUI thread.
    int m_linesThisTurn = 0;
    bool m_orderedInHand = false;

    // Touched only on the I/O thread.
    std::optional<LinkPoller::Watch> m_watch;
    bool m_reading = false;
    bool m_writeRunning = false;
    // What takeOutgoing() has just taken, kept to be reused.
    std::deque<std::pair<QByteArray, Written>> m_taken;
    std::deque<QByteArray> m_chunks;
    std::deque<Written> m_callbacks;
    qsizetype m_headOffset = 0;
    BramwickLinkCore::LineFramer m_framer;
    bool m_closeWhenDrained = false;
    bool m_closing = false;
    std::function<void()> m_onClosed;
};

} // namespace BramwickLink
