#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace Platform {

// Writes a whole file so that readers see either the old or the new content: a temporary file beside
// the target with the given mode, flushed to disk, then renamed into place. Throws FileError; a failed
// write, sync, close or rename leaves the previous file whole and no temporary behind.
// Not QSaveFile: that writes through a symbolic link to its target, creates a new file's temporary with
// the umask's mode before any chmod, and ignores a failed sync.
struct AtomicFile {
    static void write(const QString& path, const QByteArray& contents, mode_t mode = 0600);
};

} // namespace Platform
