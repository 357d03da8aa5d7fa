/*
 * Draws the two bar controls of an edit card and turns input on them into callbacks. Both fill one
 * fixed-size box centred in their rectangle and use the same box as their hit shape, so only the
 * drawn panel reacts. The grip sends arrow keys and assistive steps to its move callback, and a
 * left press followed by enough travel to its drag callback. The eye hands activation to the
 * toggle it was given and keeps only a hidden flag, which setState must refresh.
 */
#include "DodiZavudiUI/Dashboard/Cards/EditCardControls.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/SymbolImages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace DodiZavudiUI {

namespace {

const QString gripGlyph = QStringLiteral("\u283F");
// Desktops here ship no colour emoji, so the eye is the symbol set's, in the text colour or greyed.
const QString eyeSymbol = QStringLiteral("eye");
using Style = EditControlStyle;

QPainterPath boxPath(const QRectF& box)
{
    QPainterPath path;
    path.addRoundedRect(box, Style::radius, Style::radius);
    return path;
}

// The box keeps its size whatever the rectangle: in one 40 wide starting at x 0, the left edge is
// 20 - 13.6 = 6.4.
QRectF centredBox(const QRectF& rect)
{
    return QRectF(rect.center().x() - Style::width / 2, rect.center().y() - Style::height / 2, Style::width,
                  Style::height);
}

QFont glyphFont() { return BramwickUICore::systemFont(Style::glyphSize, QFont::Normal); }

} // namespace

EditGrip::EditGrip(const QString& label, Move move, Drag drag, QWidget* parent)
    : DashboardControl(parent), m_move(std::move(move)), m_drag(std::move(drag))
{
    setFocusRing(DashboardFocusRing{Shape::rounded(Style::radius), DashboardFocusRingStyle::layoutControl, {}, {}});
    setCursor(Qt::OpenHandCursor);
    setLabel(label);
}

void EditGrip::setLabel(const QString& label)
{
    setToolTip(label);
    setAccessibleName(label);
}

void EditGrip::accessibleAdjust(int direction)
{
    // Only single steps pass. The callback is checked first because calling an empty std::function
    // throws.
    if ((direction == 1 || direction == -1) && m_move)
        m_move(direction);
}

void EditGrip::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    const QRectF box = centredBox(rect);
    painter.fillPath(boxPath(box), palette.card2);
    painter.setFont(glyphFont());
    painter.setPen(palette.text);
    painter.drawText(box, Qt::AlignCenter, gripGlyph);
}

QPainterPath EditGrip::hitShape() const { return boxPath(centredBox(visualRect())); }

void EditGrip::keyPressEvent(QKeyEvent* event)
{
    int delta = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        delta = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        delta = 1;
        break;
    default:
        // Other keys go to the base control, and the return keeps them from reaching the move
        // below with a delta of 0.
        DashboardControl::keyPressEvent(event);
        return;
    }
    // Moves follow the layout order, whatever the rows look like.
    event->accept();
    if (m_move)
        m_move(delta);
}

void EditGrip::mousePressEvent(QMouseEvent* event)
{
    // Only the left button arms a drag. The point outlives a release, so mouseMoveEvent also
    // checks that the button is still held.
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    DashboardControl::mousePressEvent(event);
}

void EditGrip::mouseMoveEvent(QMouseEvent* event)
{
    // Travel is the horizontal plus the vertical distance: with a start distance of 10, a move of
    // 6 across and 5 down counts as 11 and starts the drag.
    if (m_pressedAt && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the callback, so one press starts one drag even if more moves arrive
        // while m_drag is still running.
        m_pressedAt.reset();
        if (m_drag)
            m_drag();
        return;
    }
    DashboardControl::mouseMoveEvent(event);
}

EyeButton::EyeButton(const QString& label, bool sectionHidden, std::function<void()> toggle, QWidget* parent)
    : DashboardControl(parent), m_hidden(sectionHidden)
{
    // Copied rather than moved, because the focus ring below needs the same callback.
    setAction(toggle);
    setPointingHand(true);
    setFocusRing(
        DashboardFocusRing{Shape::rounded(Style::eyeRingRadius), DashboardFocusRingStyle::layoutControl, toggle, {}});
    setState(label, sectionHidden);
}

void EyeButton::setState(const QString& label, bool sectionHidden)
{
    m_hidden = sectionHidden;
    setToolTip(label);
    setAccessibleName(label);
    // Selected while the section shows.
    setAccessibleSelected(!sectionHidden);
    // The hidden flag is read while painting, so a change shows only after a repaint.
    update();
}

void EyeButton::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    const QRectF box = centredBox(rect);
    painter.fillPath(boxPath(box), palette.card2);
    const QRectF symbol(box.center().x() - Style::eyeSize / 2, box.center().y() - Style::eyeSize / 2, Style::eyeSize,
                        Style::eyeSize);
    Platform::SymbolImages::paint(painter, symbol, eyeSymbol, QFont::Normal, m_hidden ? palette.muted : palette.text);
    if (!m_hidden)
        return;
    // With the origin at the box's centre, a bar laid evenly around zero turns about its own
    // middle. Its length is 0.56 * 27.2, about 15.2, and the negative angle makes it rise to the
    // right. The restore undoes the shift and turn for later painting.
    painter.save();
    painter.translate(box.center());
    painter.rotate(Style::slashDegrees);
    const double length = Style::slashLength * box.width();
    painter.fillRect(QRectF(-length / 2, -Style::slashWidth / 2, length, Style::slashWidth), palette.text);
    painter.restore();
}

QPainterPath EyeButton::hitShape() const { return boxPath(centredBox(visualRect())); }

} // namespace DodiZavudiUI
