#pragma once

#include <QList>

#include <functional>
#include <optional>

namespace BramwickUICore {

// What one tile tells the grid: the columns it asks for (0 is a whole row), whether it may take spare
// columns, and a fixed height if it has one.
struct TileGridCell {
    qint64 span = 1;
    bool autoWiden = true;
    std::optional<double> fixedHeight;
    bool operator==(const TileGridCell&) const = default;
};

struct TilePlacement {
    qsizetype index = 0;
    double x = 0;
    double width = 0;
    std::optional<double> fixedHeight;
    bool operator==(const TilePlacement&) const = default;
};

struct TileGridRow {
    QList<TilePlacement> placements;
    double height = 0;
    bool operator==(const TileGridRow&) const = default;
};

// The tile grid's rows: tiles packed into equal columns at most six to a row, each row as tall as its
// tallest tile (a fixed height, else the height the tile needs at its width).
struct TileGridRows {
    static constexpr int maxColumns = 6;
    // The width a grid with an open proposal lays out in.
    static constexpr double openWidth = 1000;
    using HeightForWidth = std::function<double(qsizetype index, double width)>;

    static QList<TileGridRow> rows(const QList<TileGridCell>& cells, double width, double minWidth, double spacing,
                                   const HeightForWidth& heightOf);
    static double height(const QList<TileGridRow>& rows, double spacing);
};

} // namespace BramwickUICore
