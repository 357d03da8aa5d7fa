/*
 * Builds the folder tree that holds the phone build's data and reads the encryption flag from its
 * manifest. prepare creates both subfolders through makePath, which makes the root as their shared
 * parent, and then makes that root private.
 */
#include "DodiZavudiKit/IOSData/IOSDataFolder.h"

#include "DodiZavudiKit/Core/SharedDataKeyStore.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace DodiZavudiKit::IOSDataFolder {

namespace {

// Each missing folder of the path made 0700; folders that exist keep their mode.
void makePath(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // Walks the path from the top down, since mkdir creates one level only: "/a/b" gives "/a" and
    // then "/a/b", where no slash is left and the loop returns.
    for (qsizetype slash = clean.indexOf(u'/', 1);; slash = clean.indexOf(u'/', slash + 1)) {
        const QByteArray folder = QFile::encodeName(slash < 0 ? clean : clean.left(slash));
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            throw Platform::FileError(
                QStringLiteral("mkdir failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))), errno);
        struct stat info {};
        if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw Platform::FileError(QStringLiteral("not a folder"), ENOTDIR);
        if (slash < 0)
            return;
    }
}

} // namespace

Folders prepare(const QString& base)
{
    const QString root = QDir(base).filePath(folderName);
    const Folders folders{QDir(root).filePath(QStringLiteral("user")), QDir(root).filePath(QStringLiteral("app"))};
    makePath(folders.userData);
    makePath(folders.appData);
    // Comes last because the root must exist by now, and makePath leaves the mode of an existing
    // root alone.
    Platform::PrivateFolder::ensure(root);
    return folders;
}

bool hasEncryptedData(const QString& appData)
{
    return SharedDataKeyStore::manifestSaysEncrypted(appData).value_or(false);
}

} // namespace DodiZavudiKit::IOSDataFolder
