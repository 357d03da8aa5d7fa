/*
 * Ties a small help button to the popup controller found in its widget environment. Showing the
 * button registers it and subscribes it to openChanged; a click only asks the controller to
 * toggle, and the circle is updated by the signal that comes back. Hiding or destroying the button
 * undoes the registration. The clip area registers on show and leaves on hide or destruction in
 * the same way.
 */
#include "DodiZavudiUI/Components/InfoButton.h"

#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

namespace DodiZavudiUI {

InfoButton::InfoButton(DodiZavudiKit::DashboardKPI::Help help, const QString& label,
                       InfoPopupGeometry::Alignment alignment, QWidget* parent)
    : ClickableControl(parent), m_help(std::move(help)), m_alignment(alignment), m_circle(new InfoCircle(false, this))
{
    // The circle covers the button's face, so without this it would be the target of the presses
    // meant for the button.
    m_circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(label);
    setFixedFocusPolicy(Qt::StrongFocus); // a focus stop whatever the keyboard access setting
    setFocusRingShown(false);
    setPointingHand(true);
    setFixedSize(side, side);
    connect(this, &QAbstractButton::clicked, this, &InfoButton::toggle);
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

void InfoButton::showEvent(QShowEvent* event)
{
    // The controller is kept from here on, so that leave() unregisters from the same one even if
    // the environment gives another by then.
    m_registered = controller();
    if (m_registered) {
        m_registered->registerButton(this);
        connect(m_registered, &InfoPopupController::openChanged, this, [this] { m_circle->setOpen(isOpen()); });
        m_circle->setOpen(isOpen());
    }
    ClickableControl::showEvent(event);
}

void InfoButton::hideEvent(QHideEvent* event)
{
    leave();
    ClickableControl::hideEvent(event);
}

// A button that goes away while its popup is open takes the popup with it.
void InfoButton::leave()
{
    if (!m_registered)
        return;
    m_registered->unregisterButton(this);
    // Disconnected before close(), so that the openChanged it emits does not run the lambda on a
    // button that may be in its destructor. Clearing m_registered at the end makes a second call,
    // such as the destructor's after a hide, return at once.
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
