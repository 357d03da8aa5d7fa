/*
 * Gives clickable controls an enabled flag of their own, a keyboard focus ring and their key
 * handling. A click ends in the clicked signal, whose handler runs the action while the control is
 * enabled; Return and Space may run the ring's activate instead. The ring's outset ties the
 * geometry together: sizeHint adds it, visualRect takes it off again, and paintEvent strokes the
 * ring in that margin. Enabling, setting a ring and losing focus each call updateFocusPolicy, as
 * the policy depends on them.
 */
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"
#include "Platform/Appearance.h"

#include <QKeyEvent>
#include <QPainter>

namespace DodiZavudiUI {

DashboardControl::DashboardControl(QWidget* parent) : ClickableControl(parent)
{
    setFocusRingShown(false); // the dashboard's own ring is drawn instead
    DashboardControl::updateFocusPolicy();
    // The flag is tested here too, as QWidget still counts the control as enabled and click()
    // would emit the signal.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_enabled && m_action)
            m_action();
    });
    // The last kind of input decides whether the ring shows, so a switch between mouse and
    // keyboard needs a repaint even when the focus stays put.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, this,
            [this] { update(); });
}

void DashboardControl::setControlEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // A control disabled in mid-press would otherwise go on looking pressed.
    if (!enabled)
        setDown(false);
    updateFocusPolicy();
    update();
}

void DashboardControl::setFocusRing(std::optional<DashboardFocusRing> ring)
{
    m_ring = std::move(ring);
    updateFocusPolicy();
    // Another ring style may have another outset, which changes sizeHint.
    updateGeometry();
    update();
}

void DashboardControl::setFocusRequest(std::optional<int> request)
{
    // With requests 3, 3, 4 the first is only recorded, the second does nothing and the third
    // takes the focus; a change to no value counts as well.
    const bool changed = m_focusRequestKnown && m_focusRequest != request;
    m_focusRequestKnown = true;
    m_focusRequest = request;
    if (changed)
        setFocus(Qt::OtherFocusReason);
}

bool DashboardControl::ringShown() const
{
    return m_ring && hasFocus() && KeyboardInputTracker::shared().lastInputWasKeyboard();
}

void DashboardControl::setExtraOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void DashboardControl::setAccessibleSelected(bool selected) { m_selected = selected; }

void DashboardControl::trigger()
{
    if (m_enabled)
        click();
}

void DashboardControl::addAccessibleState(QAccessible::State& state) const
{
    state.disabled = !m_enabled;
    state.selected = m_selected;
    state.selectable = m_selected;
}

bool DashboardControl::accessiblePress()
{
    trigger();
    return true;
}

double DashboardControl::ringOutset() const
{
    if (!m_ring)
        return 0;
    // Outsets are width plus gap: cursor 1 - 1 = 0, outlineButton 2 + 2 = 4, layoutControl 2 + 1 =
    // 3. The floor of 0 keeps a ring lying inside the shape from widening the visual rect past the
    // widget.
    return std::max(FocusRingLook::outsetOf(m_ring->ring), 0.0);
}

QRectF DashboardControl::visualRect() const
{
    const double outset = ringOutset();
    return QRectF(rect()).adjusted(outset, outset, -outset, -outset);
}

QPainterPath DashboardControl::hitShape() const
{
    QPainterPath path;
    path.addRect(visualRect());
    return path;
}

QSize DashboardControl::sizeHint() const
{
    const QSizeF size = visualSize();
    const double outset = ringOutset();
    const QMargins margins = contentsMargins();
    // Rounding up keeps fractional sizes from being cut: a width of 50.2 with an outset of 4 gives
    // 59.
    return QSize(int(std::ceil(size.width() + 2 * outset)) + margins.left() + margins.right(),
                 int(std::ceil(size.height() + 2 * outset)) + margins.top() + margins.bottom());
}

void DashboardControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    paintControl(painter, visualRect().marginsRemoved(QMarginsF(contentsMargins())));
    if (!ringShown())
        return;
    const FocusRingLook look = FocusRingLook::of(m_ring->ring, paletteOf(this));
    const double outset = look.outset();
    // The ring follows the visual rect and ignores the contents margins, which only move the
    // painted part. Its colour is drawn at the extra opacity too, as the painter still holds it.
    BramwickUI::Painting::strokeInside(painter, m_ring->shape, visualRect().adjusted(-outset, -outset, outset, outset),
                                       look.width, look.color);
}

void DashboardControl::mousePressEvent(QMouseEvent* event)
{
    // A press on a disabled control is still taken, so it neither reaches nor drags what lies below.
    if (!m_enabled) {
        event->setAccepted(event->button() == Qt::LeftButton && hitButton(event->position().toPoint()));
        return;
    }
    ClickableControl::mousePressEvent(event);
}

void DashboardControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool isSpace = key == Qt::Key_Space;
    if (event->modifiers() != Qt::NoModifier || (!isReturn && !isSpace)) {
        // Goes to QWidget and not to the button base, so QAbstractButton's own key handling stays
        // out of play.
        QWidget::keyPressEvent(event);
        return;
    }
    const bool fullKeyboardAccess = Platform::Appearance::shared().fullKeyboardAccess();
    const bool ringActivates = m_ring && m_ring->activate;
    // With an activate function and full keyboard access off, both keys run it; with access on,
    // Return runs it and Space falls through to the click below.
    if (ringActivates && (isReturn || !fullKeyboardAccess)) {
        // Repeats run it too; a disabled control swallows the key without running it.
        if (m_enabled)
            m_ring->activate();
        event->accept();
        return;
    }
    // The control's own key: Space presses it while the platform lets controls take keyboard focus.
    if (isSpace && fullKeyboardAccess) {
        // Holding Space clicks once; the repeats are accepted but do nothing.
        if (!event->isAutoRepeat())
            trigger();
        event->accept();
        return;
    }
    event->ignore();
}

void DashboardControl::focusInEvent(QFocusEvent* event)
{
    ClickableControl::focusInEvent(event);
    if (m_ring && m_ring->onFocusChange)
        m_ring->onFocusChange(true);
    update();
}

void DashboardControl::focusOutEvent(QFocusEvent* event)
{
    ClickableControl::focusOutEvent(event);
    // A control disabled while focused has kept its policy until now; with the focus gone it can
    // drop to NoFocus.
    updateFocusPolicy();
    if (m_ring && m_ring->onFocusChange)
        m_ring->onFocusChange(false);
    update();
}

void DashboardControl::updateFocusPolicy()
{
    const bool fullKeyboardAccess = Platform::Appearance::shared().fullKeyboardAccess();
    if (!m_ring || (m_ring->activate && fullKeyboardAccess)) {
        setFocusPolicy(fullKeyboardAccess ? Qt::TabFocus : Qt::NoFocus);
        return;
    }
    // hasFocus() keeps the policy of a disabled control while it still holds the focus.
    setFocusPolicy(m_enabled || hasFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace DodiZavudiUI
