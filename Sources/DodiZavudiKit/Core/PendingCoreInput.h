#pragma once

#include "Platform/FileHandle.h"
#include "Platform/KeyToolRunner.h"

#include <mutex>

namespace DodiZavudiKit {

// A run's standard input while its key step runs. The step writes the key line from its own thread
// the moment the key is known, so a busy GUI thread cannot hold back the core's start; whoever ends
// the run closes the input first, and a closed input is never written to.
class PendingCoreInput {
public:
    explicit PendingCoreInput(Platform::FileHandle input) : m_input(std::move(input)) {}

    // From any thread: writes the line unless the input was closed; true when it was written.
    bool writeKeyLine(const Platform::SecretBytes& line);
    // The core reads the end of its input; a key line not yet written never will be.
    void close();
    // The input for the run's connection, once its key line went first; empty when closed.
    Platform::FileHandle take();

private:
    std::mutex m_mutex;
    Platform::FileHandle m_input;
};

} // namespace DodiZavudiKit
