#pragma once

#include "BramwickUI/Controls/ToggleControl.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <chrono>

namespace BramwickUI {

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

// A toggle in one of the two looks; only the switch shows its knob moving.
class BWToggle : public ToggleControl {
    Q_OBJECT

public:
    enum class Look { bw, bwCheckbox };

    BWToggle(const QString& label, bool on, Look look = Look::bw, QWidget* parent = nullptr);

    Look look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static BramwickUICore::CSSFont labelFont() { return {13, QFont::Normal, 1.5}; }
    void paintSwitch(QPainter& painter, const QRectF& track);
    void paintCheckbox(QPainter& painter, const QRectF& box);

    Look m_look;
};

} // namespace BramwickUI
