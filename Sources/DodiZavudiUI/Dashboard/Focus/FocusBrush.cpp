/*
 * Draws a window of a series between two grips and turns mouse drags, arrow keys and accessibility
 * adjustments into new windows. Input starts from current(), asks FocusRange for the resulting
 * window and passes it to write(), which calls the owner's callback and leaves m_range alone. The
 * picture therefore moves when the owner answers through setRange(), which repaints and reports
 * the new accessible value. A drag lives in m_drag from press to release and is measured from its
 * starting state.
 */
#include "DodiZavudiUI/Dashboard/Focus/FocusBrush.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace DodiZavudiUI {

using Handle = FocusRange::Handle;
using Style = FocusBrushStyle;

FocusBrush::FocusBrush(FocusRange range, qint64 count, Write write, QWidget* parent)
    : QWidget(parent), m_range(range), m_count(count), m_write(std::move(write))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive while a button is held and not otherwise, so hovering could
    // not change the cursor over a grip or the band.
    setMouseTracking(true);
    setFixedHeight(int(Style::height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // paintEvent shows the focus ring after keyboard input alone, so a switch between mouse and
    // keyboard needs a repaint even when focus stays put.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, this,
            [this] { update(); });
}

void FocusBrush::setRange(FocusRange range, qint64 count)
{
    // Setting the same values again ends here, so an owner that echoes a write causes no second
    // repaint or accessibility event.
    if (range == m_range && count == m_count)
        return;
    m_range = range;
    m_count = count;
    update();
    // The event carries the text of accessibleValue(), which reads m_range and m_count, so both
    // must be stored first.
    QAccessibleValueChangeEvent change(this, accessibleValue());
    QAccessible::updateAccessibility(&change);
}

FocusRange FocusBrush::current() const
{
    // A bound range made for 100 points while the brush spans 120 is shown as 0 to 119, the whole
    // series, until a matching range is bound.
    return m_range.count == m_count ? m_range : FocusRange(0, m_count - 1, m_count);
}

QSize FocusBrush::sizeHint() const { return QSize(BramwickUI::wholePoints(Style::idealWidth), int(Style::height)); }

QString FocusBrush::accessibleValue() const
{
    const FocusRange shown = current();
    // Indexes count from zero but are read out from one: lower 0 and upper 9 give "1 – 10".
    return QStringLiteral("%1 – %2").arg(shown.lower + 1).arg(shown.upper + 1);
}

void FocusBrush::write(const FocusRange& range)
{
    // The comparison is with the bound range, not with current(). A drag that stays within the
    // same points thus calls back no further once the owner has bound the result.
    if (range != m_range && m_write)
        m_write(range);
}

void FocusBrush::shift(qint64 step) { write(current().shifted(step)); }

void FocusBrush::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    const QColor ink = palette.ink(Style::inkOpacity);
    const FocusRange shown = current();
    const double w = width();
    const double lowerX = FocusRange::handleX(shown.lower, w, m_count);
    const double upperX = FocusRange::handleX(shown.upper, w, m_count);
    const double grip = FocusRange::handleWidth;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, Style::lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, w, Style::height));
    QColor band = ink;
    band.setAlphaF(ink.alphaF() * Style::bandShare);
    // The band fills the space between the grips, starting after the left one. With grips at 20
    // and 100 and a grip width of g, it starts at 20 + g and is 80 - g wide, ending at 100. Grips
    // closer than g give a width of 0 instead of a negative one.
    painter.fillRect(
        QRectF(std::min(lowerX, upperX) + grip, 0, std::max(std::abs(upperX - lowerX) - grip, 0.0), Style::height),
        band);
    for (const double x : {lowerX, upperX}) {
        painter.fillRect(QRectF(x, 0, grip, Style::height), ink);
        painter.setPen(QPen(DashboardPalette::markerFill(), Style::lineWidth));
        for (const qreal y : {Style::notchTop, Style::notchBottom})
            painter.drawLine(QPointF(x + Style::notchInset, y), QPointF(x + (grip - Style::notchInset), y));
    }
    if (hasFocus() && KeyboardInputTracker::shared().lastInputWasKeyboard()) {
        const FocusRingLook look = FocusRingLook::of(DashboardFocusRingStyle::cursor, palette);
        BramwickUI::Painting::strokeInside(painter, Shape::rectangle(), QRectF(rect()), look.width, look.color);
    }
}

void FocusBrush::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const double x = event->position().x();
    const FocusRange shown = current();
    const std::optional<Handle> target = shown.target(x, width());
    // A press on the track outside the window and its grips changes nothing, for the whole gesture.
    m_pressIgnored = !target;
    if (target) {
        // A drag of the band takes the lower grip's position as its start, just as a drag of that
        // grip does.
        const double start =
            FocusRange::handleX(*target == Handle::upper ? shown.upper : shown.lower, width(), m_count);
        m_drag = Drag{*target, start, x, shown};
    }
    event->accept();
}

void FocusBrush::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag && (event->buttons() & Qt::LeftButton)) {
        // Each move applies the whole distance since the press to the window as it was then. Steps
        // smaller than a point add up this way instead of being lost to rounding between moves.
        const double dx = event->position().x() - m_drag->pressX;
        write(m_drag->origin.dragging(m_drag->handle, m_drag->start, dx, width()));
        updateCursor(m_drag->handle);
        return;
    }
    if (!m_drag)
        updateCursor(current().target(event->position().x(), width()));
}

void FocusBrush::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_drag.reset();
        m_pressIgnored = false;
        // A release outside the brush clears the cursor here, since leaveEvent leaves it alone
        // while a drag is on.
        if (!rect().contains(event->position().toPoint()))
            updateCursor(std::nullopt);
    }
}

void FocusBrush::leaveEvent(QEvent* event)
{
    if (!m_drag)
        updateCursor(std::nullopt);
    QWidget::leaveEvent(event);
}

void FocusBrush::updateCursor(std::optional<Handle> target)
{
    if (!target)
        unsetCursor();
    else if (*target == Handle::body)
        setCursor(Qt::OpenHandCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

void FocusBrush::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrows never reach the views around the brush, modified or not.
    event->accept();
    // The keypad flag is left out of the mask, because some platforms set it on plain arrow keys,
    // and those must still move the window.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier)
        shift(key == Qt::Key_Left ? -1 : 1);
}

void FocusBrush::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void FocusBrush::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace DodiZavudiUI
