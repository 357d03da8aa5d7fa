/*
 * Filters the files handed to the application and manages private copies of them. Each copy lies
 * in its own UUID-named folder below one staging root, so files of the same name cannot collide.
 * Discarding recomputes that root from the same temporary directory, so callers must pass the one
 * used for staging. Removal goes through directory descriptors and ignores errors, leaving behind
 * what cannot be deleted.
 */
#include "DodiZavudiKit/App/Incoming/IncomingFiles.h"

#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DodiZavudiKit {

namespace {

// Removes the entries of an open folder; links are removed, never followed.
void removeContents(int folder)
{
    // On success the listing owns the descriptor and closes it with itself; on failure it is still
    // ours to close.
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        // Without this skip the recursion would re-enter this folder and climb into its parent.
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(listing), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // Opening relative to the listed folder, without following links, keeps the descent
            // inside the tree even if the entry was swapped for a link after the check above.
            const int child = ::openat(::dirfd(listing), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                removeContents(child);
            ::unlinkat(::dirfd(listing), name, AT_REMOVEDIR);
        } else {
            ::unlinkat(::dirfd(listing), name, 0);
        }
    }
    ::closedir(listing);
}

void removeTree(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return;
    // A link or plain file at the path itself is unlinked; what a link points to stays.
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(native.constData());
        return;
    }
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0)
        removeContents(folder);
    ::rmdir(native.constData());
}

QString stagingRoot(const QString& temporaryDirectory)
{
    return QDir::cleanPath(temporaryDirectory + u'/' + IncomingFiles::folderName());
}

// The length admits only the hyphenated form without braces, as stage names its folders; the
// all-zero UUID is refused.
bool isUUIDText(const QString& name) { return name.size() == 36 && !QUuid::fromString(name).isNull(); }

} // namespace

QString IncomingFiles::folderName()
{
    // The identifier in the name keeps applications with different bundles apart in one temporary
    // directory.
    const QString bundleId = Platform::BundleInfo::main().bundleIdentifier();
    return QStringLiteral("IncomingFiles-") + (bundleId.isEmpty() ? QStringLiteral("app") : bundleId);
}

QList<QUrl> IncomingFiles::accepted(const QList<QUrl>& locations)
{
    QList<QUrl> kept;
    QSet<QString> seen;
    for (const QUrl& location : locations) {
        if (!location.isLocalFile())
            continue;
        // The comparison is on cleaned text: "/a/./b.pdf" and "/a/b.pdf" count as one file, but
        // links are not resolved. The location kept is the first one as given.
        const QString path = QDir::cleanPath(location.toLocalFile());
        if (seen.contains(path))
            continue;
        seen.insert(path);
        kept.append(location);
    }
    return kept;
}

// Only the last suffix counts, in any case: "Report.ZIP" and "a.tar.zip" both match.
bool IncomingFiles::isZip(const QUrl& location) { return QFileInfo(location.path()).suffix().toLower() == u"zip"; }

QString IncomingFiles::stage(const QString& file, const QString& temporaryDirectory)
{
    const QString root = stagingRoot(temporaryDirectory);
    // The root comes first, since mkdir below creates a single level only.
    Platform::PrivateFolder::ensure(root);
    const QString folder = root + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // A fresh name, created by us alone: never an existing folder someone else prepared.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        throw Platform::FileError(QStringLiteral("Ordner für die Datei nicht anlegbar"), errno);
    const QString copy = folder + u'/' + QFileInfo(file).fileName();
    QFile source(file);
    if (!source.copy(copy)) {
        const QString reason = source.errorString();
        removeTree(folder);
        throw Platform::FileError(QStringLiteral("Datei nicht kopierbar: ") + reason);
    }
    return copy;
}

void IncomingFiles::discard(const QString& stagedCopy, const QString& temporaryDirectory)
{
    const QFileInfo copy(QDir::cleanPath(stagedCopy));
    const QString folder = copy.path();
    const QFileInfo folderInfo(folder);
    // Expects root/UUID/file: the folder's parent must be the staging root and its name a UUID.
    // Any other path is ignored, which protects a user's original if it is passed by mistake.
    if (QDir::cleanPath(folderInfo.path()) != stagingRoot(temporaryDirectory) || !isUUIDText(folderInfo.fileName()))
        return;
    removeTree(folder);
}

// The root goes too; the next stage call creates it again.
void IncomingFiles::discardAll(const QString& temporaryDirectory) { removeTree(stagingRoot(temporaryDirectory)); }

bool IncomingURL::isDodiZavudi(const QUrl& url) { return !url.scheme().isEmpty() && url.scheme().toLower() == scheme; }

} // namespace DodiZavudiKit
