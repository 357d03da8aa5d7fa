#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace Platform {

// Writes a whole file so that readers see either the old or the new content: a temporary file beside
// the target with the given mode, flushed to disk, then renamed into place. Throws FileError.
struct AtomicFile {
    static void write(const QString& path, const QByteArray& contents, mode_t mode = 0600);
};

} // namespace Platform
