/*
 * Wraps a content widget in editing controls and turns their signals into calls on the TileActions
 * and TileDropDelegate it was given. The setters store a flag and call updateLook, which derives
 * visibility, margins, opacity and mask from all flags together. A resize runs from resizeStep to
 * resizeEnded, with m_resizeStart holding the size at its start and m_preview the size asked for.
 * Moving a tile uses Qt drag and drop: startDrag runs on the dragged tile, the drag and drop
 * events on the tile under the pointer.
 */
#include "BramwickUI/Board/EditTile.h"

#include "BramwickUI/Board/DashedPen.h"
#include "BramwickUI/Board/EditTileParts.h"
#include "BramwickUI/Charts/FlattenedPath.h"
#include "BramwickUI/Controls/Pill.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QCache>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {

constexpr int padding = 8;
constexpr qreal borderWidth = 1.2;

// An opacity below 1 as a graphics effect; at 1 the widget draws without one.
void setOpacity(QWidget* widget, qreal opacity)
{
    // Removing the effect deletes it, as the widget owns it, so no pointer to it may be kept. The
    // cast leaves an effect of another kind in place here, while an opacity below 1 replaces it.
    if (opacity >= 1) {
        if (qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
            widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Dashing a curved outline is costly, and tiles come in a few sizes: each border is drawn once per size,
// colour and pixel ratio, and shared by every tile of that look.
QImage dashedBorder(QSize size, const QColor& color, qreal ratio)
{
    // Sized in kilobytes: a resize drag passes through many sizes, each one a tile-sized picture.
    static QCache<QString, QImage> drawn(24 * 1024);
    // Whatever changes the drawing must be part of this key, or a tile would get a border made for
    // another look.
    const QString key =
        QStringLiteral("%1x%2|%3@%4").arg(size.width()).arg(size.height()).arg(color.name(QColor::HexArgb)).arg(ratio);
    if (const QImage* known = drawn.object(key))
        return *known;
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter border(&image);
    border.setRenderHint(QPainter::Antialiasing);
    border.setPen(dashedPen(color, borderWidth, {6, 4}));
    // Half the pen width, 0.6, keeps the whole stroke inside the picture; the corner radius
    // shrinks by the same amount so the curve stays parallel to the tile's edge.
    const qreal inset = borderWidth / 2;
    const QPainterPath outline = Painting::continuousRoundedRect(
        QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset), BW::tileRadius() - inset);
    border.drawPath(flattened(outline, border.deviceTransform()));
    border.end();
    // A 400 by 300 tile at ratio 2 takes 800 × 600 × 4 bytes and costs 1875, so about thirteen
    // fit. The floor of 1 keeps tiny pictures from counting as free. The cache deletes a picture
    // that costs more than its limit at once, which is why the local copy is returned and not the
    // inserted one.
    drawn.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

} // namespace

EditTile::EditTile(const TileSpec& spec, const TileLabels& labels, bool allowsHide, bool allowsHeight, QWidget* content,
                   TileActions actions, TileDropDelegate drop, QWidget* parent)
    : QWidget(parent), m_spec(spec), m_allowsHeight(allowsHeight), m_actions(std::move(actions)),
      m_drop(std::move(drop)), m_content(content)
{
    m_header = new QWidget(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_grip = new TileGrip(labels.drag, m_header);
    m_grip->setTitle(spec.title);
    m_title = new CSSText(spec.title, {12.5, QFont::DemiBold, 1.5, 0}, ColorSource(BW::bone()), m_header);
    m_title->setMaxLines(1);
    m_pill = new Pill(labels.hidden, PillTone::plain, m_header);
    row->addWidget(m_grip);
    row->addWidget(m_title, 1);
    row->addWidget(m_pill);
    row->addStretch(0);
    // Without allowsHide there is no eye button and m_eye stays null, so updateLook tests it
    // before use.
    if (allowsHide) {
        m_eye = new TileEyeButton(labels.hide, labels.show, m_header);
        row->addWidget(m_eye);
        connect(m_eye, &ClickableControl::clicked, this, [this] { m_actions.toggle(); });
    }

    m_column = new QVBoxLayout(this);
    m_column->addWidget(m_header);
    if (content)
        m_column->addWidget(content, 1);

    // The preview and the handle stay out of the layout: the preview sizes itself in present, and
    // resizeEvent keeps the handle in the corner.
    m_previewView = new TileResizePreview(this);
    m_handle = new TileResizeHandle(labels.resize, this);
    m_handle->setAllowsHeight(allowsHeight);

    connect(m_grip, &TileGrip::moveRequested, this, [this](int step) { m_actions.move(step); });
    connect(m_grip, &TileGrip::dragStarted, this, &EditTile::startDrag);
    connect(m_handle, &TileResizeHandle::dragged, this, &EditTile::resizeStep);
    connect(m_handle, &TileResizeHandle::dragEnded, this, &EditTile::resizeEnded);
    connect(m_handle, &TileResizeHandle::resetRequested, this, [this] { m_actions.resetSize(); });
    updateLook();
}

void EditTile::setSpec(const TileSpec& spec)
{
    m_spec = spec;
    m_grip->setTitle(spec.title);
    m_title->setText(spec.title);
}

void EditTile::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    // Leaving edit mode in the middle of a resize forgets it, so that updateLook hides the preview
    // and the next resize starts from the tile's size at that time.
    if (!editing) {
        m_resizeStart.reset();
        m_preview.reset();
    }
    updateLook();
}

void EditTile::setTileHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    updateLook();
}

void EditTile::setDragged(bool dragged)
{
    if (dragged == m_dragged)
        return;
    m_dragged = dragged;
    updateLook();
}

void EditTile::setClipped(bool clipped)
{
    if (clipped == m_clipped)
        return;
    m_clipped = clipped;
    updateLook();
}

// Sets the whole look from the flags and not just what changed, so the setters may be called in
// any order. It must run again after a change to any flag it reads.
void EditTile::updateLook()
{
    const int margin = m_editing ? padding : 0;
    m_column->setContentsMargins(margin, margin, margin, margin);
    m_column->setSpacing(m_editing ? 8 : 0);
    m_header->setVisible(m_editing);
    m_handle->setVisible(m_editing);
    m_previewView->setVisible(m_editing && m_preview.has_value());
    m_pill->setVisible(m_hidden);
    m_title->setColor(ColorSource(m_hidden ? BW::dim() : BW::bone()));
    if (m_eye)
        m_eye->setTileHidden(m_hidden);
    setAcceptDrops(m_editing);
    // The content may be null from the start, or become null when it is deleted elsewhere, since
    // m_content is a QPointer.
    if (m_content) {
        // The content is shown, not used, while editing.
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents, m_editing);
        setOpacity(m_content, m_editing && m_hidden ? 0.42 : 1);
    }
    // This effect covers the tile with its children, so a hidden tile that is being dragged shows
    // its content at 0.42 × 0.3, about 0.13.
    setOpacity(this, m_editing && m_dragged ? 0.3 : 1);
    // The mask is built from the current size, which is why resizeEvent calls updateLook again for
    // a clipped tile.
    if (!m_editing && m_clipped)
        setMask(QRegion(Painting::continuousRoundedRect(QRectF(rect()), BW::tileRadius()).toFillPolygon().toPolygon()));
    else
        clearMask();
    update();
}

void EditTile::paintEvent(QPaintEvent*)
{
    if (!m_editing)
        return;
    QPainter painter(this);
    // A set m_resizeStart means a resize is running, and the border then takes the accent colour.
    const QColor color =
        m_resizeStart ? resolved(Environment::of(this).bramwickTheme().accent, this) : resolved(BW::line(), this);
    painter.drawImage(QPointF(0, 0), dashedBorder(size(), color, painter.device()->devicePixelRatioF()));
}

void EditTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int offset = TileResizeHandle::side + TileResizeHandle::padding;
    m_handle->move(width() - offset, height() - offset);
    m_handle->raise();
    if (!m_editing && m_clipped)
        updateLook();
}

void EditTile::resizeStep(QPointF translation)
{
    // The first step stores the tile's size and later steps reuse it. The translation counts from
    // the press, so adding it to a size that has already changed would count the travel twice.
    // From 300 by 200, a travel of (40, -10) asks for 340 by 190, or 340 by 200 where the height
    // is fixed.
    const QSizeF start = m_resizeStart.value_or(QSizeF(size()));
    m_resizeStart = start;
    const QSizeF asked(start.width() + translation.x(),
                       m_allowsHeight ? start.height() + translation.y() : start.height());
    m_preview = asked;
    update();
    m_previewLabel = m_actions.resize(start, asked);
    m_previewView->present(asked, m_previewLabel);
}

void EditTile::resizeEnded()
{
    // The state is cleared before endResize runs, so the callback already finds resizeRunning
    // false and no preview.
    m_resizeStart.reset();
    m_preview.reset();
    m_previewView->hide();
    update();
    m_actions.endResize();
}

void EditTile::startDrag()
{
    m_actions.startDrag();
    auto* mime = new QMimeData;
    mime->setText(m_spec.id);
    // exec runs its own event loop until the drop, and the tile may be deleted in that time. The
    // guard keeps dragFinished from being called through a dead object.
    QPointer<EditTile> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab().scaledToWidth(qMin(width(), 240), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
    if (self)
        m_actions.dragFinished();
}

void EditTile::dragEnterEvent(QDragEnterEvent* event)
{
    // Unless the enter event is accepted, Qt sends this tile no move or drop events for the drag.
    if (!TileDropDelegate::accepts(event->mimeData()))
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
    m_drop.dropEntered();
}

void EditTile::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TileDropDelegate::accepts(event->mimeData()))
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void EditTile::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The dropped id is not read here; finishing the move is left to the delegate.
    m_drop.performDrop();
}

} // namespace BramwickUI
