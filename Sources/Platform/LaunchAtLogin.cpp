/*
 * Turns starting at login on and off by writing or deleting one desktop entry file. That file is
 * the only record of the setting: isEnabled looks for it on each call, so a deletion from outside
 * shows at once. Turning it on needs a path that execArgument accepts, whereas the install
 * location is tested only by canRegister.
 */
#include "Platform/LaunchAtLogin.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace Platform {

LaunchAtLogin::LaunchAtLogin(Entry entry) : m_entry(std::move(entry)) {}

LaunchAtLogin LaunchAtLogin::forApplication(const QString& appName, const QString& bundleIdentifier)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return LaunchAtLogin({QDir(config).filePath(QStringLiteral("autostart")), bundleIdentifier, appName,
                                                QCoreApplication::applicationFilePath()});
}

bool LaunchAtLogin::isInstalledLocation(const QString& executable, const QString& home)
{
    if (executable.isEmpty() || !QDir::isAbsolutePath(executable))
        return false;
    // A missing file has no canonical path, so its name is only tidied: "/usr/../tmp/app" becomes
    // "/tmp/app" and is refused.
    const QFileInfo info(executable);
    // Symbolic links are followed, so a link in /usr/bin to a build tree does not count.
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(executable);
    // The closing slashes matter: "/usrlocal/app" must not pass as being below "/usr/".
    QStringList roots{QStringLiteral("/usr/"), QStringLiteral("/opt/")};
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        roots.append(QDir::cleanPath(home) + QStringLiteral("/.local/"));
    for (const QString& root : roots)
        if (path.startsWith(root) && path.size() > root.size())
            return true;
    return false;
}

std::optional<QString> LaunchAtLogin::execArgument(const QString& executable)
{
    // A line break would end the Exec line early and turn the rest of the path into a line of its
    // own.
    if (executable.isEmpty() || executable.contains(u'\n') || executable.contains(u'\r') ||
        executable.contains(QChar(0)))
        return std::nullopt;
    QString quoted;
    // For example, a$b is written with two backslashes before the dollar sign, one backslash in
    // the path becomes four, and 5% becomes 5%%, since a single percent sign starts a field code.
    for (const QChar c : executable) {
        // Inside quotes these take a backslash; the string escape then doubles every backslash.
        if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\") + c;
        else if (c == u'\\')
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return u'"' + quoted + u'"';
}

bool LaunchAtLogin::canRegister() const
{
    return isInstalledLocation(m_entry.executable, QDir::homePath()) && execArgument(m_entry.executable).has_value();
}

QString LaunchAtLogin::entryPath() const
{
    return QDir(m_entry.autostartFolder).filePath(m_entry.bundleIdentifier + QStringLiteral(".desktop"));
}

bool LaunchAtLogin::isEnabled() const { return QFileInfo(entryPath()).isFile(); }

bool LaunchAtLogin::setEnabled(bool enabled)
{
    // Turning off an entry that is not there counts as success.
    if (!enabled)
        return !isEnabled() || QFile::remove(entryPath());
    const std::optional<QString> exec = execArgument(m_entry.executable);
    // The identifier becomes the file name, so a slash in it would point into another folder.
    if (!exec || m_entry.bundleIdentifier.isEmpty() || m_entry.bundleIdentifier.contains(u'/'))
        return false;
    QString name = m_entry.appName;
    // Line breaks would start new lines in the entry; a name, unlike the path, can be changed to
    // avoid them.
    name.replace(u'\n', u' ').replace(u'\r', u' ');
    const QString contents =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name +
                       QStringLiteral("\nExec=") + *exec + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    if (!QDir().mkpath(m_entry.autostartFolder))
        return false;
    try {
        AtomicFile::write(entryPath(), contents.toUtf8(), 0600);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace Platform
