/*
 * Replaces a file in one step by filling a temporary file in the same folder and renaming it over
 * the target. Sharing the folder keeps both on one file system, which an atomic rename needs. The
 * order is fixed: mode, contents, sync, close, rename.
 */
#include "Platform/AtomicFile.h"

#include "Platform/FileError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

[[noreturn]] void fail(const QString& what, int code)
{
    throw FileError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(code))), code);
}

} // namespace

void AtomicFile::write(const QString& path, const QByteArray& contents, mode_t mode)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temp = QFile::encodeName(info.absolutePath() + u"/." + info.fileName() + u".XXXXXX");

    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Temporäre Datei nicht anlegbar"), errno);

    auto cleanupAndFail = [&](const QString& what) {
        // Saved first, since close and unlink may overwrite errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temp.constData());
        fail(what, code);
    };

    // Unlike a mode given at creation, fchmod is not reduced by the umask.
    if (fchmod(fd, mode) != 0)
        cleanupAndFail(QStringLiteral("Rechte nicht setzbar"));
    qsizetype written = 0;
    while (written < contents.size()) {
        // A write may take only part: if 4096 of 10000 bytes go out, the next turn starts at 4096
        // with 5904 left.
        const ssize_t n = ::write(fd, contents.constData() + written, size_t(contents.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cleanupAndFail(QStringLiteral("Schreiben fehlgeschlagen"));
        }
        written += n;
    }
    if (fsync(fd) != 0)
        cleanupAndFail(QStringLiteral("Sichern fehlgeschlagen"));
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        // Linux releases the descriptor even when close fails, so it is not closed again.
        fail(QStringLiteral("Schliessen fehlgeschlagen"), code);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        fail(QStringLiteral("Umbenennen fehlgeschlagen"), code);
    }
}

} // namespace Platform
