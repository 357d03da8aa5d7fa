#pragma once
// The fake core in C that the round-trip benchmarks measure against, and the floor: a request and its
// answer over a raw pair of pipes.
#include <QByteArray>

#include <chrono>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Floors {

// The C core answering every line with a result of `resultBytes`; the test keeps both pipe ends.
struct EchoCore {
    pid_t pid = -1;
    int toCore = -1;
    int fromCore = -1;

    explicit EchoCore(qsizetype resultBytes)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            qFatal("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const QByteArray size = QByteArray::number(resultBytes);
        char* argv[] = {const_cast<char*>(DZ_ECHO_CORE), const_cast<char*>(size.constData()), nullptr};
        if (posix_spawn(&pid, DZ_ECHO_CORE, &actions, nullptr, argv, environ) != 0)
            qFatal("echo core not started");
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toCore = in[1];
        fromCore = out[0];
    }
    ~EchoCore()
    {
        if (toCore >= 0)
            ::close(toCore);
        if (fromCore >= 0)
            ::close(fromCore);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// One request line written and its answer line read back with plain syscalls; nanoseconds taken.
inline double rawRoundTrip(EchoCore& core, const QByteArray& request, QByteArray& buffer)
{
    const auto start = std::chrono::steady_clock::now();
    ::write(core.toCore, request.constData(), size_t(request.size()));
    buffer.resize(0);
    char chunk[65536];
    while (!buffer.endsWith('\n')) {
        const ssize_t n = ::read(core.fromCore, chunk, sizeof chunk);
        if (n <= 0)
            qFatal("echo core ended");
        buffer.append(chunk, n);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Floors
