#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <chrono>

namespace BramwickUI {

class Fade;

// The kit's two toggle looks: a switch at the trailing end of the label (bw) or a check box in front
// of it (bwCheckbox).
struct BWToggleStyle {
    static constexpr QSize track{36, 20};
    static constexpr qreal knobInset = 3;
    static constexpr qreal labelSpacing = 10;
    static constexpr double offTrackFactor = 3;
    static constexpr std::chrono::milliseconds flipDuration{150};
};

struct BWCheckboxStyle {
    static constexpr qreal box = 16;
    static constexpr qreal radius = 5;
    static constexpr qreal borderWidth = 1.2;
    static constexpr double offBorderOpacity = 0.6;
    static constexpr qreal checkSize = 9;
    static constexpr qreal labelSpacing = 8;
};

// A toggle in one of the two looks. The whole row flips the value; only the switch animates the flip.
class BWToggle : public ClickableControl {
    Q_OBJECT

public:
    enum class Look { bw, bwCheckbox };

    BWToggle(const QString& label, bool on, Look look = Look::bw, QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    // A change from outside moves the knob without animation.
    void setOn(bool on);
    Look look() const { return m_look; }
    // Where the knob is between the leading (0) and the trailing (1) end.
    qreal knobPosition() const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QString accessibleValue() const override { return m_on ? QStringLiteral("1") : QStringLiteral("0"); }
    void addAccessibleState(QAccessible::State& state) const override;

Q_SIGNALS:
    void toggled(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static BramwickUICore::CSSFont labelFont() { return {13, QFont::Normal, 1.5}; }
    void paintSwitch(QPainter& painter, const QRectF& track);
    void paintCheckbox(QPainter& painter, const QRectF& box);

    QString m_label;
    bool m_on;
    Look m_look;
    Fade* m_knob;
};

} // namespace BramwickUI
