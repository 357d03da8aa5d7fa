/*
 * Places tiles in rows and can animate them from one arrangement to the next. Row building is left
 * to TileGridRows, which calls back for the heights of tiles; placements turns the rows into
 * rectangles. setGeometry stores those as targets, and apply moves the widgets towards them, at
 * once or step by step. For a glide, glideNextPlacement must be called while the widgets still
 * stand at their old places. m_cells runs parallel to m_items, so both have to change together.
 */
#include "BramwickUI/Board/TileGridLayout.h"

#include "BramwickUI/Board/LayoutAnimation.h"

#include <QWidget>

#include <cmath>

namespace BramwickUI {

using BramwickUICore::TileGridRows;

namespace {

QRect lerp(const QRect& from, const QRect& to, qreal t)
{
    // From 10 to 110 at t = 0.25 this gives 10 + 100 * 0.25 = 35.
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QRect(QPoint(mix(from.left(), to.left()), mix(from.top(), to.top())),
                 QSize(mix(from.width(), to.width()), mix(from.height(), to.height())));
}

} // namespace

TileGridLayout::TileGridLayout(qreal minWidth, qreal spacing, QWidget* parent)
    : ItemListLayout(parent), m_minWidth(minWidth), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

void TileGridLayout::addTile(QWidget* widget, const TileGridCell& cell)
{
    addChildWidget(widget);
    m_items.append(new QWidgetItem(widget));
    m_cells.append(cell);
    invalidate();
}

void TileGridLayout::clearTiles()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TileGridLayout::addItem(QLayoutItem* item)
{
    ItemListLayout::addItem(item);
    // An item added without tile data still needs a cell, or later indexes would point to the
    // wrong tile.
    m_cells.append(TileGridCell{});
}

QLayoutItem* TileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_cells.removeAt(index);
    return ItemListLayout::takeAt(index);
}

double TileGridLayout::measuredHeight(qsizetype index, double width) const
{
    QLayoutItem* item = m_items[index];
    // The rounded-down width is both measured and used as the key, so 199.2 and 199.8 share the
    // entry for 199.
    const int w = int(std::floor(width));
    const std::pair<const QWidget*, int> key(item->widget(), w);
    if (key.first)
        if (const auto known = m_measured.constFind(key); known != m_measured.cend())
            return *known;
    const double height = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
    if (key.first)
        m_measured.insert(key, height);
    return height;
}

void TileGridLayout::invalidate()
{
    m_measured.clear();
    ItemListLayout::invalidate();
}

QList<TileGridRow> TileGridLayout::rows(qreal width) const
{
    return TileGridRows::rows(m_cells, width, m_minWidth, m_spacing,
                              [this](qsizetype index, double w) { return measuredHeight(index, w); });
}

QList<QRect> TileGridLayout::placements(const QRect& bounds) const
{
    QList<QRect> rects(m_items.size());
    double y = bounds.top();
    for (const TileGridRow& row : rows(bounds.width())) {
        for (const auto& placement : row.placements) {
            // A tile with a fixed height keeps it, while the others take the full height of the
            // row.
            const double height = placement.fixedHeight.value_or(row.height);
            rects[placement.index] = QRectF(bounds.left() + placement.x, y, placement.width, height).toRect();
        }
        // y stays fractional and is rounded only for each rectangle, so rounding errors do not add
        // up down the grid.
        y += row.height + m_spacing;
    }
    return rects;
}

QSize TileGridLayout::sizeHint() const
{
    const int width = int(TileGridRows::openWidth);
    return QSize(width, heightForWidth(width));
}

QSize TileGridLayout::minimumSize() const { return QSize(0, 0); }

int TileGridLayout::heightForWidth(int width) const
{
    return int(std::ceil(TileGridRows::height(rows(width), m_spacing)));
}

void TileGridLayout::glideNextPlacement(std::chrono::milliseconds duration, bool heightsJump)
{
    if (LayoutAnimation::instant())
        return;
    m_glideFrom.clear();
    for (QLayoutItem* item : m_items)
        if (QWidget* widget = item->widget())
            m_glideFrom.insert(widget, widget->geometry());
    m_glidePending = true;
    m_glideDuration = duration;
    m_heightsJump = heightsJump;
}

void TileGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    m_targets = placements(rect);
    if (m_glidePending) {
        // The flag is cleared first so that one call to glideNextPlacement starts one glide.
        m_glidePending = false;
        m_glide = LayoutAnimation::run(m_glideDuration, [this](qreal t) { apply(t); });
        if (m_glide->isRunning())
            apply(0);
        return;
    }
    // While a glide runs, a new geometry only replaces the targets, and the next step of the
    // animation heads for them.
    if (!m_glide || !m_glide->isRunning())
        apply(1);
}

void TileGridLayout::apply(qreal progress)
{
    for (qsizetype i = 0; i < m_items.size() && i < m_targets.size(); ++i) {
        QLayoutItem* item = m_items[i];
        QWidget* widget = item->widget();
        // A widget without a recorded start gets its target as the start, so it does not move.
        const QRect from = widget ? m_glideFrom.value(widget, m_targets[i]) : m_targets[i];
        // A tile that appears (never laid out before) starts where it ends.
        const QRect start = from.isValid() && widget && widget->isVisible() ? from : m_targets[i];
        QRect placed = progress >= 1 ? m_targets[i] : lerp(start, m_targets[i], progress);
        if (m_heightsJump)
            placed.setHeight(m_targets[i].height());
        item->setGeometry(placed);
    }
    // The recorded starts are dropped only on arrival, because each step interpolates from them
    // anew.
    if (progress >= 1)
        m_glideFrom.clear();
}

} // namespace BramwickUI
