/*
 * Erases the phone build's data in a fixed order: first the path check, then the key, then the
 * folder.
 */
#include "DodiZavudiKit/IOSData/IOSDataReset.h"

#include "DodiZavudiKit/IOSData/IOSDataFolder.h"
#include "Platform/FileError.h"

#include <QDir>
#include <QFileInfo>

namespace DodiZavudiKit::IOSDataReset {

namespace {

QString standardised(const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

void removeFolder(const QString& root)
{
    const QFileInfo info(root);
    // exists() follows links and is false for a dangling one, so the link is tested separately.
    if (!info.exists() && !info.isSymLink())
        return;
    // A link in the folder's place is removed itself; QDir removes links inside without following them.
    const bool removed = info.isSymLink() || !info.isDir() ? QFile::remove(root) : QDir(root).removeRecursively();
    if (!removed)
        throw Platform::FileError(QStringLiteral("the data folder could not be deleted"));
}

} // namespace

void wipe(const QString& base, KeyStore& keyStore, const QString& importStatePath)
{
    const QString root = standardised(QDir(base).filePath(IOSDataFolder::folderName));
    // The added slash keeps siblings out: with root "/a/x", "/a/x/state" passes but "/a/xy/state"
    // does not.
    if (!standardised(importStatePath).startsWith(root + u'/'))
        throw IOSDataResetError(IOSDataResetError::Kind::importStateOutsideFolder);
    keyStore.remove();
    removeFolder(root);
}

} // namespace DodiZavudiKit::IOSDataReset
