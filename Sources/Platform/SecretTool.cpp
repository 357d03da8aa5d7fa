/*
 * Looks up and stores secrets by running a command-line tool as a child process with its three
 * standard streams on pipes. find() and add() go through runTool(), where ToolProcess spawns the
 * child, feeds its input, collects its output and reaps it, or ends it when the limit passes. The
 * exit status, the timeout flag and whether anything came on stderr are then turned into a
 * KeyToolStatus.
 */
#include "Platform/SecretTool.h"

#include <QFile>
#include <QStringList>

#include <openssl/crypto.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

using namespace std::chrono_literals;

// How long a tool that was asked to end may take before it is killed.
constexpr auto terminateGrace = 500ms;
// Poll interval while the tool runs: its end is noticed at the latest this much later.
constexpr auto pollTick = 20ms;

// CLOCK_BOOTTIME goes on counting while the system is suspended, so a limit that passes during
// sleep has expired on waking.
std::chrono::nanoseconds continuousNow()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Owns one descriptor, with -1 for none; a move empties the source.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // The kernel reuses descriptor numbers, so a second close of the old number could hit an
        // unrelated file.
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

Pipe makePipe()
{
    int fds[2];
    // Without O_CLOEXEC the child would inherit the write end of its own stdin and never see the
    // end of its input. The copies that dup2 makes on 0, 1 and 2 do not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw KeyToolStartError(std::strerror(errno));
    Pipe pipe;
    pipe.read = Fd(fds[0]);
    pipe.write = Fd(fds[1]);
    return pipe;
}

void setNonBlocking(const Fd& fd) { fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) | O_NONBLOCK); }

// A write to a pipe whose reader has gone must fail with EPIPE, not end the whole application.
ssize_t writeWithoutSigpipe(int fd, const char* data, size_t size)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocked for this thread only, so a SIGPIPE raised by the write stays pending instead of
    // acting.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t written = ::write(fd, data, size);
    const int error = errno;
    if (written < 0 && error == EPIPE) {
        const timespec noWait{0, 0};
        // Takes the pending signal away, or restoring the mask would deliver it. The zero timeout
        // returns at once when none is pending, as when the process ignores SIGPIPE.
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // feed() tells a full pipe from a broken one by errno, so the write's error is put back after
    // the signal calls.
    errno = error;
    return written;
}

// What one run left behind. After a timeout the output is empty, and status keeps its 0 if the
// tool had to be killed with SIGKILL, so timedOut must be looked at first.
struct ToolRun {
    bool timedOut = false;
    int status = 0;
    SecretBytes output;
    bool wroteDiagnostics = false;
};

// Owns one child from spawn to reaping. The input is held as a view, so the caller's bytes must
// outlive the object; runTool() keeps both within one call.
class ToolProcess {
public:
    ToolProcess(const QString& toolPath, const QStringList& arguments, QByteArrayView input) : m_input(input)
    {
        Pipe in = makePipe();
        Pipe out = makePipe();
        Pipe err = makePipe();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in.read.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out.write.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err.write.get(), STDERR_FILENO);

        // The tool starts with default signal handling, whatever this thread blocks or ignores.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        const QByteArray path = QFile::encodeName(toolPath);
        std::vector<QByteArray> words{path};
        for (const QString& argument : arguments)
            words.push_back(argument.toUtf8());
        // The pointers are taken once words is complete; they point into its buffers, which must
        // live until posix_spawn() returns.
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        // posix_spawn() returns its error code rather than setting errno.
        const int spawnError = posix_spawn(&m_pid, path.constData(), &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawnError != 0)
            throw KeyToolStartError(std::strerror(spawnError));

        // The child's ends close when the three pipes leave scope. If this process kept the write
        // end of stdout, readFrom() would never see the end of that stream.
        m_stdin = std::move(in.write);
        m_stdout = std::move(out.read);
        m_stderr = std::move(err.read);
        // readFrom() reads until the pipe is empty and feed() may offer more than it holds; on
        // blocking descriptors either could stall past the limit.
        setNonBlocking(m_stdin);
        setNonBlocking(m_stdout);
        setNonBlocking(m_stderr);
        // With nothing to feed, the tool gets end of file at once instead of waiting for input.
        if (m_input.isEmpty())
            m_stdin.close();
    }

    // Also covers an exception thrown out of wait(), so the child is not left running or as a
    // zombie.
    ~ToolProcess()
    {
        if (!m_reaped)
            terminate();
    }

    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Feeds the input and reads both outputs while waiting, so no pipe can fill up and stall the tool.
    ToolRun wait(std::chrono::milliseconds limit)
    {
        const auto deadline = continuousNow() + limit;
        // The child is asked about before the clock, so a tool that has just ended counts as
        // finished even if the limit has passed.
        while (!reap()) {
            const auto left = deadline - continuousNow();
            if (left <= 0ns) {
                terminate();
                return finish(true);
            }
            // With 300 ms left this waits at most 20 ms, with 7 ms left at most 7. The cap is
            // needed because the child's exit need not wake poll(), for example when a descendant
            // holds the pipes open.
            pump(std::min<std::chrono::nanoseconds>(left, pollTick));
        }
        drain();
        return finish(false);
    }

private:
    void pump(std::chrono::nanoseconds timeout)
    {
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        if (m_stdout.isOpen())
            fds[count++] = {m_stdout.get(), POLLIN, 0};
        if (m_stderr.isOpen())
            fds[count++] = {m_stderr.get(), POLLIN, 0};
        if (m_stdin.isOpen())
            fds[count++] = {m_stdin.get(), POLLOUT, 0};
        // Rounded up: a remainder of 0.4 ms polls for 1 ms, where 0 would make the loop spin.
        const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(timeout).count());
        if (poll(fds.data(), count, ms) <= 0)
            return;
        for (nfds_t i = 0; i < count; ++i) {
            // Hang-up and error are reported without being asked for; they lead to the read or
            // write that then closes the stream.
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == m_stdin.get())
                feed();
            else
                readFrom(fds[i].fd == m_stdout.get() ? m_stdout : m_stderr);
        }
    }

    // Writes as much as the pipe takes and leaves the rest for a later round: if 65536 of 100000
    // bytes go through, the next call starts there with 34464 left.
    void feed()
    {
        const ssize_t written =
            writeWithoutSigpipe(m_stdin.get(), m_input.data() + m_written, size_t(m_input.size() - m_written));
        if (written > 0)
            m_written += written;
        const bool failed = written < 0 && errno != EAGAIN && errno != EINTR;
        if (failed || m_written == m_input.size())
            m_stdin.close(); // the tool sees the end of its input
    }

    // Reads what is there; the end of the stream closes it.
    void readFrom(Fd& fd)
    {
        std::array<char, 4096> chunk;
        for (;;) {
            const ssize_t count = ::read(fd.get(), chunk.data(), chunk.size());
            if (count > 0) {
                // Only stdout is kept. Of stderr just the fact that something came is noted, which
                // find() needs to interpret exit status 1.
                if (&fd == &m_stdout)
                    m_output.append(QByteArrayView(chunk.data(), count));
                else
                    m_wroteDiagnostics = true;
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            // EAGAIN means empty for now, so the stream stays open; a count of 0 or another error
            // ends it.
            if (count == 0 || errno != EAGAIN)
                fd.close();
            break;
        }
        // The chunk may have held a secret, and a plain memset() on a buffer about to vanish could
        // be optimised away.
        OPENSSL_cleanse(chunk.data(), chunk.size());
    }

    // After the end: what is still in the pipes. A stream held open by a descendant is left alone.
    void drain()
    {
        if (m_stdout.isOpen())
            readFrom(m_stdout);
        if (m_stderr.isOpen())
            readFrom(m_stderr);
    }

    bool reap()
    {
        int status = 0;
        pid_t result;
        do {
            result = waitpid(m_pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // Zero means the child still runs. An error such as ECHILD counts as an end, or wait()
        // would loop until the limit.
        if (result == 0)
            return false;
        m_reaped = true;
        // Signal numbers and exit codes share one field: death by SIGTERM gives 15, an exit with 2
        // gives 2.
        if (result == m_pid)
            m_status = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
        else
            m_status = -1; // reaped elsewhere: its status is unknown
        return true;
    }

    // The child is not reaped yet, so its pid cannot belong to another process.
    void terminate()
    {
        kill(m_pid, SIGTERM);
        const auto giveUp = continuousNow() + terminateGrace;
        while (!reap()) {
            if (continuousNow() >= giveUp) {
                // SIGTERM had no effect within the grace time. SIGKILL cannot be caught, so the
                // blocking waitpid() can collect the child.
                kill(m_pid, SIGKILL);
                while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
                }
                m_reaped = true;
                return;
            }
            usleep(5000);
        }
    }

    ToolRun finish(bool timedOut)
    {
        ToolRun run;
        run.timedOut = timedOut;
        run.status = m_status;
        run.wroteDiagnostics = m_wroteDiagnostics;
        // Output cut off by the limit is not handed on, since half a secret would look like a
        // whole one.
        if (!timedOut)
            run.output = std::move(m_output);
        return run;
    }

    QByteArrayView m_input;
    qsizetype m_written = 0;
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
    Fd m_stdin;
    Fd m_stdout;
    Fd m_stderr;
    SecretBytes m_output;
    bool m_wroteDiagnostics = false;
};

ToolRun runTool(const QString& toolPath, const QStringList& arguments, QByteArrayView input,
                std::chrono::milliseconds limit)
{
    ToolProcess process(toolPath, arguments, input);
    return process.wait(limit);
}

// Leaves the output out, so a secret travels only in the result that find() builds for a hit.
KeyToolResult result(KeyToolStatus status, const ToolRun& run) { return {status, run.status, {}}; }

} // namespace

SecretToolRunner::SecretToolRunner(QString toolPath, std::chrono::milliseconds limit)
    : m_toolPath(std::move(toolPath)), m_limit(limit)
{
}

KeyToolResult SecretToolRunner::find(const QString& service, const QString& account)
{
    ToolRun run = runTool(
        m_toolPath, {QStringLiteral("lookup"), QStringLiteral("service"), service, QStringLiteral("account"), account},
                                    {}, m_limit);
    if (run.timedOut)
        return result(KeyToolStatus::timeout, run);
    if (run.status == 0)
        return {KeyToolStatus::found, 0, std::move(run.output)};
    // secret-tool ends with 1 both for no item and for a failure; only a failure explains itself.
    if (run.status == 1 && !run.wroteDiagnostics && run.output.isEmpty())
        return result(KeyToolStatus::missing, run);
    return result(KeyToolStatus::other, run);
}

KeyToolResult SecretToolRunner::add(const QString& service, const QString& account, const QString& label,
                                    const SecretBytes& secret)
{
    // Each of the two runs gets the full limit, so with 10 s an add can take nearly 20 s, plus the
    // grace time.
    KeyToolResult existing = find(service, account);
    if (existing.status == KeyToolStatus::found)
        return {KeyToolStatus::exists, 0, {}};
    // A timeout or failure says nothing about whether the item exists, and storing then could
    // replace it.
    if (existing.status != KeyToolStatus::missing)
        return existing;
    // The secret goes in through stdin, because arguments can be read by other processes under
    // /proc.
    const ToolRun run =
        runTool(m_toolPath, {QStringLiteral("store"), QStringLiteral("--label=") + label,
                                                                     QStringLiteral("service"), service,
                                                                                    QStringLiteral("account"), account},
                                                                     secret.view(), m_limit);
    if (run.timedOut)
        return result(KeyToolStatus::timeout, run);
    // Here found means that the item has been stored.
    return result(run.status == 0 ? KeyToolStatus::found : KeyToolStatus::other, run);
}

} // namespace Platform
