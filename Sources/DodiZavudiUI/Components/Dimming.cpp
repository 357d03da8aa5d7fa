#include "DodiZavudiUI/Components/Dimming.h"

#include <QGraphicsOpacityEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace DodiZavudiUI {

namespace {

// Half opacity over the widget as a whole, as the opacity effect draws it, but made only of the part
// being painted: the effect draws the whole widget first, which for a page is all of its scrolled-away
// length, at every paint of any of it. The part reaches well past what is painted: a glyph cut at the
// part's edge blends differently, so none that shows may be cut there.
class DimmingEffect : public QGraphicsOpacityEffect {
public:
    explicit DimmingEffect(QWidget* widget) : QGraphicsOpacityEffect(widget), m_widget(widget) { setOpacity(0.5); }

protected:
    void draw(QPainter* painter) override
    {
        // The widget's place where the painter stands; the effect draws in device coordinates.
        const QTransform place = painter->worldTransform();
        QPaintEngine* engine = painter->paintEngine();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        if (place.type() > QTransform::TxTranslate || !engine || engine->systemClip().isEmpty()) {
            QGraphicsOpacityEffect::draw(painter);
            return;
        }
        const QRect widget = place.mapRect(m_widget->rect());
        const QRectF clip = QRectF(engine->systemClip().boundingRect());
        const QRect painted = QRectF(clip.topLeft() / ratio, clip.size() / ratio).toAlignedRect();
        const QRect part = painted.adjusted(-reach, -reach, reach, reach) & widget;
        if (part.isEmpty())
            return;
        QPixmap pixmap(part.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        m_widget->render(&pixmap, QPoint(), QRegion(part.translated(-widget.topLeft())), QWidget::DrawChildren);
        painter->save();
        painter->setOpacity(opacity());
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(part.topLeft(), pixmap);
        painter->restore();
    }

private:
    // Beyond the largest glyph the dashboard draws.
    static constexpr int reach = 96;

    QWidget* m_widget;
};

} // namespace

void setDimmed(QWidget* widget, bool dimmed)
{
    if (dimmed == isDimmed(widget))
        return;
    widget->setGraphicsEffect(dimmed ? new DimmingEffect(widget) : nullptr);
}

bool isDimmed(const QWidget* widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect && effect->opacity() < 1;
}

} // namespace DodiZavudiUI
