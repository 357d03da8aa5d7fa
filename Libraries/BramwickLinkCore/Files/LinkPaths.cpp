/*
 * Works out where apps place their sockets and lock files, and tests folders and app locations.
 * Only isPrivateFolder touches the file system; socketCandidates just lists paths, so the folder
 * check is left to the caller.
 */
#include "BramwickLinkCore/Files/LinkPaths.h"

#include "Platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace BramwickLinkCore {

QString LinkPaths::primaryDirectory(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Library/Application Support/Bramwick/link"));
}

QString LinkPaths::fallbackDirectory()
{
    const QString runtime = Platform::AppPaths::runtimeFolder();
    if (!runtime.isEmpty())
        return runtime + u"/bramwick-link";
    return QDir::tempPath() + u"/bramwick-link-" + QString::number(::getuid());
}

QStringList LinkPaths::socketCandidates(const QString& shortName, const QString& home, const QString& fallbackDirectory)
{
    const QString fileName = shortName + u".sock";
    const QString primary = primaryDirectory(home) + u'/' + fileName;
    QStringList candidates;
    // Measured in UTF-8 bytes, not characters, since an umlaut in the home path takes two. 103
    // bytes pass, 104 do not.
    if (primary.toUtf8().size() < maxSocketPathBytes)
        candidates.append(primary);
    candidates.append(QDir(fallbackDirectory).filePath(fileName));
    candidates.removeIf([](const QString& path) { return !QDir::isAbsolutePath(path); });
    return candidates;
}

bool LinkPaths::isPrivateFolder(const QString& folder)
{
    struct stat info {};
    // lstat does not follow a symlink, so a link to a folder fails S_ISDIR. Mode 0700 passes; 0750
    // leaves 050 under the mask and fails, as does a missing folder.
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString LinkPaths::lockURL(const QString& socketPath)
{
    const QFileInfo info(socketPath);
    const QString suffix = info.suffix();
    // The extra 1 removes the dot. Without a suffix, ".lock" is simply appended.
    const QString base = suffix.isEmpty() ? socketPath : socketPath.chopped(suffix.size() + 1);
    return base + u".lock";
}

bool LinkPaths::isUsableAppLocation(const QString& path)
{
    if (!path.startsWith(u'/'))
        return false;
    // Lower case makes the comparisons ignore case. "Volumes" counts only as the first component,
    // the trash names at any depth.
    const QStringList components = path.toLower().split(u'/', Qt::SkipEmptyParts);
    if (!components.isEmpty() && components.first() == u"volumes")
        return false;
    return !components.contains(QStringLiteral(".trash")) && !components.contains(QStringLiteral(".trashes"));
}

} // namespace BramwickLinkCore
