#pragma once

#include "BramwickUI/Board/OfferedTile.h"
#include "BramwickUICore/Board/TileLayout.h"

#include <QHash>
#include <QSizeF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace BramwickUI {

class Card;
class ColumnGuides;
class EditTile;
class TileGridLayout;
using BramwickUICore::TileLayout;

// The kit's editable board of tiles. In normal mode it shows the visible tiles as the owner draws
// them; in edit mode every tile of the layout in its edit chrome over dashed column guides, to be
// moved, hidden, widened and heightened. The layout is a binding: the owner sets it, and the board
// signals each change the user makes, once, with the whole new value.
class TileBoard : public QWidget {
    Q_OBJECT

public:
    using Content = std::function<QWidget*(const QString& id)>;
    static constexpr double resizeThreshold = 0.3;
    static constexpr int maxColumns = 6;

    TileBoard(QList<TileSpec> tiles, TileLayout layout, bool editing, qreal minWidth, qreal spacing, TileLabels labels,
              bool allowsHide, bool allowsHeight, Content content, QWidget* parent = nullptr);

    const TileLayout& tileLayout() const { return m_layout; }
    void setTileLayout(const TileLayout& layout);
    void setTiles(const QList<TileSpec>& tiles);
    bool editing() const { return m_editing; }
    void setEditing(bool editing);

    std::optional<QString> dragging() const { return m_dragging; }
    std::optional<QString> resizing() const { return m_resizing; }
    qreal measuredWidth() const { return m_width; }
    int columns() const;
    qreal columnWidth() const;
    // The ids on show, in order.
    QStringList shownIds() const { return m_shown; }
    EditTile* tile(const QString& id) const { return m_tiles.value(id); }
    bool showsEmptyCard() const;

    // The tile actions, each for one id.
    void toggle(const QString& id);
    void move(const QString& id, int step);
    void startDrag(const QString& id);
    QString resize(const QString& id, QSizeF start, QSizeF size);
    void endResize();
    void resetSize(const QString& id);

Q_SIGNALS:
    void tileLayoutEdited(const BramwickUICore::TileLayout& layout);

private:
    friend class TileBoardGrid;
    std::optional<TileSpec> spec(const QString& id) const;
    EditTile* tileFor(const QString& id);
    void write(const TileLayout& layout, std::chrono::milliseconds glide, bool heightsJump = false);
    void rebuild();
    void gridWidthChanged(qreal width);
    void setDragging(std::optional<QString> id);

    QList<TileSpec> m_specs;
    TileLayout m_layout;
    bool m_editing;
    qreal m_minWidth;
    qreal m_spacing;
    TileLabels m_labels;
    bool m_allowsHide;
    bool m_allowsHeight;
    Content m_content;

    std::optional<QString> m_dragging;
    std::optional<QString> m_resizing;
    qreal m_width = 0;
    QStringList m_shown;
    QHash<QString, EditTile*> m_tiles;
    Card* m_emptyCard;
    QWidget* m_grid;
    TileGridLayout* m_gridLayout;
    ColumnGuides* m_guides;
};

} // namespace BramwickUI
