/*
 * Helpers for fading page layers and for removing them while their own events may still be
 * running.
 */
#include "DodiZavudiApp/Onboarding/OnboardingLayers.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>

namespace DodiZavudiApp {

void setWidgetOpacity(QWidget* widget, double opacity)
{
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // An opacity effect already in place is reused from step to step; one of another type fails
    // the cast and is replaced.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, opacity));
}

void retireWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace DodiZavudiApp
