#pragma once

#include "BramwickUI/Motion/Spring.h"

#include <QPoint>
#include <QPointer>

class QLabel;
class QWidget;

namespace DodiZavudiApp {

// A picture of a widget that goes away, laid over a layer where the widget was: it fades out while
// sliding sideways by a shift, moved by a spring, and is removed when the spring settles. A new
// leave replaces a picture still in flight.
class OnboardingLeavingPicture {
public:
    explicit OnboardingLeavingPicture(BramwickUI::AnimationClock& clock);

    void leave(QWidget* widget, QWidget* layer, int shift, BramwickUICore::SpringMath spring);
    // Removes the picture at once.
    void clear();
    bool isShown() const { return !m_picture.isNull(); }

private:
    BramwickUI::Spring m_gone;
    QPointer<QLabel> m_picture;
    QPoint m_from;
    int m_shift = 0;
};

} // namespace DodiZavudiApp
