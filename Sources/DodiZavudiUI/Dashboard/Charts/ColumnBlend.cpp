#include "DodiZavudiUI/Dashboard/Charts/ColumnBlend.h"

#include "DodiZavudiUI/Dashboard/Charts/PixelColumns.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <optional>

namespace DodiZavudiUI::ColumnBlend {

namespace {

// The image the painter owns and draws on unclipped, in premultiplied pixels.
QImage* ownImage(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    QPaintEngine* engine = painter.paintEngine();
    if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster ||
        !engine->systemClip().isEmpty())
        return nullptr;
    const QTransform& transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0 ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.hasClipping())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->format() == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// Each channel times alpha / 255, rounded as the raster engine rounds.
QRgb byteMul(QRgb pixel, uint alpha)
{
    uint redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A brush's premultiplied colour for each row of the image, as the painter fills it; none for a brush
// whose colour changes across the image.
std::optional<QList<QRgb>> rowColours(const QPainter& painter, const QBrush& brush, int rows)
{
    if (brush.style() == Qt::SolidPattern)
        return QList<QRgb>(rows, qPremultiply(brush.color().rgba64()).toArgb32());
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    if (brush.style() != Qt::LinearGradientPattern || gradient->coordinateMode() != QGradient::LogicalMode ||
        gradient->start().x() != gradient->finalStop().x() || !brush.transform().isIdentity())
        return std::nullopt;
    // The painter's own gradient code gives each row its colour, down one column drawn alike.
    QImage column(1, rows, QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    QPainter drawn(&column);
    drawn.setCompositionMode(QPainter::CompositionMode_Source);
    drawn.setTransform(painter.deviceTransform());
    drawn.fillRect(painter.deviceTransform().inverted().mapRect(QRectF(0, 0, 1, rows)), brush);
    drawn.end();
    QList<QRgb> colours(rows);
    for (int y = 0; y < rows; ++y)
        colours[y] = reinterpret_cast<const QRgb*>(column.constScanLine(y))[0];
    return colours;
}

// Source over, a premultiplied colour per row.
class Blend {
public:
    Blend(QImage& image, QList<QRgb> colours)
        // The buffer the paint engine draws into: a detaching scan line would leave it behind.
        : m_bits(const_cast<uchar*>(image.constBits())), m_stride(image.bytesPerLine()), m_bounds(image.rect()),
          m_colours(std::move(colours))
    {
    }

    void rect(const QRect& box) const
    {
        const QRect clipped = box & m_bounds;
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_stride);
            const QRgb colour = m_colours[y];
            const uint keep = 255 - qAlpha(colour);
            if (keep == 0)
                std::fill(row + clipped.left(), row + clipped.right() + 1, colour);
            else if (colour != 0)
                for (int x = clipped.left(); x <= clipped.right(); ++x)
                    row[x] = colour + byteMul(row[x], keep);
        }
    }

private:
    uchar* m_bits;
    qsizetype m_stride;
    QRect m_bounds;
    QList<QRgb> m_colours;
};

} // namespace

bool fill(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill)
{
    QImage* image = ownImage(painter);
    if (!image)
        return false;
    std::optional<QList<QRgb>> colours = rowColours(painter, fill, image->height());
    if (!colours)
        return false;
    const QTransform& device = painter.deviceTransform();
    QList<QRectF> pixels;
    pixels.reserve(runs.size());
    for (const QRectF& run : runs) {
        const QRectF at = device.mapRect(run.normalized());
        const QRectF snapped(QPointF(std::round(at.left()), std::round(at.top())),
                             QPointF(std::round(at.right()), std::round(at.bottom())));
        if (!snapped.isEmpty())
            pixels.append(snapped);
    }
    // The painter fills the core that columns side by side all cover in a span a row, faster than a
    // loop of writes; what reaches beyond it, a pixel wide, is written.
    const auto [cores, above, below] = PixelColumns::cores(pixels);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform back = device.inverted();
    for (const QRectF& core : cores)
        painter.fillRect(back.mapRect(core), fill);
    painter.restore();
    const Blend blend(*image, std::move(*colours));
    for (const QList<QRectF>* part : {&above, &below})
        for (const QRectF& box : *part)
            blend.rect(box.toRect());
    return true;
}

} // namespace DodiZavudiUI::ColumnBlend
