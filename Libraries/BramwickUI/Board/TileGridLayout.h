#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUICore/Board/TileGridRows.h"

#include "BramwickUI/Layout/ItemListLayout.h"
#include <QHash>
#include <QRect>

#include <chrono>
#include <memory>

namespace BramwickUI {

using BramwickUICore::TileGridCell;
using BramwickUICore::TileGridRow;

// Tiles in rows of equal columns, at most six, each column at least minWidth wide. Every widget tells
// the layout its span, whether it may widen and a fixed height; tiles without one are measured at
// their width. A layout edit can glide the tiles from where they stood to their new places.
class TileGridLayout : public ItemListLayout {
    Q_OBJECT

public:
    TileGridLayout(qreal minWidth, qreal spacing, QWidget* parent = nullptr);

    qreal minWidth() const { return m_minWidth; }
    qreal tileSpacing() const { return m_spacing; }

    void addTile(QWidget* widget, const TileGridCell& cell);
    // Takes every tile out of the layout without deleting the widgets.
    void clearTiles();
    TileGridCell cell(int index) const { return m_cells.value(index); }

    QList<TileGridRow> rows(qreal width) const;
    // The rectangles of the tiles, by index, for bounds.
    QList<QRect> placements(const QRect& bounds) const;

    // The next placement moves the tiles from their present geometry over the duration; with
    // heightsJump the tiles take their new heights at once and only their places and widths glide.
    void glideNextPlacement(std::chrono::milliseconds duration, bool heightsJump = false);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    double measuredHeight(qsizetype index, double width) const;
    void apply(qreal progress);

    qreal m_minWidth;
    qreal m_spacing;
    QList<TileGridCell> m_cells;
    // Measured heights by tile and width. One layout pass asks for the rows several times at a few
    // widths; like Qt's box layouts, the answers hold until the layout is invalidated.
    mutable QHash<std::pair<const QWidget*, int>, double> m_measured;
    QHash<QWidget*, QRect> m_glideFrom;
    QList<QRect> m_targets;
    bool m_glidePending = false;
    std::chrono::milliseconds m_glideDuration{0};
    bool m_heightsJump = false;
    std::unique_ptr<Animation> m_glide;
};

} // namespace BramwickUI
