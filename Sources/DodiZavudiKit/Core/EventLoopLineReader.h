#pragma once

#include "DodiZavudiKit/Core/LineFramer.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QObject;
class QSocketNotifier;

namespace DodiZavudiKit {

// Reads a pipe's lines on the event loop while they are short, one bounded read per wake-up, so a
// short answer is handled in the wake-up that brought it. A line that grows past `longLineFrom` is
// read to its end on a thread of the reader's own: a huge line, or an endless one, never holds the
// GUI thread, however busy the machine. So is every line while the consumer asks for it, so an answer
// it waits for is read, and work on it started, while the event loop is busy, a few batches ahead of
// it at most. Lines read on the event loop go to `onLines`; lines read on the thread go to
// `onThreadLines` there, and what it gives runs on the event loop in their place. `onLines`, those
// deliveries and `onEnd` run on the event loop, in the order the lines came, `onEnd` once, at the end
// of input, on a read error, or when drained on request. Any of them may destroy the reader.
class EventLoopLineReader {
public:
    using LinesHandler = std::function<void(QList<QByteArray> lines)>;
    using Delivery = std::function<void()>;
    using ThreadLinesHandler = std::function<Delivery(QList<QByteArray> lines)>;

    // Takes ownership of `fd`.
    EventLoopLineReader(int fd, LineFramer framer, qsizetype longLineFrom, LinesHandler onLines,
                        ThreadLinesHandler onThreadLines, std::function<void()> onEnd);
    // Stops the thread (it wakes at once) and closes the descriptor; no handler runs afterwards.
    ~EventLoopLineReader();
    EventLoopLineReader(const EventLoopLineReader&) = delete;
    EventLoopLineReader& operator=(const EventLoopLineReader&) = delete;

    // While paused (the consumer is behind) the pipe is not read and its writer waits; a long line
    // already being read is still read to its end.
    void setPaused(bool paused);
    // While on, every line is read on the thread; the thread gives the pipe back between lines once off.
    void setReadingOnThread(bool onThread);
    // Reads what the pipe holds now, and no more, then ends as at the end of input: a writer that
    // keeps the pipe open and full (a process the core started) cannot keep the reader going.
    void endWhenDrained();

private:
    void read();
    void readLater();
    void handOver();
    // While the pipe is handed over: the thread reads on when still wanted, else gives the pipe back.
    void tellThread();
    // Keeps the thread reading, also one that already gave the pipe back with its take-back still
    // queued behind a busy event loop.
    void keepThreadReading();
    void takeBack(bool inputEnded, quint64 round);
    void runThread();
    // What the thread read in one hand-over: complete lines, or none when it gave the pipe back or the
    // pipe ended, failed or was drained.
    struct ThreadRead {
        QList<QByteArray> lines;
        bool inputEnded = false;
    };
    ThreadRead readToLineEnd(std::vector<char>& chunk);
    bool threadGivesBack() const;
    void wakeThread();
    // How much the next read may take: `size`, or less while draining; 0 once drained.
    std::size_t readBudget(std::size_t size) const;
    void countRead(ssize_t bytes);

    int m_fd;
    int m_wakeFd;
    LineFramer m_framer; // the thread's alone while the pipe is handed over
    qsizetype m_longLineFrom;
    LinesHandler m_onLines;
    ThreadLinesHandler m_onThreadLines;
    std::function<void()> m_onEnd;
    QSocketNotifier* m_notifier;
    std::vector<char> m_chunk;
    bool m_ended = false;
    bool m_handedOver = false;

    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_onThread{false};
    std::atomic<bool> m_draining{false};
    std::atomic<qint64> m_drainLeft{0}; // bytes still to read once draining
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_work;
    bool m_handOverWaiting = false; // under m_mutex
    bool m_givenBack = false;       // under m_mutex: the thread's take-back is queued
    quint64 m_rounds = 0;           // under m_mutex: counts the take-backs passed over
    std::thread m_thread;
};

} // namespace DodiZavudiKit
