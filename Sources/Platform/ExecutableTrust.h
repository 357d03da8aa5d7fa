#pragma once

#include "Platform/PeerCredentials.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <optional>

namespace Platform {

// What stands in for a code signature here: a peer counts as the program with an identifier when it
// runs as this user and its running file is the one the trust table names for that identifier, at
// that path and with that SHA-256. It cannot tell a trusted program apart from code that another
// process of the same user injected into it.
class ExecutableTrust {
public:
    struct Entry {
        QString path;
        QByteArray sha256; // lower-case hex
        bool operator==(const Entry&) const = default;
    };
    // The peer's running file as read through /proc/<pid>/exe.
    struct RunningExecutable {
        QString path;
        QByteArray sha256;
        bool operator==(const RunningExecutable&) const = default;
    };

    // A larger file is never hashed, and so never trusted: hashing it would hold its caller too long.
    static constexpr qint64 maxExecutableBytes = 512LL * 1024 * 1024;
    // Digests kept at most; the oldest goes first.
    static constexpr std::size_t digestCacheCapacity = 32;

    ExecutableTrust() = default;
    explicit ExecutableTrust(QHash<QString, Entry> table) : m_table(std::move(table)) {}

    // The build setting "BramwickLinkTrustTable": entries "identifier|path|sha256" separated by ";".
    // Empty by default, which trusts nobody.
    static ExecutableTrust fromBundle();
    static ExecutableTrust parse(const QString& setting);

    // The path of the peer's running file, when it runs as this user; nothing is read from the file.
    static std::optional<QString> runningPath(const PeerCredentials& peer);
    // The peer's executable, when it runs as this user and its file, at most `maxExecutableBytes`,
    // could be read while the process still lived. Digests are cached by device, inode, size and
    // modification time. Reads the whole file: not for a thread that others wait on.
    static std::optional<RunningExecutable> inspect(const PeerCredentials& peer);
    static QByteArray sha256OfFile(const QString& path);
    static void clearDigestCache();

    bool satisfies(const RunningExecutable& executable, const QString& identifier) const;
    // Whether the entry for `identifier` is the file at `path` (its digest not yet known).
    bool names(const QString& path, const QString& identifier) const;
    const QHash<QString, Entry>& table() const { return m_table; }

private:
    QHash<QString, Entry> m_table;
};

} // namespace Platform
