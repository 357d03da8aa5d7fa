/*
 * Paints one shape over the widget's whole rectangle; the colour is kept as a pointer to a palette
 * member and looked up again at each paint.
 */
#include "DodiZavudiUI/Dashboard/Workout/PaletteFill.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>

namespace DodiZavudiUI {

PaletteFill::PaletteFill(BramwickUI::Shape shape, QColor DashboardPalette::*color, QWidget* parent)
    : QWidget(parent), m_shape(shape), m_color(color)
{
}

void PaletteFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, m_shape, QRectF(rect()), paletteOf(this).*m_color);
}

} // namespace DodiZavudiUI
