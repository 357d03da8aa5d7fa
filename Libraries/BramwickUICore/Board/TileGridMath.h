#pragma once

#include <QList>
#include <QString>

namespace BramwickUICore {

// The arithmetic of the tile board: columns from a width, widths from spans and back, the resize
// hysteresis, the height grid and the packing of tiles into rows. Every function is total: negative,
// infinite and NaN inputs map to a defined result.
struct TileGridMath {
    static constexpr double heightStep = 20;
    static constexpr double minHeight = 100;

    struct Item {
        QString id;
        // Columns asked for; 0 is the whole row.
        qint64 span = 1;
        // May be widened into spare columns of its row.
        bool autoWiden = true;
        bool operator==(const Item&) const = default;
    };

    static int columns(double width, double minWidth, double spacing, int maxColumns);
    static double columnWidth(double width, int columns, double spacing);
    static double width(qint64 span, double columnWidth, double spacing);
    static int span(double width, double columnWidth, double spacing, int columns);
    // The span for a width, moving away from `from` only once the width is `threshold` of a column
    // step past the next whole number.
    static int span(double width, int from, double columnWidth, double spacing, int columns, double threshold);
    static QList<QList<Item>> pack(const QList<Item>& items, int columns);
    static double snapHeight(double height);
};

} // namespace BramwickUICore
