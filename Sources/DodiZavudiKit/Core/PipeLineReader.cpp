#include "DodiZavudiKit/Core/PipeLineReader.h"

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace DodiZavudiKit {

namespace {

// Batches handed on but not yet handled; enough to keep both threads busy.
constexpr int maxInFlight = 4;

} // namespace

void keepLargeBlocksForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

PipeLineReader::PipeLineReader(int fd, LineFramer framer, LinesHandler onLines, std::function<void()> onEnd)
    : m_fd(fd)
    , m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_framer(std::move(framer))
    , m_onLines(std::move(onLines))
    , m_onEnd(std::move(onEnd))
{
    keepLargeBlocksForReuse();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

PipeLineReader::~PipeLineReader()
{
    m_stopping = true;
    wake();
    m_thread.join();
    ::close(m_fd);
    ::close(m_wakeFd);
}

void PipeLineReader::wake()
{
    {
        std::lock_guard lock(m_mutex);
    }
    m_room.notify_all();
    const std::uint64_t one = 1;
    (void)::write(m_wakeFd, &one, sizeof one);
}

void PipeLineReader::handled()
{
    {
        std::lock_guard lock(m_mutex);
        --m_inFlight;
    }
    m_room.notify_all();
}

void PipeLineReader::endWhenDrained()
{
    m_draining = true;
    wake();
}

bool PipeLineReader::waitForRoom()
{
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [this] { return m_inFlight < maxInFlight || m_stopping; });
    if (m_stopping)
        return false;
    ++m_inFlight;
    return true;
}

void PipeLineReader::run()
{
    std::vector<char> buffer(256 * 1024);
    while (!m_stopping) {
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        if (n > 0) {
            QList<QByteArray> lines = m_framer.append(QByteArrayView(buffer.data(), n));
            if (!lines.isEmpty()) {
                if (!waitForRoom())
                    return;
                if (!m_onLines(std::move(lines)))
                    handled();
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && !m_draining) {
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            if (fds[1].revents & POLLIN) {
                std::uint64_t count;
                (void)::read(m_wakeFd, &count, sizeof count);
            }
            continue;
        }
        break; // end of input, a read error, or drained on request
    }
    if (!m_stopping)
        m_onEnd();
}

} // namespace DodiZavudiKit
