#include "DodiZavudiUI/Components/InfoButton.h"

#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace DodiZavudiUI {

InfoButton::InfoButton(DodiZavudiKit::DashboardKPI::Help help, const QString& label,
                       InfoPopupGeometry::Alignment alignment, QWidget* parent)
    : QWidget(parent), m_help(std::move(help)), m_alignment(alignment), m_circle(new InfoCircle(false, this))
{
    m_circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(side, side);
}

InfoButton::~InfoButton() { leave(); }

InfoPopupController* InfoButton::controller() const
{
    return BramwickUI::Environment::of(this).value(ComponentKeys::infoPopup);
}

bool InfoButton::clipped() const { return BramwickUI::Environment::of(this).value(ComponentKeys::infoButtonsClipped); }

bool InfoButton::isOpen() const
{
    const auto* c = controller();
    return c && c->isOpen(m_id);
}

void InfoButton::toggle()
{
    if (auto* c = controller())
        c->toggle(m_id, m_help, m_alignment);
}

void InfoButton::addAccessibleState(QAccessible::State& state) const
{
    state.expandable = true;
    state.expanded = isOpen();
    state.collapsed = !isOpen();
}

bool InfoButton::accessiblePress()
{
    toggle();
    return true;
}

// The press is the button's: the card around it neither shows it pressed nor starts a drag.
void InfoButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void InfoButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void InfoButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InfoButton::showEvent(QShowEvent* event)
{
    m_registered = controller();
    if (m_registered) {
        m_registered->registerButton(this);
        connect(m_registered, &InfoPopupController::openChanged, this, [this] { m_circle->setOpen(isOpen()); });
        m_circle->setOpen(isOpen());
    }
    QWidget::showEvent(event);
}

void InfoButton::hideEvent(QHideEvent* event)
{
    leave();
    QWidget::hideEvent(event);
}

// A button that goes away while its popup is open takes the popup with it.
void InfoButton::leave()
{
    if (!m_registered)
        return;
    m_registered->unregisterButton(this);
    disconnect(m_registered, nullptr, this, nullptr);
    if (m_registered->isOpen(m_id))
        m_registered->close();
    m_registered.clear();
}

InfoButtonsClipArea::InfoButtonsClipArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

InfoButtonsClipArea::~InfoButtonsClipArea()
{
    if (m_registered)
        m_registered->unregisterClipArea(this);
}

void InfoButtonsClipArea::showEvent(QShowEvent* event)
{
    m_registered = BramwickUI::Environment::of(this).value(ComponentKeys::infoPopup);
    if (m_registered)
        m_registered->registerClipArea(this);
    QWidget::showEvent(event);
}

void InfoButtonsClipArea::hideEvent(QHideEvent* event)
{
    if (m_registered)
        m_registered->unregisterClipArea(this);
    QWidget::hideEvent(event);
}

} // namespace DodiZavudiUI
