#include "DodiZavudiUI/Dashboard/Charts/SeriesLayerCache.h"

#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

const QPixmap& SeriesLayerCache::pixmap(const SeriesLayer& layer, double devicePixelRatio)
{
    if (m_layer == layer && m_ratio == devicePixelRatio)
        return m_pixmap;
    m_layer = layer;
    m_ratio = devicePixelRatio;
    ++m_rebuilds;
    const QSize device(int(std::ceil((layer.plotWidth + 2 * margin) * devicePixelRatio)),
                       int(std::ceil((layer.plotHeight + 2 * margin) * devicePixelRatio)));
    m_pixmap = QPixmap(device);
    m_pixmap.setDevicePixelRatio(devicePixelRatio);
    m_pixmap.fill(Qt::transparent);
    QPainter painter(&m_pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(margin, margin);
    layer.paint(painter);
    return m_pixmap;
}

} // namespace DodiZavudiUI
