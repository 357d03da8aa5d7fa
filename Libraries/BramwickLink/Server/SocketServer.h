#pragma once

#include "Platform/FileHandle.h"

#include "Platform/PeerCredentials.h"

#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

class QSocketNotifier;

namespace BramwickLink {

class SocketServerError : public std::runtime_error {
public:
    enum class Kind { unsafeDirectory, pathTooLong, system };

    static SocketServerError unsafeDirectory(const QString& path) { return {Kind::unsafeDirectory, path, {}, 0}; }
    static SocketServerError pathTooLong(const QString& path) { return {Kind::pathTooLong, path, {}, 0}; }
    static SocketServerError system(const QString& step, int error) { return {Kind::system, {}, step, error}; }

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    const QString& step() const { return m_step; }
    int errorNumber() const { return m_errno; }

private:
    SocketServerError(Kind kind, QString path, QString step, int error);

    Kind m_kind;
    QString m_path;
    QString m_step;
    int m_errno;
};

// The listening end of one app's link socket: a private folder, a lock file so that one process per
// user serves a short name, and an accept loop on the link I/O thread.
class SocketServer {
public:
    static constexpr qsizetype maxPathBytes = 103;
    static constexpr int backlog = 16;

    struct StartResult {
        enum class Kind { listening, alreadyRunning };
        Kind kind = Kind::listening;
        QString socketPath;
        bool operator==(const StartResult&) const = default;
    };
    // Runs on the link I/O thread, one connection after another; no credentials when the kernel
    // would not tell who connected.
    using AcceptHandler = std::function<void(Platform::FileHandle, std::optional<Platform::PeerCredentials>)>;

    SocketServer(QString shortName, QString home, QString fallbackDirectory);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Throws SocketServerError or Platform::FileError (creating the folder's parents).
    StartResult start(AcceptHandler onAccept);
    void stop();

    // Creates `folder` with mode 0700, or takes an existing one only when it is private (a real
    // folder of this user that nobody else may enter), never changing it; throws SocketServerError.
    static void prepareFolder(const QString& folder);

private:
    struct Running;

    QString m_shortName;
    QString m_home;
    QString m_fallbackDirectory;
    std::mutex m_mutex;
    std::unique_ptr<Running> m_running;
};

} // namespace BramwickLink
