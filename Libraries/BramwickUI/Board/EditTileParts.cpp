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
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {

constexpr qreal chromeRadius = 7;

QColor accentOf(const QWidget* widget) { return resolved(Environment::of(widget).bramwickTheme().accent, widget); }

// The grip and the eye button stand on the same small plate.
void paintPlate(QPainter& painter, const QWidget* widget)
{
    Painting::fill(painter, Shape::rounded(chromeRadius), QRectF(widget->rect()), resolved(BW::hoverFill().opacity(2), widget));
}

} // namespace

TileGrip::TileGrip(const QString& label, QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
    setFixedSize(frame);
}

void TileGrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPlate(painter, this);
    const QColor dots = hasFocus() ? accentOf(this) : resolved(BW::mist(), this);
    // Two columns of three dots, the size of a 14-point bold braille cell.
    const qreal dot = 2.6;
    const qreal gapX = 4.2;
    const qreal gapY = 4.4;
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(dots);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row)
            painter.drawEllipse(QPointF(centre.x() + (column - 0.5) * gapX, centre.y() + (row - 1) * gapY), dot / 2,
                                dot / 2);
    if (hasFocus())
        Painting::strokeInside(painter, Shape::rounded(chromeRadius), QRectF(rect()), 1, accentOf(this));
}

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
    if ((event->position() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressAt.reset();
    Q_EMIT dragStarted();
}

void TileGrip::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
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
    setTileHidden(false);
}

void TileEyeButton::setTileHidden(bool hidden)
{
    m_hidden = hidden;
    const QString& label = hidden ? m_showLabel : m_hideLabel;
    setAccessibleName(label);
    setToolTip(plainToolTip(label));
    update();
}

QString TileEyeButton::symbol() const { return m_hidden ? QStringLiteral("eye.slash") : QStringLiteral("eye"); }

void TileEyeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPlate(painter, this);
    const qreal size = 13;
    const QPointF centre = QRectF(rect()).center();
    const QColor color = m_hidden ? resolved(BW::dim(), this) : accentOf(this);
    Platform::SymbolImages::paint(painter, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), symbol(),
                                  QFont::Medium, color);
}

TileResizeHandle::TileResizeHandle(const QString& label, QWidget* parent)
    : DragHandle(Qt::SizeFDiagCursor, label, 2, parent)
{
    setFixedSize(side, side);
}

void TileResizeHandle::setAllowsHeight(bool allows) { setCursor(allows ? Qt::SizeFDiagCursor : Qt::SizeHorCursor); }

void TileResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    Painting::fill(painter, Shape::circle(), box, resolved(BW::tipFill(), this));
    Painting::strokeInside(painter, Shape::circle(), box, 1, resolved(BW::line(), this));
    const qreal size = 10;
    const QColor color = isDragging() ? accentOf(this) : resolved(BW::mist(), this);
    Platform::SymbolImages::paint(painter, QRectF(box.center().x() - size / 2, box.center().y() - size / 2, size, size),
                                  QStringLiteral("arrow.up.left.and.arrow.down.right"), QFont::Bold, color);
}

TileResizePreview::TileResizePreview(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TileResizePreview::present(QSizeF asked, const QString& label)
{
    m_label = label;
    resize(QSizeF(std::max(asked.width(), minSide), std::max(asked.height(), minSide)).toSize());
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
    wash.setAlphaF(accent.alphaF() * 0.07);
    Painting::fill(painter, Shape::rounded(radius), box, wash);
    painter.setPen(dashedPen(accent, 2, {8, 5}));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Painting::continuousRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1));

    const QFont font = BramwickUICore::font({12, QFont::DemiBold, 1.5, 0, false, true});
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(m_label), 12 * 1.5);
    const QRectF capsule(box.right() - 10 - text.width() - 18, box.bottom() - 10 - text.height() - 8,
                         text.width() + 18, text.height() + 8);
    Painting::fill(painter, Shape::capsule(), capsule, accent);
    painter.setFont(font);
    painter.setPen(resolved(BW::page(), this));
    painter.drawText(capsule, Qt::AlignCenter, m_label);
}

} // namespace BramwickUI
