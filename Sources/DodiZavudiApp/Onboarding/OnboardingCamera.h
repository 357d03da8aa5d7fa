#pragma once

#include <QRectF>
#include <QTransform>

namespace DodiZavudiApp {

// The stage's zoom: at 0 the focus rectangle around the orb fills the stage at four times its size, at
// 1 the whole stage shows unchanged; in between the visible rectangle blends linearly.
struct OnboardingCamera {
    static constexpr QSizeF stage{720, 680};
    static constexpr QRectF focus{270, 43, 180, 170};

    qreal camera = 1;

    QRectF visibleRect() const;
    qreal scale() const;
    // Maps a stage point to where the window draws it.
    QTransform effectValue() const;
};

} // namespace DodiZavudiApp
