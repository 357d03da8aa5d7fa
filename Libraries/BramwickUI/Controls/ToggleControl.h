#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Motion/Spring.h"

#include <QEasingCurve>

#include <chrono>
#include <optional>

namespace BramwickUI {

// The base of the kit's switches and check boxes: Qt's checkable button holds the value and tells of
// the user's flip through clicked(bool); a change from outside (setOn) moves the knob at once, a flip
// moves it over the look's flip time and curve. A look with a spring instead springs the knob to every
// new value, from outside too. The whole row flips the value. Looks only paint.
class ToggleControl : public ClickableControl {
    Q_OBJECT

public:
    struct Flip {
        std::chrono::milliseconds duration;
        QEasingCurve curve;
    };

    ToggleControl(const QString& label, bool on, Flip flip, QWidget* parent = nullptr,
                  AnimationClock& clock = AnimationClock::shared());
    ToggleControl(const QString& label, bool on, BramwickUICore::SpringMath spring, QWidget* parent = nullptr,
                  AnimationClock& clock = AnimationClock::shared());

    const QString& label() const { return m_label; }
    bool isOn() const { return isChecked(); }
    // A change from outside: no flip signal, and no animation but a spring's.
    void setOn(bool on);
    // Where the knob is between the off (0) and the on (1) end; a spring may overshoot.
    qreal knobPosition() const { return m_spring ? m_spring->value() : m_knob.value(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QString accessibleValue() const override { return isOn() ? QStringLiteral("1") : QStringLiteral("0"); }
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    // Return and Enter stay with the window's default button, as the platform's check boxes leave them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ToggleControl(const QString& label, bool on, std::optional<Flip> flip, QWidget* parent, AnimationClock& clock);

    QString m_label;
    std::optional<Flip> m_flip;
    Animation m_knob;
    std::optional<Spring> m_spring;
};

} // namespace BramwickUI
