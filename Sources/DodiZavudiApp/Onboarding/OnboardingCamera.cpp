/*
 * Derives the zoom's scale and transform from a single blended visible rectangle.
 */
#include "DodiZavudiApp/Onboarding/OnboardingCamera.h"

namespace DodiZavudiApp {

QRectF OnboardingCamera::visibleRect() const
{
    const qreal c = camera;
    auto blend = [c](qreal from, qreal to) { return from + (to - from) * c; };
    return {blend(focus.x(), 0), blend(focus.y(), 0), blend(focus.width(), stage.width()),
            blend(focus.height(), stage.height())};
}

// Width alone suffices because focus and stage have the same proportions: at camera 0.5 the
// visible rectangle is 450 by 425, and both 720 / 450 and 680 / 425 give 1.6.
qreal OnboardingCamera::scale() const { return stage.width() / visibleRect().width(); }

QTransform OnboardingCamera::effectValue() const
{
    const QRectF r = visibleRect();
    const qreal s = scale();
    return QTransform(s, 0, 0, s, -s * r.x(), -s * r.y());
}

} // namespace DodiZavudiApp
