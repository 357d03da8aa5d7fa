/*
 * Keeps a board of tiles in step with a layout value. Tile specs, layout and edit mode all feed
 * rebuild, which picks the ids to show, reuses or creates their tiles and refills the grid layout.
 * User actions come back through callbacks given to each tile: they change a copy of the layout
 * and pass it to write, which starts the glide, rebuilds and signals the owner. Layouts set by the
 * owner skip the glide and the signal. The dragging and resizing ids are kept apart from the
 * layout and never reach the owner through that signal.
 */
#include "BramwickUI/Board/TileBoard.h"

#include "BramwickUI/Board/ColumnGuides.h"
#include "BramwickUI/Board/EditTile.h"
#include "BramwickUI/Board/LayoutAnimation.h"
#include "BramwickUI/Board/TileGridLayout.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Text/MessageTexts.h"
#include "BramwickUICore/Board/TileGridMath.h"

#include <QSet>
#include <QVBoxLayout>

namespace BramwickUI {

using BramwickUICore::TileGridMath;

// The grid's own widget: it reports its width to the board and keeps the guides under the tiles.
class TileBoardGrid : public QWidget {
public:
    explicit TileBoardGrid(TileBoard* board) : QWidget(board), m_board(board) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_board->m_guides->setGeometry(rect());
        m_board->gridWidthChanged(width());
    }

private:
    TileBoard* m_board;
};

TileBoard::TileBoard(QList<TileSpec> tiles, TileLayout layout, bool editing, qreal minWidth, qreal spacing,
                     TileLabels labels, bool allowsHide, bool allowsHeight, Content content, QWidget* parent)
    : QWidget(parent), m_layout(std::move(layout)), m_editing(editing), m_minWidth(minWidth), m_spacing(spacing),
      m_labels(std::move(labels)), m_allowsHide(allowsHide), m_allowsHeight(allowsHeight), m_content(std::move(content))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(wholePoints(spacing));
    m_emptyCard = new Card(false, QMargins(20, 18, 20, 20), this);
    m_emptyCard->contentLayout()->addWidget(new EmptyText(m_labels.allHidden, 13.5, m_emptyCard));
    column->addWidget(m_emptyCard);
    m_grid = new TileBoardGrid(this);
    m_guides = new ColumnGuides(m_grid);
    m_gridLayout = new TileGridLayout(minWidth, spacing, m_grid);
    column->addWidget(m_grid);
    // This comes last because it rebuilds at once, which uses the card, the grid, the guides and
    // the grid layout.
    setTiles(tiles);
}

void TileBoard::setTiles(const QList<TileSpec>& tiles)
{
    // Of several specs with one id the first wins.
    m_specs.clear();
    QSet<QString> seen;
    for (const TileSpec& tile : tiles)
        if (!seen.contains(tile.id)) {
            seen.insert(tile.id);
            m_specs.append(tile);
        }
    rebuild();
}

std::optional<TileSpec> TileBoard::spec(const QString& id) const
{
    for (const TileSpec& tile : m_specs)
        if (tile.id == id)
            return tile;
    return std::nullopt;
}

void TileBoard::setTileLayout(const TileLayout& layout)
{
    // An owner that hands back the value it got from tileLayoutEdited stops here, so the signal
    // cannot loop.
    if (layout == m_layout)
        return;
    m_layout = layout;
    rebuild();
}

void TileBoard::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    // A drag or resize does not outlive a change of mode. Both are cleared before rebuild, which
    // reads them to mark and raise tiles.
    m_dragging.reset();
    m_resizing.reset();
    rebuild();
}

// The width is 0 until the grid gets its first resize event; columnWidth depends on the same
// measured width.
int TileBoard::columns() const { return TileGridMath::columns(m_width, m_minWidth, m_spacing, maxColumns); }

qreal TileBoard::columnWidth() const { return TileGridMath::columnWidth(m_width, columns(), m_spacing); }

bool TileBoard::showsEmptyCard() const { return m_shown.isEmpty(); }

EditTile* TileBoard::tileFor(const QString& id)
{
    // Tiles are made on first use and kept by id, so the content function runs once per id and the
    // content survives hiding, reordering and changes of mode.
    if (EditTile* existing = m_tiles.value(id))
        return existing;
    // rebuild asks only for ids that have a spec; the fallback uses the id as its own title with a
    // span of 1.
    const TileSpec tileSpec = spec(id).value_or(TileSpec{id, id, 1});
    TileActions actions{
        [this, id] { toggle(id); },
        [this, id](int step) { move(id, step); },
        [this, id] { startDrag(id); },
        [this] { setDragging(std::nullopt); },
        [this, id](QSizeF start, QSizeF size) { return resize(id, start, size); },
        [this] { endResize(); },
        [this, id] { resetSize(id); },
    };
    TileDropDelegate drop{
        id,
        [this] { return m_dragging; },
        [this](std::optional<QString> dragged) { setDragging(dragged); },
        [this](const QString& dragged, const QString& onto) {
            TileLayout next = m_layout;
            next.move(dragged, onto);
            write(next, LayoutAnimation::edit);
        },
    };
    auto* tile = new EditTile(tileSpec, m_labels, m_allowsHide, m_allowsHeight, m_content ? m_content(id) : nullptr,
                              std::move(actions), std::move(drop), m_grid);
    m_tiles.insert(id, tile);
    return tile;
}

void TileBoard::rebuild()
{
    QStringList ids;
    // Ids that occur twice in the layout or have no spec are skipped here but stay in m_layout, so
    // their stored place returns once a spec for them is set.
    for (const QString& id : m_editing ? m_layout.order : m_layout.visible())
        if (!ids.contains(id) && spec(id))
            ids.append(id);
    m_shown = ids;
    // Each tile shown into a laid-out grid would lay the whole grid out once more: it is laid out once,
    // after the last.
    m_gridLayout->setEnabled(false);
    m_gridLayout->clearTiles();
    for (const QString& id : ids) {
        const TileSpec tileSpec = *spec(id);
        EditTile* tile = tileFor(id);
        tile->setSpec(tileSpec);
        tile->setEditing(m_editing);
        tile->setTileHidden(m_layout.isHidden(id));
        tile->setDragged(m_dragging == id);
        const std::optional<qint64> stored = m_layout.span(id);
        const std::optional<double> height = m_layout.height(id);
        tile->setClipped(!m_editing && height.has_value());
        // A stored span wins over the spec's, and the flag is set only when a non-zero spec span
        // is used. A stored 3 gives {3, false}, an unstored spec span of 2 gives {2, true}, and an
        // unstored 0 gives {0, false}.
        m_gridLayout->addTile(tile, {stored.value_or(tileSpec.span), !stored && tileSpec.span != 0, height});
        tile->show();
    }
    // Tiles that dropped out are hidden rather than deleted, ready for tileFor to return them
    // again.
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        if (!ids.contains(it.key()))
            it.value()->hide();
    // The tile being resized stays above its neighbours, which it can overlap while they glide.
    if (m_resizing)
        if (EditTile* tile = m_tiles.value(*m_resizing))
            tile->raise();
    m_emptyCard->setVisible(ids.isEmpty());
    m_guides->setVisible(m_editing);
    m_guides->lower();
    m_guides->setGrid(columns(), columnWidth(), m_spacing);
    // The layout is enabled before it is invalidated, since a disabled layout would not act on the
    // request for a new pass.
    m_gridLayout->setEnabled(true);
    m_gridLayout->invalidate();
    updateGeometry();
}

void TileBoard::gridWidthChanged(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_guides->setGrid(columns(), columnWidth(), m_spacing);
}

void TileBoard::write(const TileLayout& layout, std::chrono::milliseconds glide, bool heightsJump)
{
    // Returning before the glide is armed matters: an unchanged layout brings no rebuild, and a
    // pending glide would then attach itself to some later, unrelated placement.
    if (layout == m_layout)
        return;
    // The glide records the tiles' present geometry, so it has to be armed before rebuild takes
    // them out of the layout.
    m_gridLayout->glideNextPlacement(glide, heightsJump);
    m_layout = layout;
    rebuild();
    // The signal goes last, when layout and tiles already agree, so a slot may read the board or
    // set a layout on it.
    Q_EMIT tileLayoutEdited(m_layout);
}

void TileBoard::setDragging(std::optional<QString> id)
{
    if (id == m_dragging)
        return;
    const std::optional<QString> before = m_dragging;
    m_dragging = id;
    // Only the tiles whose state can differ are touched: going from A to B unmarks A and marks B,
    // and clearing the drag unmarks B alone.
    for (const std::optional<QString>& changed : {before, id})
        if (changed)
            if (EditTile* tile = m_tiles.value(*changed))
                tile->setDragged(m_dragging == *changed);
}

void TileBoard::toggle(const QString& id)
{
    TileLayout next = m_layout;
    next.toggle(id);
    write(next, LayoutAnimation::edit);
}

void TileBoard::move(const QString& id, int step)
{
    TileLayout next = m_layout;
    next.moveBy(id, step);
    write(next, LayoutAnimation::edit);
}

void TileBoard::startDrag(const QString& id) { setDragging(id); }

QString TileBoard::resize(const QString& id, QSizeF start, QSizeF size)
{
    m_resizing = id;
    if (EditTile* tile = m_tiles.value(id))
        tile->raise();
    const int total = columns();
    const qreal step = columnWidth();
    // The span at the start of the gesture goes into the second call together with the threshold,
    // so the result is judged from where the resize began and not from the last step.
    const int from = TileGridMath::span(start.width(), step, m_spacing, total);
    const int span = TileGridMath::span(size.width(), from, step, m_spacing, total, resizeThreshold);
    TileLayout next = m_layout;
    // The stored span is optional, and an unset one differs from any number, so the first resize
    // of such a tile stores a span even when the count of columns stays the same.
    const bool spanChanges = next.span(id) != span;
    if (spanChanges)
        next.setSpan(id, span);
    if (m_allowsHeight)
        next.setHeight(id, size.height());
    // Only the span glides; the height follows the pointer at once.
    write(next, spanChanges ? LayoutAnimation::spanChange : std::chrono::milliseconds(0), m_allowsHeight);
    return m_labels.columns ? m_labels.columns(span, total) : QString();
}

void TileBoard::endResize() { m_resizing.reset(); }

void TileBoard::resetSize(const QString& id)
{
    TileLayout next = m_layout;
    next.resetSize(id);
    write(next, LayoutAnimation::edit);
}

} // namespace BramwickUI
