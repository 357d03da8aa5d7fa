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

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>

#include <vector>

extern char** environ;

namespace Platform {

namespace {

// Without following a symlink: a link is trashed as itself.
bool entryExists(const QString& path)
{
    struct stat st {};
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

RelaunchOutcome DesktopWorkspace::relaunch(const QStringList& arguments)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> encoded{program};
    for (const QString& argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : encoded)
        argv.push_back(item.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so it outlives this one and its terminal; default signals, none blocked.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.constData(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return {error == 0, error};
}

bool DesktopWorkspace::openApplication(const QString& bundleID)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::find(bundleID);
    if (!entry)
        return false;
    if (entry->dbusActivatable) {
        QDBusMessage activate =
            QDBusMessage::createMethodCall(bundleID, DesktopEntry::objectPath(bundleID),
                                           QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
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
