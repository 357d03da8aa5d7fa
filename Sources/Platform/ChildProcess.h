#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <sys/types.h>

class QSocketNotifier;

namespace Platform {

// A child process with three pipes, started with posix_spawn: exactly the given environment, the
// parent's working folder, default SIGPIPE handling. Its end is reported from the event loop through a
// pidfd, which also keeps signals from reaching a later process that reuses the pid.
class ChildProcess : public QObject {
    Q_OBJECT

public:
    // A child started without an event loop (before the application object exists), until a
    // ChildProcess adopts it. One never adopted is killed and reaped when it goes.
    class Spawned {
    public:
        Spawned(pid_t pid, int pidfd, int in, int out, int err);
        Spawned(Spawned&& other) noexcept;
        Spawned& operator=(Spawned&& other) noexcept;
        ~Spawned();

        pid_t pid() const { return m_pid; }

    private:
        friend class ChildProcess;
        pid_t m_pid;
        int m_pidfd;
        int m_stdin;
        int m_stdout;
        int m_stderr;
    };

    // Starts `program` (a path, not searched in PATH). On failure returns null and, when asked, the
    // system's reason in `error`.
    static std::unique_ptr<ChildProcess> start(const QString& program, const QStringList& arguments,
                                               const QMap<QString, QString>& environment, QString* error = nullptr);
    // The same start, watched by no one yet.
    static std::optional<Spawned> spawn(const QString& program, const QStringList& arguments,
                                        const QMap<QString, QString>& environment, QString* error = nullptr);
    // Watches a spawned child from the event loop; an end before this call is reported all the same.
    static std::unique_ptr<ChildProcess> adopt(Spawned spawned);
    ~ChildProcess() override;

    pid_t pid() const { return m_pid; }
    bool isRunning() const { return !m_ended; }

    // Signals only a child that has not been reaped; false when it has ended or the signal failed.
    bool terminate();
    bool kill();

    // The parent's ends of the pipes; whoever takes one owns (and closes) it. -1 once taken.
    int takeStandardInput() { return std::exchange(m_stdin, -1); }
    int takeStandardOutput() { return std::exchange(m_stdout, -1); }
    int takeStandardError() { return std::exchange(m_stderr, -1); }

Q_SIGNALS:
    // `status` is the exit status, or the signal number when `bySignal`.
    void ended(int status, bool bySignal);

private:
    ChildProcess(pid_t pid, int pidfd, int in, int out, int err);
    bool sendSignal(int signal);
    void reap();

    pid_t m_pid;
    int m_pidfd;
    int m_stdin;
    int m_stdout;
    int m_stderr;
    bool m_ended = false;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform
