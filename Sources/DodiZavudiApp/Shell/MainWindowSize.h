#pragma once

#include <QSize>

#include <optional>

namespace DodiZavudiApp {

// The "main" window's first size: the screen's free area less a margin, between 720 × 520 and 1200 × 680.
struct MainWindowSize {
    static QSize defaultSize(std::optional<QSize> visibleScreen)
    {
        if (!visibleScreen)
            return {1200, 680};
        return {std::max(std::min(visibleScreen->width() - 40, 1200), 720),
                std::max(std::min(visibleScreen->height() - 40, 680), 520)};
    }
};

} // namespace DodiZavudiApp
