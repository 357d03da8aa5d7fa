#pragma once

#include <QString>

namespace Platform {

// A folder only its owner may enter: created with mode 0700 (missing parents too), refused when the
// path is a symlink, not a folder, or owned by someone else; an existing folder's mode is tightened.
// Throws FileError.
struct PrivateFolder {
    static void ensure(const QString& path);
};

} // namespace Platform
