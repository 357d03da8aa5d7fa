/*
 * Creates a folder with its missing parents, then checks it through an open descriptor and sets
 * its mode to 0700. ensure() makes the path absolute and clean first, and createMissing() walks
 * upward only while a parent is absent. Parents that already exist are neither checked nor
 * changed.
 */
#include "Platform/PrivateFolder.h"

#include "Platform/FileError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// A code of 0 leaves out the system's text, for refusals that no failed call explains.
QString describe(const QString& what, const QString& path, int code)
{
    return code ? QStringLiteral("%1 (%2): %3").arg(what, path, QString::fromLocal8Bit(std::strerror(code)))
                : QStringLiteral("%1 (%2)").arg(what, path);
}

// For /a/b/c with only /a present, the first mkdir gives ENOENT, the recursive call creates /a/b,
// and the second mkdir creates c.
void createMissing(const QByteArray& path)
{
    // EEXIST is accepted whatever holds the name, even a file or a link; ensure() sorts those out
    // when it opens the path.
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return;
    if (errno != ENOENT)
        throw FileError(describe(QStringLiteral("Ordner nicht anlegbar"), QFile::decodeName(path), errno), errno);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        throw FileError(describe(QStringLiteral("Ordner nicht anlegbar"), QFile::decodeName(path), ENOENT), ENOENT);
    createMissing(path.left(slash));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw FileError(describe(QStringLiteral("Ordner nicht anlegbar"), QFile::decodeName(path), errno), errno);
}

} // namespace

void PrivateFolder::ensure(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray native = QFile::encodeName(clean);
    createMissing(native);

    // Open without following a link, then check and fix what was opened, not what the name points to now.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because the lstat() below may overwrite errno; that call only chooses the
        // message.
        const int code = errno;
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            throw FileError(describe(QStringLiteral("Ordner ist ein symbolischer Link"), clean, 0), ELOOP);
        throw FileError(describe(QStringLiteral("Ordner nicht zu öffnen"), clean, code), code);
    }
    struct stat st {};
    const bool statOk = ::fstat(fd, &st) == 0;
    const int statErr = errno;
    if (!statOk) {
        ::close(fd);
        throw FileError(describe(QStringLiteral("Ordner nicht prüfbar"), clean, statErr), statErr);
    }
    if (st.st_uid != ::getuid()) {
        ::close(fd);
        throw FileError(describe(QStringLiteral("Ordner gehört einem anderen Benutzer"), clean, 0), EPERM);
    }
    // The mask includes setuid, setgid and sticky, so 0755 and 02700 both lead to fchmod() and
    // only an exact 0700 skips it.
    if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        const int code = errno;
        ::close(fd);
        throw FileError(describe(QStringLiteral("Ordnerrechte nicht setzbar"), clean, code), code);
    }
    ::close(fd);
}

} // namespace Platform
