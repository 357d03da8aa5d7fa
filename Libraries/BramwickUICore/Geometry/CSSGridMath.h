#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace BramwickUICore {

struct CSSGridOptions {
    std::optional<int> columns;
    qreal minWidth = 0;
    qreal spacing = 0;
    std::optional<qreal> rowSpacing;
    bool stretch = false;

    qreal rowGap() const { return rowSpacing.value_or(spacing); }
    bool operator==(const CSSGridOptions&) const = default;
};

// Geometry of the kit's wrapping grid: children flow left to right into rows of equal columns, each
// row as tall as its tallest child.
struct CSSGridMath {
    // A child's height when proposed a width.
    using HeightForWidth = std::function<qreal(qsizetype index, qreal width)>;

    struct Rows {
        int columns = 1;
        qreal columnWidth = 0;
        QList<qreal> heights;
        bool operator==(const Rows&) const = default;
    };

    // The width a grid with an open proposal lays out in.
    static constexpr qreal openWidth = 800;

    static Rows rows(const CSSGridOptions& options, qsizetype count, qreal width, const HeightForWidth& heightOf);
    static QSizeF size(const CSSGridOptions& options, qsizetype count, std::optional<qreal> proposedWidth,
                       const HeightForWidth& heightOf);
    // One cell per child at its top-left corner: the column width, and the row's height when
    // stretching, else the child's own.
    static QList<QRectF> place(const CSSGridOptions& options, qsizetype count, const QRectF& bounds,
                               const HeightForWidth& heightOf);
};

} // namespace BramwickUICore
