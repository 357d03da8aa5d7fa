#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"

#include <QEasingCurve>

#include <chrono>

namespace BramwickUI {

// The base of the kit's switches and check boxes: Qt's checkable button holds the value and tells of
// the user's flip through clicked(bool); a change from outside (setOn) moves the knob at once, a flip
// moves it over the look's flip time and curve. The whole row flips the value. Looks only paint.
class ToggleControl : public ClickableControl {
    Q_OBJECT

public:
    struct Flip {
        std::chrono::milliseconds duration;
        QEasingCurve curve;
    };

    ToggleControl(const QString& label, bool on, Flip flip, QWidget* parent = nullptr,
                  AnimationClock& clock = AnimationClock::shared());

    const QString& label() const { return m_label; }
    bool isOn() const { return isChecked(); }
    // A change from outside: no flip signal, no animation.
    void setOn(bool on);
    // Where the knob is between the off (0) and the on (1) end.
    qreal knobPosition() const { return m_knob.value(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QString accessibleValue() const override { return isOn() ? QStringLiteral("1") : QStringLiteral("0"); }
    void addAccessibleState(QAccessible::State& state) const override;

private:
    QString m_label;
    Flip m_flip;
    Animation m_knob;
};

} // namespace BramwickUI
