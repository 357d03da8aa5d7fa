#pragma once

#include "Platform/FileHandle.h"

#include <QCoro/QCoroTask>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include <sys/types.h>

namespace Platform {

// One running instance per user: the first takes a lock and listens on a local socket in a private
// folder; a later one hands its arguments, files and URLs to the first and then exits. Only peers of
// the same user id are accepted, on both ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    struct HandOver {
        QStringList arguments; // options such as "--bramwick-link-background"
        QStringList files;     // absolute paths
        QStringList urls;
        // The launcher's activation token (XDG_ACTIVATION_TOKEN, else DESKTOP_STARTUP_ID), which lets
        // the first instance raise its window; empty when the launch had none.
        QString activationToken;

        bool operator==(const HandOver&) const = default;

        static QString activationTokenFromEnvironment();

        // Sorts command-line arguments (without the program) into options, files and URLs; relative
        // paths are resolved against the sender's working folder.
        static HandOver fromArguments(const QStringList& arguments, const QString& workingDirectory);
        QByteArray encode() const;
        static std::optional<HandOver> decode(const QByteArray& line);
    };

    // `folder` holds the lock and the socket; it is created private (mode 0700, owner checked).
    explicit SingleInstance(const QString& bundleId, QString folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The per-user runtime folder when it is sound, otherwise a private folder in the data folder.
    static QString defaultFolder();

    // The lock and the listening socket, taken without an instance object (e.g. before the application
    // object exists): a later instance can already connect and waits for its receipt.
    struct Claim {
        FileHandle lock;
        FileHandle listener;
    };
    // None when another instance holds the lock or the folder is unusable.
    static std::optional<Claim> takeClaim(const QString& bundleId, const QString& folder = defaultFolder());

    // Takes the lock and starts listening; false when another instance holds it (or the folder is unusable).
    bool claim();
    // The same with the claim taken by takeClaim() for this id and folder.
    bool claim(Claim taken);
    bool isPrimary() const { return bool(m_lock); }

    // From a later instance: delivers the hand-over to the first; true once it confirmed receipt.
    QCoro::Task<bool> handOver(HandOver handOver, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Whether a peer may talk to us: only a known user id equal to our own.
    static bool acceptsPeer(std::optional<uid_t> peerUid, uid_t ownUid);
    static std::optional<uid_t> peerUid(qintptr socketDescriptor);

    QString socketPath() const;

Q_SIGNALS:
    void handedOver(const Platform::SingleInstance::HandOver& handOver);

private:
    void acceptConnections();

    QString m_bundleId;
    QString m_folder;
    FileHandle m_lock;
    QLocalServer m_server;
};

} // namespace Platform
