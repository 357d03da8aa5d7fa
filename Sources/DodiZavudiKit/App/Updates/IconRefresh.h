#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// Remembers for which build the bundle was last registered again, so a new icon shows once after an
// update. Linux desktops pick up the icon from the installed desktop entry, so the shell only records it.
struct IconRefresh {
    static inline const QString defaultsKey = QStringLiteral("iconRefreshedBuild");

    static bool needsRefresh(const std::optional<QString>& lastBuild, const std::optional<QString>& currentBuild)
    {
        if (!currentBuild || currentBuild->isEmpty())
            return false;
        return !lastBuild || *lastBuild != *currentBuild;
    }
};

} // namespace DodiZavudiKit
