#include "Platform/Workspace.h"

#include "Platform/AppPaths.h"
#include "Platform/DesktopEntry.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <sys/stat.h>

namespace Platform {

namespace {

// Without following a symlink: a link is trashed as itself.
bool entryExists(const QString& path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

Workspace& Workspace::system()
{
    static DesktopWorkspace workspace;
    return workspace;
}

bool DesktopWorkspace::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

void DesktopWorkspace::reveal(const QString& path)
{
    // Without the file manager's bus interface, showing the folder that holds the item is what works
    // everywhere.
    const QFileInfo info(path);
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

bool DesktopWorkspace::moveToTrash(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!entryExists(absolute))
        return false;
    try {
        // Qt would create the user's trash with the umask's mode; it holds what the user deleted.
        const QString trash = AppPaths::applicationSupport() + QStringLiteral("/Trash");
        PrivateFolder::ensure(trash + QStringLiteral("/files"));
        PrivateFolder::ensure(trash + QStringLiteral("/info"));
    } catch (const FileError&) {
        return false;
    }
    return QFile::moveToTrash(absolute);
}

bool DesktopWorkspace::relaunch(const QStringList& arguments)
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

bool DesktopWorkspace::openApplication(const QString& bundleID)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::find(bundleID);
    if (!entry)
        return false;
    if (entry->dbusActivatable) {
        QDBusMessage activate = QDBusMessage::createMethodCall(bundleID, DesktopEntry::objectPath(bundleID),
                                                               QStringLiteral("org.freedesktop.Application"),
                                                               QStringLiteral("Activate"));
        activate << QVariantMap();
        // The bus starts the app when it does not run; the answer is not waited for.
        return QDBusConnection::sessionBus().send(activate);
    }
    const QStringList command = DesktopEntry::command(entry->exec);
    if (command.isEmpty())
        return false;
    return QProcess::startDetached(command.first(), command.mid(1));
}

} // namespace Platform
