/*
 * Paints the controls of a tile being edited and turns input on them into signals or, for the
 * preview, shows the size it is handed. The grip, eye button and resize handle resolve their
 * colours first, join them into a look string and draw through paintCached, which copies a stored
 * picture when look, size and pixel ratio match. The preview draws directly, because its size and
 * label change during a drag. State changes end in update(), so the next paint picks the matching
 * look.
 */
#include "BramwickUI/Board/EditTileParts.h"

#include "BramwickUI/Board/DashedPen.h"
#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/SymbolImages.h"

#include <QApplication>
#include <QCache>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {

constexpr qreal chromeRadius = 7;

QColor accentOf(const QWidget* widget) { return resolved(Environment::of(widget).bramwickTheme().accent, widget); }

// The grip and the eye button stand on the same small plate.
QColor plateColor(const QWidget* widget) { return resolved(BW::hoverFill().opacity(2), widget); }

void paintPlate(QPainter& painter, const QRectF& box, const QColor& color)
{
    Painting::fill(painter, Shape::rounded(chromeRadius), box, color);
}

// Every tile shows the same few controls: each look is drawn once per size and pixel ratio and then
// copied, since drawing their symbols anew for every tile on every frame slows a drag. The look names
// everything the drawing depends on.
void paintCached(QPainter& painter, const QWidget* widget, const QString& look,
                 const std::function<void(QPainter&)>& draw)
{
    // Entries are inserted at the default cost of 1, so the limit is 64 pictures, whatever their
    // size.
    static QCache<QString, QImage> drawn(64);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("%1|%2x%3@%4").arg(look).arg(widget->width()).arg(widget->height()).arg(ratio);
    QImage* image = drawn.object(key);
    if (!image) {
        // The picture is allocated in device pixels and then given the ratio, so draw can work in
        // the widget's own coordinates and the result stays sharp on dense screens.
        image = new QImage((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::transparent);
        QPainter cached(image);
        cached.setRenderHint(QPainter::Antialiasing);
        draw(cached);
        cached.end();
        // The cache owns the picture from here on. At cost 1 it always fits, so the pointer is
        // still valid for the drawImage below.
        drawn.insert(key, image);
    }
    painter.drawImage(QPointF(0, 0), *image);
}

// Includes the alpha, so two colours that differ only in opacity get separate cache entries.
QString colorKey(const QColor& color) { return color.name(QColor::HexArgb); }

} // namespace

TileGrip::TileGrip(const QString& label, QWidget* parent) : QWidget(parent)
{
    // Focus by Tab as well as by click is what lets keyPressEvent move the tile without a mouse.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
    setFixedSize(frame);
}

void TileGrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool focused = hasFocus();
    const QColor plate = plateColor(this);
    const QColor accent = accentOf(this);
    const QColor dots = focused ? accent : resolved(BW::mist(), this);
    const QRectF box(rect());
    // The accent joins the key only with focus, since an unfocused grip draws nothing in it and
    // can share one picture across accents.
    const QString look =
        QStringLiteral("grip|%1|%2|%3").arg(colorKey(plate), colorKey(dots), focused ? colorKey(accent) : QString());
    paintCached(painter, this, look, [&](QPainter& p) {
        paintPlate(p, box, plate);
        // Two columns of three dots, the size of a 14-point bold braille cell.
        const qreal dot = 2.6;
        const qreal gapX = 4.2;
        const qreal gapY = 4.4;
        const QPointF centre = box.center();
        p.setPen(Qt::NoPen);
        p.setBrush(dots);
        // Columns sit 2.1 either side of the centre and rows at -4.4, 0 and 4.4, so with the dot
        // size added the pattern covers 6.8 by 11.4.
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 3; ++row)
                p.drawEllipse(QPointF(centre.x() + (column - 0.5) * gapX, centre.y() + (row - 1) * gapY), dot / 2,
                              dot / 2);
        if (focused)
            Painting::strokeInside(p, Shape::rounded(chromeRadius), box, 1, accent);
    });
}

// Left counts as up and right as down, one step for each key event. Other keys go to the base
// class, which passes them on to the parent.
void TileGrip::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        Q_EMIT moveRequested(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        Q_EMIT moveRequested(1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TileGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position();
    setFocus(Qt::MouseFocusReason);
}

void TileGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Short travel is ignored so that a slightly shaky click only gives focus. The distance is the
    // application's own drag setting.
    if ((event->position() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the signal, because the connected slot may run a whole drag before it returns
    // and the release may never reach this widget. A leftover press would let a later move start a
    // second drag.
    m_pressAt.reset();
    Q_EMIT dragStarted();
}

void TileGrip::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The dots and the rim depend on focus, so both focus handlers repaint.
    update();
}

void TileGrip::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

TileEyeButton::TileEyeButton(const QString& hideLabel, const QString& showLabel, QWidget* parent)
    : ClickableControl(parent), m_hideLabel(hideLabel), m_showLabel(showLabel)
{
    setPointingHand(true);
    setFocusRingShown(false);
    setFixedSize(TileGrip::frame);
    // Called for its side effect: it fills in the accessible name and tooltip, which would
    // otherwise stay empty until the first change.
    setTileHidden(false);
}

void TileEyeButton::setTileHidden(bool hidden)
{
    m_hidden = hidden;
    // The label names what a click will do, while symbol() shows the present state: a hidden tile
    // has the slashed eye and the show label.
    const QString& label = hidden ? m_showLabel : m_hideLabel;
    setAccessibleName(label);
    setToolTip(plainToolTip(label));
    update();
}

QString TileEyeButton::symbol() const { return m_hidden ? QStringLiteral("eye.slash") : QStringLiteral("eye"); }

void TileEyeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor plate = plateColor(this);
    const QColor color = m_hidden ? resolved(BW::dim(), this) : accentOf(this);
    const QRectF box(rect());
    paintCached(painter, this,
                QStringLiteral("eye|%1|%2|%3").arg(symbol(), colorKey(plate), colorKey(color)), [&](QPainter& p) {
                    paintPlate(p, box, plate);
                    const qreal size = 13;
                    const QPointF centre = box.center();
                    Platform::SymbolImages::paint(p, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                                                  symbol(), QFont::Medium, color);
                });
}

TileResizeHandle::TileResizeHandle(const QString& label, QWidget* parent)
    : DragHandle(Qt::SizeFDiagCursor, label, 2, parent)
{
    setFixedSize(side, side);
}

// Changes the pointer shape alone; the fixed height itself is kept by EditTile::resizeStep.
void TileResizeHandle::setAllowsHeight(bool allows) { setCursor(allows ? Qt::SizeFDiagCursor : Qt::SizeHorCursor); }

void TileResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    const QColor fill = resolved(BW::tipFill(), this);
    const QColor rim = resolved(BW::line(), this);
    // DragHandle repaints when a drag starts and when it ends, so the accent colour comes and goes
    // with isDragging.
    const QColor color = isDragging() ? accentOf(this) : resolved(BW::mist(), this);
    paintCached(
        painter, this,
        QStringLiteral("handle|%1|%2|%3").arg(colorKey(fill), colorKey(rim), colorKey(color)), [&](QPainter& p) {
            Painting::fill(p, Shape::circle(), box, fill);
            Painting::strokeInside(p, Shape::circle(), box, 1, rim);
            const qreal size = 10;
            Platform::SymbolImages::paint(p,
                                          QRectF(box.center().x() - size / 2, box.center().y() - size / 2, size, size),
                                          QStringLiteral("arrow.up.left.and.arrow.down.right"), QFont::Bold, color);
        });
}

TileResizePreview::TileResizePreview(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An explicit hide keeps the preview from appearing along with its parent; present is what
    // shows it.
    hide();
}

void TileResizePreview::present(QSizeF asked, const QString& label)
{
    m_label = label;
    // The floor applies to the drawn frame alone, so the label may describe a size smaller than
    // the one seen.
    resize(QSizeF(std::max(asked.width(), minSide), std::max(asked.height(), minSide)).toSize());
    // Raised above the tile's other children, the handle included. The running drag is not
    // disturbed, as the preview takes no mouse events.
    raise();
    QWidget::show();
    update();
}

void TileResizePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = accentOf(this);
    const QRectF box(rect());
    const qreal radius = BW::tileRadius();
    QColor wash = accent;
    // Scales the accent's own alpha, so a translucent accent gives an even fainter wash.
    wash.setAlphaF(accent.alphaF() * 0.07);
    Painting::fill(painter, Shape::rounded(radius), box, wash);
    painter.setPen(dashedPen(accent, 2, {8, 5}));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide, so moving the outline in by 1 keeps it inside the widget, and the radius
    // shrinks to match.
    painter.drawPath(Painting::continuousRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1));

    const QFont font = BramwickUICore::font({12, QFont::DemiBold, 1.5, 0, false, true});
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(m_label), 12 * 1.5);
    // The label sits 10 from the right and bottom edges, with 9 of room at each side and 4 above
    // and below. In a 300 by 200 box, a text 60 wide gives a capsule from x 212 to 290 and y 164
    // to 190.
    const QRectF capsule(box.right() - 10 - text.width() - 18, box.bottom() - 10 - text.height() - 8, text.width() + 18,
                         text.height() + 8);
    Painting::fill(painter, Shape::capsule(), capsule, accent);
    painter.setFont(font);
    painter.setPen(resolved(BW::page(), this));
    painter.drawText(capsule, Qt::AlignCenter, m_label);
}

} // namespace BramwickUI
