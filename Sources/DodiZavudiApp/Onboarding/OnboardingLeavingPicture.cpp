/*
 * Animates a grabbed image of a widget out of a layer, one spring driving both fade and slide. The
 * widget itself is left as it is, so hiding it is up to the caller.
 */
#include "DodiZavudiApp/Onboarding/OnboardingLeavingPicture.h"

#include "DodiZavudiApp/Onboarding/OnboardingLayers.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace DodiZavudiApp {

OnboardingLeavingPicture::OnboardingLeavingPicture(BramwickUI::AnimationClock& clock) : m_gone({}, clock)
{
    m_gone.setOnStep([this] {
        if (!m_picture)
            return;
        const qreal gone = m_gone.value();
        // The clamp covers a spring that overshoots: at 1.1 the opacity would be -0.1. The slide
        // isn't clamped and follows the spring past its end.
        setWidgetOpacity(m_picture, std::clamp(1 - gone, 0.0, 1.0));
        m_picture->move(m_from + QPoint(int(std::round(m_shift * gone)), 0));
    });
    m_gone.setOnSettled([this] { clear(); });
}

void OnboardingLeavingPicture::leave(QWidget* widget, QWidget* layer, int shift, BramwickUICore::SpringMath spring)
{
    // Resting at the start before the new picture exists: the jump settles, and settling removes the old one.
    m_gone.jumpTo(0);
    // The layer must be an ancestor of the widget for this mapping to work.
    m_from = widget->mapTo(layer, QPoint(0, 0));
    m_shift = shift;
    m_picture = new QLabel(layer);
    m_picture->setPixmap(widget->grab());
    m_picture->setGeometry(QRect(m_from, widget->size()));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->show();
    m_gone.setTarget(1, spring);
}

void OnboardingLeavingPicture::clear()
{
    retireWidget(m_picture);
    m_picture = nullptr;
}

} // namespace DodiZavudiApp
