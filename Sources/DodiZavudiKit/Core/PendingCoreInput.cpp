#include "DodiZavudiKit/Core/PendingCoreInput.h"

#include <cerrno>
#include <unistd.h>

namespace DodiZavudiKit {

// The key line is the first thing the core reads: nothing else has been written to its input yet,
// and the line is far shorter than a pipe's buffer, so the write cannot block.
bool PendingCoreInput::writeKeyLine(const Platform::SecretBytes& line)
{
    const std::lock_guard lock(m_mutex);
    if (!m_input)
        return false;
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(m_input.fd(), line.data() + written, size_t(line.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the core is gone already; its end follows
        written += n;
    }
    return true;
}

void PendingCoreInput::close()
{
    const std::lock_guard lock(m_mutex);
    m_input.reset();
}

Platform::FileHandle PendingCoreInput::take()
{
    const std::lock_guard lock(m_mutex);
    return std::move(m_input);
}

} // namespace DodiZavudiKit
