/*
 * Reads a pipe on a dedicated thread until it is empty, passing each chunk through the framer,
 * then sleeps in poll until the pipe or an eventfd wakes it. The destructor sets the stop flag,
 * signals the eventfd and joins before it closes either descriptor, so the loop never uses a
 * closed one. A handler must not destroy the reader, as the thread would then join itself.
 */
#include "DodiZavudiKit/Core/PipeLineReader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace DodiZavudiKit {

PipeLineReader::PipeLineReader(int fd, LineFramer framer, LinesHandler onLines, std::function<void()> onEnd)
    : m_fd(fd), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_framer(std::move(framer)),
      m_onLines(std::move(onLines)), m_onEnd(std::move(onEnd))
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Started last, when every member that run() uses is initialised.
    m_thread = std::thread([this] { run(); });
}

PipeLineReader::~PipeLineReader()
{
    m_stopping = true;
    const std::uint64_t one = 1;
    (void)::write(m_wakeFd, &one, sizeof one);
    m_thread.join();
    ::close(m_fd);
    ::close(m_wakeFd);
}

void PipeLineReader::run()
{
    std::vector<char> buffer(256 * 1024);
    while (!m_stopping) {
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        if (n > 0) {
            QList<QByteArray> lines = m_framer.append(QByteArrayView(buffer.data(), n));
            if (!lines.isEmpty())
                m_onLines(std::move(lines));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            // A closed writer wakes poll too; the next read then returns 0 and ends the loop.
            continue;
        }
        break; // end of input or a read error
    }
    if (!m_stopping)
        m_onEnd();
}

} // namespace DodiZavudiKit
