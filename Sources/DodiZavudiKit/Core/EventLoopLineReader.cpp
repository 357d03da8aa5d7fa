#include "DodiZavudiKit/Core/EventLoopLineReader.h"

#include "DodiZavudiKit/Core/LargeBlockReuse.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace DodiZavudiKit {

namespace {

// What one wake-up of the event loop reads: as much as a pipe holds, so a flood of short lines takes
// turns with everything else.
constexpr std::size_t eventLoopReadBytes = 64 * 1024;
// The thread reads what a pipe enlarged by its writer may hold.
constexpr std::size_t threadReadBytes = 256 * 1024;
// Batches the thread reads in one hand-over, ahead of the event loop.
constexpr int threadBatchesAhead = 4;

} // namespace

EventLoopLineReader::EventLoopLineReader(int fd, LineFramer framer, qsizetype longLineFrom, LinesHandler onLines,
                                         ThreadLinesHandler onThreadLines, std::function<void()> onEnd)
    : m_fd(fd), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_framer(std::move(framer)),
      m_longLineFrom(longLineFrom), m_onLines(std::move(onLines)), m_onThreadLines(std::move(onThreadLines)),
      m_onEnd(std::move(onEnd)), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read)), m_chunk(eventLoopReadBytes)
{
    keepLargeBlocksForReuse();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { read(); });
    m_thread = std::thread([this] { runThread(); });
}

EventLoopLineReader::~EventLoopLineReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    wakeThread();
    m_thread.join();
    delete m_notifier; // with it whatever the thread still handed back
    ::close(m_fd);
    ::close(m_wakeFd);
}

void EventLoopLineReader::wakeThread()
{
    m_work.notify_all();
    const std::uint64_t one = 1;
    (void)::write(m_wakeFd, &one, sizeof one);
}

void EventLoopLineReader::setPaused(bool paused)
{
    m_paused = paused;
    if (m_ended)
        return;
    if (m_handedOver)
        return tellThread();
    if (!paused && m_onThread)
        return handOver();
    m_notifier->setEnabled(!paused);
    if (!paused && m_draining)
        readLater();
}

void EventLoopLineReader::setReadingOnThread(bool onThread)
{
    m_onThread = onThread;
    if (m_ended)
        return;
    if (m_handedOver)
        tellThread();
    else if (onThread && !m_paused)
        handOver();
}

void EventLoopLineReader::endWhenDrained()
{
    int available = 0;
    if (::ioctl(m_fd, FIONREAD, &available) != 0)
        available = 0;
    m_drainLeft = available;
    m_draining = true;
    if (m_handedOver)
        wakeThread();
    else
        readLater();
}

void EventLoopLineReader::readLater()
{
    QMetaObject::invokeMethod(
        m_notifier, [this] { read(); }, Qt::QueuedConnection);
}

// The handler's last step hands the lines on: the consumer may end the reader there.
void EventLoopLineReader::read()
{
    if (m_ended || m_paused || m_handedOver)
        return;
    const std::size_t budget = readBudget(m_chunk.size());
    ssize_t n = 0;
    if (budget > 0) {
        do {
            n = ::read(m_fd, m_chunk.data(), budget);
        } while (n < 0 && errno == EINTR);
    }
    countRead(n);
    if (n > 0) {
        QList<QByteArray> lines = m_framer.append(QByteArrayView(m_chunk.data(), n));
        if (m_framer.isSkipping() || m_framer.buffer().size() >= m_longLineFrom)
            handOver();
        else if (m_draining)
            readLater(); // the notifier may not fire again for what is left
        if (!lines.isEmpty())
            m_onLines(std::move(lines));
        return;
    }
    if (n < 0 && errno == EAGAIN && !m_draining)
        return;
    m_ended = true; // end of input, a read error, or drained on request
    m_notifier->setEnabled(false);
    m_onEnd();
}

std::size_t EventLoopLineReader::readBudget(std::size_t size) const
{
    if (!m_draining)
        return size;
    return std::size_t(std::clamp<qint64>(m_drainLeft.load(), 0, qint64(size)));
}

void EventLoopLineReader::countRead(ssize_t bytes)
{
    if (m_draining && bytes > 0)
        m_drainLeft -= bytes;
}

void EventLoopLineReader::handOver()
{
    m_handedOver = true;
    m_notifier->setEnabled(false);
    {
        std::lock_guard lock(m_mutex);
        m_handOverWaiting = true;
    }
    m_work.notify_all();
}

void EventLoopLineReader::tellThread()
{
    if (m_onThread && !m_paused)
        keepThreadReading();
    else
        wakeThread(); // it gives the pipe back at the next line
}

void EventLoopLineReader::keepThreadReading()
{
    // A thread still in its round reads on by itself.
    std::lock_guard lock(m_mutex);
    if (std::exchange(m_givenBack, false)) {
        ++m_rounds;
        m_handOverWaiting = true;
        m_work.notify_all();
    }
}

// Back on the event loop, after what the thread handed on, unless the thread was set reading again
// since; whatever ended the thread's read (the pipe's end or error, a drain) the event loop's next
// read finds again.
void EventLoopLineReader::takeBack(bool inputEnded, quint64 round)
{
    {
        std::lock_guard lock(m_mutex);
        if (round != m_rounds)
            return;
        m_givenBack = false;
    }
    m_handedOver = false;
    if (m_paused)
        return;
    if (m_onThread && !inputEnded)
        return handOver();
    m_notifier->setEnabled(true);
    if (m_draining)
        readLater(); // the notifier may not fire again for what is left
}

void EventLoopLineReader::runThread()
{
    std::vector<char> chunk(threadReadBytes);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stopping || m_handOverWaiting; });
        if (m_stopping)
            return;
        m_handOverWaiting = false;
        lock.unlock();
        // A busy event loop does not stop the reading: up to a few batches are handed on before the
        // pipe is given back, each running there in turn (any may destroy the reader, and with it what
        // is still queued), so the consumer can still pause in time.
        ThreadRead read;
        bool givingBack = false;
        for (int batch = 0; batch < threadBatchesAhead && !m_stopping; ++batch) {
            read = readToLineEnd(chunk);
            if (read.lines.isEmpty()) {
                givingBack = !read.inputEnded;
                break;
            }
            QMetaObject::invokeMethod(m_notifier, m_onThreadLines(std::move(read.lines)), Qt::QueuedConnection);
        }
        lock.lock();
        // Set reading again since the round stopped: it reads on, not waiting for the event loop.
        if (givingBack && !m_stopping && !threadGivesBack()) {
            m_handOverWaiting = true;
            continue;
        }
        m_givenBack = true;
        QMetaObject::invokeMethod(
            m_notifier, [this, ended = read.inputEnded, round = m_rounds] { takeBack(ended, round); },
            Qt::QueuedConnection);
    }
}

// Between lines, the consumer no longer wants them read on the thread; a long line is always read to
// its end here.
bool EventLoopLineReader::threadGivesBack() const
{
    const bool longLine = m_framer.isSkipping() || m_framer.buffer().size() >= m_longLineFrom;
    return !longLine && (!m_onThread || m_paused);
}

// Up to the first complete line (the overlong marker counts), or until the pipe ends, fails, is
// drained, the reader stops or the thread gives the pipe back.
EventLoopLineReader::ThreadRead EventLoopLineReader::readToLineEnd(std::vector<char>& chunk)
{
    while (!m_stopping && !threadGivesBack()) {
        const std::size_t budget = readBudget(chunk.size());
        if (budget == 0)
            return {{}, true};
        const ssize_t n = ::read(m_fd, chunk.data(), budget);
        countRead(n);
        if (n > 0) {
            QList<QByteArray> lines = m_framer.append(QByteArrayView(chunk.data(), n));
            if (!lines.isEmpty())
                return {std::move(lines)};
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && !m_draining) {
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return {{}, true};
            if (fds[1].revents & POLLIN) {
                std::uint64_t count;
                (void)::read(m_wakeFd, &count, sizeof count);
            }
            continue;
        }
        return {{}, true};
    }
    return {};
}

} // namespace DodiZavudiKit
