#include "BramwickUI/Layout/CachedScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace BramwickUI {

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
        QPainter picture(&m_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &picture, this);
        m_pictureLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace BramwickUI
