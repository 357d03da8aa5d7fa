#pragma once

#include <QString>

namespace DodiZavudiKit {

// Whether the running application lies outside an Applications folder and where a move would take
// it. Pure text rules over the bundle's path.
struct AppLocation {
    static inline const QString applications = QStringLiteral("/Applications");

    static bool needsMove(const QString& path, bool isDev, const QString& home);
    static QString destination(const QString& bundlePath);
    // The folder that holds the bundle, or the volume it is on.
    static QString folderName(const QString& bundlePath);
    static bool isOnVolume(const QString& path);
};

} // namespace DodiZavudiKit
