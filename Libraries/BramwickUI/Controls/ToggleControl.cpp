/*
 * Moves a knob position between 0 and 1 to follow the button's checked value. Both public
 * constructors first run the private one, which sets the starting value before any handler is
 * connected, so a control that starts on doesn't animate. After that either the timed animation or
 * the spring drives the repaints.
 */
#include "BramwickUI/Controls/ToggleControl.h"

#include <QKeyEvent>

namespace BramwickUI {

ToggleControl::ToggleControl(const QString& label, bool on, Flip flip, QWidget* parent, AnimationClock& clock)
    : ToggleControl(label, on, std::optional<Flip>(std::move(flip)), parent, clock)
{
    // Qt emits clicked for a user's flip but not for setChecked(), which keeps setOn() free of
    // this animation.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        // Starts from where the knob is now, so a second flip at 0.4 turns back from there without
        // a jump.
        m_knob.start(m_knob.value(), checked ? 1 : 0, m_flip->duration, m_flip->curve);
        update();
    });
}

ToggleControl::ToggleControl(const QString& label, bool on, BramwickUICore::SpringMath spring, QWidget* parent,
                             AnimationClock& clock)
    : ToggleControl(label, on, std::optional<Flip>(), parent, clock)
{
    m_spring.emplace(spring, clock);
    m_spring->jumpTo(on ? 1 : 0);
    m_spring->setOnStep([this] { update(); });
    // Unlike clicked, toggled also fires for setChecked(), so setOn() moves the spring too.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { m_spring->setTarget(checked ? 1 : 0); });
}

ToggleControl::ToggleControl(const QString& label, bool on, std::optional<Flip> flip, QWidget* parent,
                             AnimationClock& clock)
    : ClickableControl(parent), m_label(label), m_flip(std::move(flip)), m_knob(clock)
{
    setAccessibleName(label);
    setCheckable(true);
    setChecked(on);
    m_knob.jumpTo(on ? 1 : 0);
    m_knob.setOnStep([this] { update(); });
}

void ToggleControl::setOn(bool on)
{
    setChecked(on);
    // With a spring, setChecked() has already passed on the new target.
    if (!m_spring)
        m_knob.jumpTo(on ? 1 : 0);
    update();
}

void ToggleControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    ClickableControl::keyPressEvent(event);
}

void ToggleControl::addAccessibleState(QAccessible::State& state) const
{
    state.checkable = true;
    state.checked = isOn();
}

} // namespace BramwickUI
