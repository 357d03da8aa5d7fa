#pragma once

#include <QList>

#include <optional>

namespace BramwickUICore {

// Where a table's columns stand: a fixed column at its width, the flexible ones sharing what the fixed
// columns, the 12-point gaps and the 6-point side insets leave over. Header and rows use the same frames.
struct ColumnFrames {
    static constexpr double gap = 12;
    static constexpr double inset = 6;

    struct Frame {
        double x = 0;
        double width = 0;
        bool operator==(const Frame&) const = default;
    };

    static QList<Frame> frames(double totalWidth, const QList<std::optional<double>>& widths);
};

} // namespace BramwickUICore
