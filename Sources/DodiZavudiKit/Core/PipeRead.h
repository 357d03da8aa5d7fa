#pragma once

#include <QByteArrayView>

#include <cerrno>
#include <unistd.h>

namespace DodiZavudiKit {

enum class PipeReadResult { drained, ended };

// Reads what a non-blocking pipe holds, chunk by chunk, at most about `limit` bytes per call so one
// readability notification cannot hold the event loop for long. `ended` at the end of input (or on a
// read error, which ends it as well).
template <typename OnChunk> PipeReadResult readAvailable(int fd, qsizetype limit, OnChunk onChunk)
{
    char buffer[64 * 1024];
    for (qsizetype total = 0; total < limit;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            total += n;
            onChunk(QByteArrayView(buffer, n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            return PipeReadResult::drained;
        } else {
            return PipeReadResult::ended;
        }
    }
    return PipeReadResult::drained;
}

} // namespace DodiZavudiKit
