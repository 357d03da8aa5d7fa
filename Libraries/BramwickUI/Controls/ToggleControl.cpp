#include "BramwickUI/Controls/ToggleControl.h"

namespace BramwickUI {

ToggleControl::ToggleControl(const QString& label, bool on, Flip flip, QWidget* parent, AnimationClock& clock)
    : ClickableControl(parent), m_label(label), m_flip(std::move(flip)), m_knob(clock)
{
    setAccessibleName(label);
    setCheckable(true);
    setChecked(on);
    m_knob.jumpTo(on ? 1 : 0);
    m_knob.setOnStep([this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        m_knob.start(m_knob.value(), checked ? 1 : 0, m_flip.duration, m_flip.curve);
        update();
    });
}

void ToggleControl::setOn(bool on)
{
    setChecked(on);
    m_knob.jumpTo(on ? 1 : 0);
    update();
}

void ToggleControl::addAccessibleState(QAccessible::State& state) const
{
    state.checkable = true;
    state.checked = isOn();
}

} // namespace BramwickUI
