#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

namespace DodiZavudiKit {

// A closed range of positions, lower ≤ upper.
struct ChartIndexRange {
    qint64 lower = 0;
    qint64 upper = 0;
    bool operator==(const ChartIndexRange&) const = default;
};

// The arrow-key cursor of a series chart; the cursor shows only while its tooltip does.
struct ChartKeyboardCursor {
    enum class Key { left, right, enter };

    std::optional<qint64> index;
    bool tooltipShown = false;

    std::optional<qint64> shownIndex(const QList<qint64>& valid, const std::optional<ChartIndexRange>& range) const;
    void press(Key key, const QList<qint64>& valid, const std::optional<ChartIndexRange>& range);
    void focus(const QList<qint64>& valid, const std::optional<ChartIndexRange>& range);
    void pointerTookOver() { tooltipShown = false; }
    void blur() { pointerTookOver(); }

    bool operator==(const ChartKeyboardCursor&) const = default;
};

// The stateless rules around the cursor.
struct ChartKeyboardAccess {
    static QList<qint64> validIndices(qint64 pointCount);
    // The pointer wins.
    static std::optional<qint64> activeIndex(std::optional<qint64> hover, std::optional<qint64> keyboard)
    {
        return hover ? hover : keyboard;
    }
    static bool arrowsSwitchTab(bool chartFocused) { return !chartFocused; }
    static QString accessibilityValue(const std::optional<ChartPoint>& point);
    // The first present value's height as a fraction from the top, not clamped.
    static std::optional<double> anchorFraction(const QList<std::optional<double>>& values, ChartDomain yDomain);
};

} // namespace DodiZavudiKit
