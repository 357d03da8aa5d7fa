#include "BramwickUI/KeptPixels.h"

#include <QPaintEngine>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace BramwickUI {

namespace {

// The image the painter draws straight into, only moving what it draws, at full opacity.
QImage* plainTarget(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    if (painter.deviceTransform().type() > QTransform::TxTranslate || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping() ||
        painter.pen().brush().style() > Qt::SolidPattern || painter.brush().style() > Qt::SolidPattern)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    return image->format() == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// The one opaque colour of the box in the image, none when it has more or lets through what is below.
std::optional<QRgb> plainBackdrop(const QImage& image, const QRect& box)
{
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(box.top()))[box.left()];
    if (qAlpha(first) != 255)
        return std::nullopt;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row + box.left(), row + box.right() + 1, [first](QRgb pixel) { return pixel != first; }))
            return std::nullopt;
    }
    return first;
}

} // namespace

void KeptPixels::draw(QPainter& painter, const QRectF& area, const QByteArray& look,
                      const std::function<void(QPainter&)>& drawing)
{
    if (!drawKept(painter, area, look, drawing))
        drawing(painter);
}

QByteArray KeptPixels::look(std::initializer_list<QColor> colors, const QSizeF& size)
{
    QByteArray look;
    for (const QColor& color : colors)
        look += QByteArray::number(quint64(color.rgba64())) + ' ';
    return look + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
}

bool KeptPixels::drawKept(QPainter& painter, const QRectF& area, const QByteArray& look,
                          const std::function<void(QPainter&)>& drawing)
{
    constexpr int largestKept = 1 << 17;
    constexpr int keptLooks = 2;
    QImage* target = plainTarget(painter);
    if (!target)
        return false;
    const QPointF shift(painter.deviceTransform().dx(), painter.deviceTransform().dy());
    const QRectF placed = area.translated(shift);
    const QPointF fraction = placed.topLeft() - QPointF(qFloor(placed.left()), qFloor(placed.top()));
    const QRect box = placed.toAlignedRect();
    if (box.isEmpty() || !target->rect().contains(box) || box.width() * box.height() > largestKept)
        return false;
    const std::optional<QRgb> backdrop = plainBackdrop(*target, box);
    if (!backdrop)
        return false;
    auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) {
        return kept.look == look && kept.fraction == fraction && kept.backdrop == *backdrop &&
               kept.hints == painter.renderHints();
    });
    if (found == m_kept.end()) {
        if (m_kept.size() >= keptLooks)
            m_kept.removeFirst();
        QImage pixels(box.size(), QImage::Format_ARGB32_Premultiplied);
        pixels.fill(*backdrop);
        QPainter drawn(&pixels);
        drawn.setRenderHints(painter.renderHints());
        drawn.setFont(painter.font());
        drawn.setPen(painter.pen());
        drawn.setBrush(painter.brush());
        drawn.translate(shift - QPointF(box.topLeft()));
        drawing(drawn);
        drawn.end();
        m_kept.append({look, fraction, *backdrop, painter.renderHints(), pixels});
        found = m_kept.end() - 1;
    }
    painter.drawImage(QPointF(box.topLeft()) - shift, found->pixels);
    return true;
}

} // namespace BramwickUI
