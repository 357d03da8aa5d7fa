/*
 * Starts a child in two steps, which start() joins: spawn() creates the pipes and the process
 * without an event loop, and adopt() hands them to an object that watches the pidfd. In between, a
 * Spawned owns the process and the parent's pipe ends. When the child ends, the pidfd becomes
 * readable and reap() collects the status and emits ended(). A descriptor of -1 means there is
 * nothing to close, which is how ownership is passed on without closing twice.
 */
#include "Platform/ChildProcess.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
// This glibc's header lacks the C linkage block.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

// Leaves -1 behind, so a second call on the same variable does nothing.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Owns the spawn's descriptors and attributes until they are handed over or the start failed.
struct SpawnResources {
    Pipe pipes[3];
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnResources()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    // Runs on every return from spawn(). Ends already handed over are -1 by then, so after a
    // successful start this closes just the child's ends; if the parent kept its copy of an
    // output's write end, reading that output would never reach end of file.
    ~SpawnResources()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        for (Pipe& pipe : pipes) {
            closeFd(pipe.read);
            closeFd(pipe.write);
        }
    }
};

// The result points into the given strings, so they must outlive it and stay unchanged. The
// closing null is what posix_spawn needs to find the end of the list.
std::vector<char*> pointers(std::vector<QByteArray>& strings)
{
    std::vector<char*> result;
    for (QByteArray& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const QString& program, const QStringList& arguments,
                                                  const QMap<QString, QString>& environment, QString* error)
{
    std::optional<Spawned> spawned = spawn(program, arguments, environment, error);
    return spawned ? adopt(std::move(*spawned)) : nullptr;
}

std::optional<ChildProcess::Spawned> ChildProcess::spawn(const QString& program, const QStringList& arguments,
                                                         const QMap<QString, QString>& environment, QString* error)
{
    auto fail = [error](int code) -> std::optional<Spawned> {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return std::nullopt;
    };

    SpawnResources r;
    for (Pipe& pipe : r.pipes) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return fail(errno);
        pipe = {fds[0], fds[1]};
    }
    // dup2 clears close-on-exec on 0, 1 and 2; every other descriptor of the app stays out of the child.
    posix_spawn_file_actions_adddup2(&r.actions, r.pipes[0].read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&r.actions, r.pipes[1].write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&r.actions, r.pipes[2].write, STDERR_FILENO);
    // Must come after the dup2 actions, because it closes the pipe ends they copy from.
    posix_spawn_file_actions_addclosefrom_np(&r.actions, 3);

    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t noMask;
    sigemptyset(&noMask);
    // Ignored signals and the signal mask survive exec, so without these two settings the child
    // would inherit the app's.
    posix_spawnattr_setsigdefault(&r.attributes, &defaults);
    posix_spawnattr_setsigmask(&r.attributes, &noMask);
    posix_spawnattr_setflags(&r.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<QByteArray> argStrings{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argStrings.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> envStrings;
    for (auto it = environment.constBegin(); it != environment.constEnd(); ++it)
        envStrings.push_back((it.key() + u'=' + it.value()).toLocal8Bit());
    // Taken only once both lists are complete, since growing a vector can move its strings and
    // leave the pointers dangling.
    std::vector<char*> argv = pointers(argStrings);
    std::vector<char*> envp = pointers(envStrings);

    pid_t pid = 0;
    // posix_spawn returns its error code instead of setting errno.
    if (const int code =
            posix_spawn(&pid, argStrings.front().constData(), &r.actions, &r.attributes, argv.data(), envp.data()))
        return fail(code);

    // The pid cannot have been reused yet: even a child that has already ended keeps it until it
    // is waited for.
    const int pidfd = ::pidfd_open(pid, 0);
    if (pidfd < 0) {
        // Without a pidfd the child could not be watched, so it is killed and reaped and the start
        // counts as failed.
        const int code = errno;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return fail(code);
    }
    return std::optional<Spawned>(std::in_place, pid, pidfd, std::exchange(r.pipes[0].write, -1),
                                  std::exchange(r.pipes[1].read, -1), std::exchange(r.pipes[2].read, -1));
}

ChildProcess::Spawned::Spawned(pid_t pid, int pidfd, int in, int out, int err)
    : m_pid(pid), m_pidfd(pidfd), m_stdin(in), m_stdout(out), m_stderr(err)
{
}

// The pidfd of -1 left in the source tells its destructor that it has no child to kill.
ChildProcess::Spawned::Spawned(Spawned&& other) noexcept
    : m_pid(std::exchange(other.m_pid, 0)), m_pidfd(std::exchange(other.m_pidfd, -1)),
      m_stdin(std::exchange(other.m_stdin, -1)), m_stdout(std::exchange(other.m_stdout, -1)),
      m_stderr(std::exchange(other.m_stderr, -1))
{
}

// The child held before goes with `other`.
ChildProcess::Spawned& ChildProcess::Spawned::operator=(Spawned&& other) noexcept
{
    std::swap(m_pid, other.m_pid);
    std::swap(m_pidfd, other.m_pidfd);
    std::swap(m_stdin, other.m_stdin);
    std::swap(m_stdout, other.m_stdout);
    std::swap(m_stderr, other.m_stderr);
    return *this;
}

ChildProcess::Spawned::~Spawned()
{
    closeFd(m_stdin);
    closeFd(m_stdout);
    closeFd(m_stderr);
    // Past this point the child was never adopted. The wait blocks, but only until SIGKILL has
    // taken effect.
    if (m_pidfd < 0)
        return;
    ::pidfd_send_signal(m_pidfd, SIGKILL, nullptr, 0);
    ::waitpid(m_pid, nullptr, 0);
    closeFd(m_pidfd);
}

std::unique_ptr<ChildProcess> ChildProcess::adopt(Spawned spawned)
{
    auto child = std::unique_ptr<ChildProcess>(
        new ChildProcess(spawned.m_pid, std::exchange(spawned.m_pidfd, -1), std::exchange(spawned.m_stdin, -1),
                         std::exchange(spawned.m_stdout, -1), std::exchange(spawned.m_stderr, -1)));
    return child;
}

ChildProcess::ChildProcess(pid_t pid, int pidfd, int in, int out, int err)
    : m_pid(pid), m_pidfd(pidfd), m_stdin(in), m_stdout(out), m_stderr(err),
      m_notifier(new QSocketNotifier(pidfd, QSocketNotifier::Read, this))
{
    // A pidfd stays readable after the child's end, so a child that ended before adoption still
    // triggers this once the event loop runs.
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { reap(); });
}

ChildProcess::~ChildProcess()
{
    delete m_notifier; // before the pidfd it watches is closed
    closeFd(m_stdin);
    closeFd(m_stdout);
    closeFd(m_stderr);
    closeFd(m_pidfd);
    // A child still running when its owner goes is reaped in the background, so it does not
    // linger as a zombie; its pid stays ours until then, so the wait cannot hit another process.
    if (!m_ended)
        std::thread([pid = m_pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

bool ChildProcess::terminate() { return sendSignal(SIGTERM); }
bool ChildProcess::kill() { return sendSignal(SIGKILL); }

bool ChildProcess::sendSignal(int signal)
{
    // After reaping, there is no process left to signal.
    if (m_ended)
        return false;
    return ::pidfd_send_signal(m_pidfd, signal, nullptr, 0) == 0;
}

void ChildProcess::reap()
{
    siginfo_t info{};
    // With WNOHANG, waitid also returns 0 when the child has not ended; si_pid then stays 0, which
    // tells the two cases apart.
    if (::waitid(P_PIDFD, id_t(m_pidfd), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return;
    // Set before the signal, so a slot already sees isRunning() as false and the destructor starts
    // no background wait.
    m_ended = true;
    // The pidfd remains readable, so an enabled notifier would keep firing.
    m_notifier->setEnabled(false);
    const bool bySignal = info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED;
    // For an exit with code 3 this reports (3, false); for a child ended by SIGKILL it reports (9,
    // true).
    Q_EMIT ended(info.si_status, bySignal);
}

} // namespace Platform
