#pragma once

#include "BramwickLink/Server/LinkCallerRole.h"
#include "BramwickLink/Server/LinkPoller.h"
#include "Platform/FileHandle.h"

#include "BramwickLinkCore/JSON/LineFramer.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <QByteArray>
#include <QString>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace BramwickLink {

// One admitted link socket. Its descriptor is read and written without blocking on the link I/O
// thread; complete lines are handed to one reader on the GUI thread; answers may be sent from any
// thread into a bounded output queue. Every way of closing ends the line stream.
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

    // `peer` names the verified program (role and executable); `onClosed` runs once, on the I/O
    // thread, when the descriptor is given up.
    static std::shared_ptr<LinkConnection> create(Platform::FileHandle handle, LinkCallerRole role, QString peer,
                                                  std::function<void()> onClosed = {});
    ~LinkConnection();
    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    void start();

    // The next complete line, or nothing once the connection has closed and every line was taken.
    // One reader at a time; it resumes from the GUI thread's event loop, and after `linesPerTurn`
    // lines it waits for the loop's next turn even while more are queued.
    struct LineAwaiter {
        LinkConnection* connection;
        bool await_ready() const;
        bool await_suspend(std::coroutine_handle<> waiter) const;
        std::optional<QByteArray> await_resume() const;
    };
    LineAwaiter nextLine() { return LineAwaiter{this}; }

    // False when the message cannot be written: it is logged, `written` never runs, and an answer
    // reaches the peer as "internal error" under its id.
    bool send(const BramwickLinkCore::RPCMessage& message, Written written = {});
    void enqueue(QByteArray bytes, Written written = {});
    void close();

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
    LinkConnection(Platform::FileHandle handle, LinkCallerRole role, QString peer, std::function<void()> onClosed);

    // On the I/O thread.
    void setUp();
    void readAvailable();
    void lineTooLong(const QList<QByteArray>& earlier);
    void flush();
    void closeAtOnce();
    // True when the reader is so far behind that the socket should not be read for now.
    bool deliver(QList<QByteArray> lines, bool finish);
    void waitFromNextTurn(std::coroutine_handle<> waiter);
    void pauseReading();
    void resumeReading();
    void watchFor(bool reading, bool writing);
    void appendChunk(QByteArray bytes, Written written);
    void takeOutgoing();

    const LinkCallerRole m_role;
    const QString m_peer;
    Platform::FileHandle m_handle;

    std::mutex m_mutex;
    Shared m_shared;
    std::deque<QByteArray> m_lines;
    qsizetype m_lineBytes = 0;
    bool m_readingPaused = false;
    bool m_linesFinished = false;
    std::coroutine_handle<> m_lineWaiter;

    // Sent from any thread, not yet taken by the I/O thread; one hand-over is posted at a time.
    std::deque<std::pair<QByteArray, Written>> m_outgoing;
    bool m_outgoingPosted = false;

    // Touched only by the line reader, on the GUI thread.
    int m_linesThisTurn = 0;

    // Touched only on the I/O thread.
    std::optional<LinkPoller::Watch> m_watch;
    bool m_reading = false;
    bool m_writeRunning = false;
    std::deque<QByteArray> m_chunks;
    std::deque<Written> m_callbacks;
    qsizetype m_headOffset = 0;
    BramwickLinkCore::LineFramer m_framer;
    bool m_closeWhenDrained = false;
    bool m_closing = false;
    std::function<void()> m_onClosed;
};

} // namespace BramwickLink
