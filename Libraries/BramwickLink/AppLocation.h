#pragma once

#include <QString>

namespace BramwickLink {

// Whether a family app lies on the root file system rather than on another mounted volume.
struct AppLocation {
    // False when the path cannot be examined.
    static bool isOnRootFileSystem(const QString& path);
};

} // namespace BramwickLink
