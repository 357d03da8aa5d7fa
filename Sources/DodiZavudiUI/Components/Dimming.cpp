#include "DodiZavudiUI/Components/Dimming.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace DodiZavudiUI {

void setDimmed(QWidget* widget, bool dimmed)
{
    if (dimmed == isDimmed(widget))
        return;
    if (!dimmed) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.5);
    widget->setGraphicsEffect(effect);
}

bool isDimmed(const QWidget* widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect && effect->opacity() < 1;
}

} // namespace DodiZavudiUI
