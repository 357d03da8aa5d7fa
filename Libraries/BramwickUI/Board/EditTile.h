#pragma once

#include "BramwickUI/Board/OfferedTile.h"
#include "BramwickUI/Board/TileDropDelegate.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVBoxLayout;

namespace BramwickUI {

class CSSText;
class Pill;
class TileEyeButton;
class TileGrip;
class TileResizeHandle;
class TileResizePreview;

// What an edit tile asks of its board, each bound to the tile's id.
struct TileActions {
    std::function<void()> toggle;
    std::function<void(int step)> move;
    std::function<void()> startDrag;
    std::function<void()> dragFinished;
    std::function<QString(QSizeF start, QSizeF size)> resize;
    std::function<void()> endResize;
    std::function<void()> resetSize;
};

// One tile of the board, made once per id and kept, so the owner's content keeps its hover and focus
// across moves. In normal mode it is the owner's content alone; in edit mode it wraps the content in a
// header with grip, title, hidden pill and hide button, a dashed border and a corner resize handle.
class EditTile : public QWidget {
    Q_OBJECT

public:
    EditTile(const TileSpec& spec, const TileLabels& labels, bool allowsHide, bool allowsHeight, QWidget* content,
             TileActions actions, TileDropDelegate drop, QWidget* parent = nullptr);

    void setSpec(const TileSpec& spec);
    void setEditing(bool editing);
    void setTileHidden(bool hidden);
    void setDragged(bool dragged);
    // In normal mode a stored height clips the content to the tile's rounded shape.
    void setClipped(bool clipped);

    bool editing() const { return m_editing; }
    bool tileHidden() const { return m_hidden; }
    bool dragged() const { return m_dragged; }
    bool resizeRunning() const { return m_resizeStart.has_value(); }
    std::optional<QSizeF> preview() const { return m_preview; }
    QString previewLabel() const { return m_previewLabel; }
    const TileSpec& spec() const { return m_spec; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void resizeStep(QPointF translation);
    void resizeEnded();
    void startDrag();
    void updateLook();

    TileSpec m_spec;
    bool m_allowsHeight;
    TileActions m_actions;
    TileDropDelegate m_drop;
    QPointer<QWidget> m_content;
    QVBoxLayout* m_column;
    QWidget* m_header;
    TileGrip* m_grip;
    CSSText* m_title;
    Pill* m_pill;
    TileEyeButton* m_eye = nullptr;
    TileResizeHandle* m_handle;
    TileResizePreview* m_previewView;
    QGraphicsOpacityEffect* m_contentOpacity;
    QGraphicsOpacityEffect* m_tileOpacity;
    bool m_editing = false;
    bool m_hidden = false;
    bool m_dragged = false;
    bool m_clipped = false;
    std::optional<QSizeF> m_resizeStart;
    std::optional<QSizeF> m_preview;
    QString m_previewLabel;
};

} // namespace BramwickUI
