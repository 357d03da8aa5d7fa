#pragma once

#include <QString>
#include <QStringList>

namespace BramwickLinkCore {

// Where the family's apps meet: each app's socket and lock file and the writer records.
struct LinkPaths {
    static constexpr qsizetype maxSocketPathBytes = 104; // a socket path must be shorter

    // <home>/Library/Application Support/Bramwick/link
    static QString primaryDirectory(const QString& home);
    // The socket folder for when the primary path is too long: in the per-user runtime folder, or
    // else a folder named after this user in the temporary folder, used only when private (owner,
    // type and mode checked). Never one shared name for all users.
    static QString fallbackDirectory();
    // The primary socket when its path fits, then the one in `fallbackDirectory`; only absolute
    // places, so an empty folder never puts a socket into the working folder.
    static QStringList socketCandidates(const QString& shortName, const QString& home,
                                        const QString& fallbackDirectory = LinkPaths::fallbackDirectory());
    // A real folder (not a symlink) of this user that nobody else may enter: the only kind a socket
    // is bound or looked for in.
    static bool isPrivateFolder(const QString& folder);
    // health.sock -> health.lock in the same folder.
    static QString lockURL(const QString& socketPath);
    // Not on another volume and not in a trash folder.
    static bool isUsableAppLocation(const QString& path);
};

} // namespace BramwickLinkCore
