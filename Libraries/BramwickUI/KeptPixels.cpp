#include "BramwickUI/KeptPixels.h"

#include <QPaintEngine>
#include <QtMath>

#include <algorithm>
#include <cstring>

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

// Whether the box of the image holds exactly the kept backdrop's pixels.
bool sameBackdrop(const QImage& image, const QRect& box, const QImage& backdrop)
{
    if (backdrop.size() != box.size())
        return false;
    const std::size_t rowBytes = std::size_t(box.width()) * sizeof(QRgb);
    for (int y = 0; y < box.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(box.top() + y)) + box.left();
        if (std::memcmp(row, backdrop.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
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
    // A night chart across a wide card; larger drawings cost more to compare and keep than they gain.
    constexpr int largestKept = 1 << 19;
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
    auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) {
        return kept.look == look && kept.fraction == fraction && kept.hints == painter.renderHints() &&
               sameBackdrop(*target, box, kept.backdrop);
    });
    if (found == m_kept.end()) {
        if (m_kept.size() >= keptLooks)
            m_kept.removeFirst();
        const QImage backdrop = target->copy(box);
        // Drawn where it is drawn in the target, as gradients fill by device coordinates; of the
        // canvas only the box is ever touched, so only that takes memory.
        QImage canvas(target->size(), target->format());
        QPainter drawn(&canvas);
        drawn.setCompositionMode(QPainter::CompositionMode_Source);
        drawn.drawImage(box.topLeft(), backdrop);
        drawn.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawn.setRenderHints(painter.renderHints());
        drawn.setFont(painter.font());
        drawn.setPen(painter.pen());
        drawn.setBrush(painter.brush());
        drawn.setClipRect(box);
        drawn.translate(shift);
        drawing(drawn);
        drawn.end();
        m_kept.append({look, fraction, painter.renderHints(), backdrop, canvas.copy(box)});
        found = m_kept.end() - 1;
    }
    // The kept pixels already hold the backdrop they were drawn over: they replace it.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(box.topLeft()) - shift, found->pixels);
    painter.restore();
    return true;
}

} // namespace BramwickUI
