#include "Platform/Workspace.h"

#include "Platform/AppPaths.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

std::optional<dev_t> deviceOf(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

// The highest folder above the path that is still on the path's file system.
QString mountTop(const QString& path, dev_t device)
{
    QString top = QFileInfo(path).absolutePath();
    while (top != u"/") {
        const QString parent = QFileInfo(top).absolutePath();
        if (deviceOf(parent) != device)
            break;
        top = parent;
    }
    return top;
}

// The trash for an item: the user's own for items on its file system, otherwise the file system's
// per-user trash at its top (the freedesktop trash layout).
QString trashFor(const QString& path, dev_t device)
{
    const QString home = AppPaths::applicationSupport() + QStringLiteral("/Trash");
    PrivateFolder::ensure(home);
    if (deviceOf(home) == device)
        return home;
    return mountTop(path, device) + QStringLiteral("/.Trash-") + QString::number(::getuid());
}

// Reserves a free name in the trash by creating its info file exclusively.
std::optional<QString> reserveName(const QString& trash, const QString& wanted, const QByteArray& info)
{
    const QFileInfo parts(wanted);
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? wanted
                                    : parts.completeBaseName() + u'.' + QString::number(n)
                + (parts.suffix().isEmpty() ? QString() : u'.' + parts.suffix());
        const QByteArray infoPath = QFile::encodeName(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.constData());
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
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
    const auto device = deviceOf(absolute);
    if (!device)
        return false;
    try {
        const QString trash = trashFor(absolute, *device);
        PrivateFolder::ensure(trash + QStringLiteral("/files"));
        PrivateFolder::ensure(trash + QStringLiteral("/info"));
        const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") + "\nDeletionDate="
            + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
        const auto name = reserveName(trash, QFileInfo(absolute).fileName(), info);
        if (!name)
            return false;
        const QString target = trash + QStringLiteral("/files/") + *name;
        if (::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(trash + QStringLiteral("/info/") + *name + QStringLiteral(".trashinfo"));
            return false;
        }
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool DesktopWorkspace::relaunch(const QStringList& arguments)
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

} // namespace Platform
