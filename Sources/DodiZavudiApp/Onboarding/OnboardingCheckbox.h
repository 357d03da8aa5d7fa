#pragma once

#include "BramwickUI/Controls/ToggleControl.h"

namespace DodiZavudiApp {

// The terms checkbox: the kit's toggle drawn as a rounded box and its wrapping label, the whole row
// clickable. The tick springs in and out (response 0.3, damping 0.5), also when set from outside.
class OnboardingCheckbox : public BramwickUI::ToggleControl {
    Q_OBJECT

public:
    static constexpr int maxWidth = 440;

    OnboardingCheckbox(bool isOn, const QString& label, QWidget* parent = nullptr);

    // How far the tick is shown, 0 to about 1 (it overshoots while springing).
    qreal tick() const { return knobPosition(); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF labelRect(int width) const;
};

} // namespace DodiZavudiApp
