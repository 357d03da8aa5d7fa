#include "BramwickUI/Layout/CachedScrollBar.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>

namespace BramwickUI {

namespace {

// Fewer device rows than the raster engine shares out among its threads.
constexpr int bandRows = 48;

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CachedScrollBar::paintEvent(QPaintEvent* event)
{
    if (underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_picture = QPixmap();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    const Look look{.size = size(),
                    .devicePixelRatio = devicePixelRatio(),
                    .state = int(option.state),
                    .minimum = option.minimum,
                    .maximum = option.maximum,
                    .position = option.sliderPosition,
                    .pageStep = option.pageStep,
                    .paletteKey = option.palette.cacheKey(),
                    .style = style()};
    if (m_picture.isNull() || look != m_pictureLook) {
        m_picture = QPixmap(size() * look.devicePixelRatio);
        m_picture.setDevicePixelRatio(look.devicePixelRatio);
        m_picture.fill(Qt::transparent);
        // The raster engine hands a fill of many rows to its threads, which on a bar's length costs ten
        // times the drawing: the style draws into bands of fewer rows, each blended at once. Bands of
        // their own, as the style sets clips of its own.
        const int rows = qMax(1, int(bandRows / look.devicePixelRatio));
        QImage band(QSize(width(), rows) * look.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(look.devicePixelRatio);
        QPainter picture(&m_picture);
        for (int top = 0; top < height(); top += rows) {
            band.fill(Qt::transparent);
            QPainter painter(&band);
            painter.translate(0, -top);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            painter.end();
            picture.drawImage(QPoint(0, top), band);
        }
        m_pictureLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace BramwickUI
