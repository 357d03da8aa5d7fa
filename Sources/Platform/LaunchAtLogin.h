#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Starting the application when the user logs in, through an XDG autostart entry
// ("<autostart folder>/<bundle id>.desktop"). There is no approval step on this platform: the entry
// is either there or not.
class LaunchAtLogin {
public:
    struct Entry {
        QString autostartFolder;
        QString bundleIdentifier;
        QString appName;
        QString executable;
    };

    explicit LaunchAtLogin(Entry entry);
    // The running application's entry in the user's autostart folder.
    static LaunchAtLogin forApplication(const QString& appName, const QString& bundleIdentifier);

    // Only an installed program may start at login: below /usr/, /opt/ or the user's ~/.local/, not a
    // build tree, a download or a mounted volume.
    static bool isInstalledLocation(const QString& executable, const QString& home);
    // The program as one argument of a desktop entry's Exec key: quoted, with the characters the
    // quoting and the string escapes reserve escaped; none for a path a desktop entry cannot hold.
    static std::optional<QString> execArgument(const QString& executable);

    bool canRegister() const;
    bool isEnabled() const;
    // Writes (atomically, mode 0600) or removes the entry; true on success.
    bool setEnabled(bool enabled);
    QString entryPath() const;
    const Entry& entry() const { return m_entry; }

private:
    Entry m_entry;
};

} // namespace Platform
