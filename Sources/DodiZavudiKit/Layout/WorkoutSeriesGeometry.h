#pragma once

#include <QList>

#include <optional>
#include <utility>

namespace DodiZavudiKit {

// The workout series chart's x labels, pointer lookup, shaded band and runs of connected values.
struct WorkoutSeriesGeometry {
    struct Tick {
        qint64 index = 0;
        double coord = 0;
        bool operator==(const Tick&) const = default;
    };

    // Keeps labels from the right: the last is shifted in when it sticks out, any other label that
    // would overlap its right neighbour (closer than `gap`) or stick out on the left is dropped.
    static QList<Tick> thinTicks(const QList<double>& coords, const QList<double>& widths, double gap, double start,
                                 double end);
    static std::optional<qint64> nearestIndex(double ratio, const QList<double>& xs);
    static std::optional<std::pair<double, double>> shadeRange(std::optional<double> from);
    static QList<QList<qint64>> segments(const QList<std::optional<double>>& values, bool connectNulls);
};

// The columns of a workout head.
struct WorkoutHeadLayout {
    static constexpr double wideMinWidth = 560;
    static constexpr double badgesBesideMinWidth = 700;

    struct Columns {
        qint64 hero = 0;
        qint64 minor = 0;
        bool badgesBelow = false;
        bool operator==(const Columns&) const = default;
    };

    static Columns columns(double width)
    {
        const bool wide = width >= wideMinWidth;
        return {wide ? 4 : 2, wide ? 6 : 3, width < badgesBesideMinWidth};
    }
};

// When the focus view's workouts panel goes single-column.
struct WorkoutExploreLayout {
    static constexpr double singleColumnMaxWidth = 820;
    static bool singleColumn(double windowWidth) { return windowWidth <= singleColumnMaxWidth; }
};

} // namespace DodiZavudiKit
