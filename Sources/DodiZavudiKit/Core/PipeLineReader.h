#pragma once

#include "DodiZavudiKit/Core/LineFramer.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace DodiZavudiKit {

// Every page switch brings an answer of a megabyte or more, built on one thread and freed on another.
// By default glibc gives such blocks back to the system when they are freed, and the next answer
// faults the same pages in again: a few milliseconds per answer. Freed memory is kept for reuse
// instead, up to sizes well above the largest answers. Process-wide; called by the core's readers.
void keepLargeBlocksForReuse();

// Reads one of the core's pipes on a thread of its own and cuts it into lines there, so whatever the
// core writes (a line of hundreds of megabytes, a stream without a line feed, a flood of short lines)
// never holds the GUI thread. `onLines` runs on the reader thread with the complete lines of each
// read and says whether it handed them on to another thread (whose consumer then calls handled())
// or dealt with them itself; `onEnd` runs there once, at the end of input or on a read error. At
// most a few batches are handed on and not yet handled, so a consumer that falls behind slows the
// reading instead of letting memory grow.
class PipeLineReader {
public:
    using LinesHandler = std::function<bool(QList<QByteArray> lines)>;

    // Takes ownership of `fd`.
    PipeLineReader(int fd, LineFramer framer, LinesHandler onLines, std::function<void()> onEnd);
    // Stops the thread (it wakes at once) and closes the descriptor; no handler runs afterwards.
    ~PipeLineReader();
    PipeLineReader(const PipeLineReader&) = delete;
    PipeLineReader& operator=(const PipeLineReader&) = delete;

    // The consumer finished one batch. Any thread.
    void handled();
    // Reads what the pipe holds now, then ends as at the end of input, even if a writer keeps the
    // pipe open. Any thread.
    void endWhenDrained();

private:
    void run();
    bool waitForRoom();
    void wake();

    int m_fd;
    int m_wakeFd;
    LineFramer m_framer;
    LinesHandler m_onLines;
    std::function<void()> m_onEnd;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_draining{false};
    std::mutex m_mutex;
    std::condition_variable m_room;
    int m_inFlight = 0;
    std::thread m_thread;
};

} // namespace DodiZavudiKit
