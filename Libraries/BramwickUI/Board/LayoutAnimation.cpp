#include "BramwickUI/Board/LayoutAnimation.h"

#include "BramwickUI/Fade.h"
#include "Platform/Appearance.h"

#include <QVariantAnimation>

namespace BramwickUI {

namespace {
bool instantMode = false;
}

bool LayoutAnimation::instant() { return instantMode || Platform::Appearance::shared().reduceMotion(); }

void LayoutAnimation::setInstant(bool on) { instantMode = on; }

QVariantAnimation* LayoutAnimation::run(QObject* owner, std::chrono::milliseconds duration,
                                        std::function<void(qreal)> step)
{
    if (instant() || duration.count() <= 0) {
        step(1);
        return nullptr;
    }
    auto* animation = new QVariantAnimation(owner);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(Fade::easeOut());
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [step](const QVariant& value) { step(value.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace BramwickUI
