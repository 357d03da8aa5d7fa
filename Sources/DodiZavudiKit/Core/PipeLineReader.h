#pragma once

#include "DodiZavudiKit/Core/LineFramer.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <thread>

namespace DodiZavudiKit {

// Reads one of the core's pipes on a thread of its own and cuts it into lines there, so whatever the
// core writes (a line of hundreds of megabytes, a stream without a line feed, a flood of short lines)
// never holds the GUI thread. `onLines` runs on the reader thread with the complete lines of each
// read; `onEnd` runs there once, at the end of input or on a read error.
class PipeLineReader {
public:
    using LinesHandler = std::function<void(QList<QByteArray> lines)>;

    // Takes ownership of `fd`.
    PipeLineReader(int fd, LineFramer framer, LinesHandler onLines, std::function<void()> onEnd);
    // Stops the thread (it wakes at once) and closes the descriptor; no handler runs afterwards.
    ~PipeLineReader();
    PipeLineReader(const PipeLineReader&) = delete;
    PipeLineReader& operator=(const PipeLineReader&) = delete;

private:
    void run();

    int m_fd;
    int m_wakeFd;
    LineFramer m_framer;
    LinesHandler m_onLines;
    std::function<void()> m_onEnd;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace DodiZavudiKit
