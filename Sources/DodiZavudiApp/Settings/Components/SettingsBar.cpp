/*
 * Gives a bar its padded row and paints a faint tint behind it. Subclasses fill row() and call
 * setColour(); background() resolves the tint at each paint, so it follows the widget's current
 * scheme.
 */
#include "DodiZavudiApp/Settings/Components/SettingsBar.h"

#include "BramwickUI/Resolve.h"

#include <QHBoxLayout>
#include <QPainter>

namespace DodiZavudiApp {

SettingsBar::SettingsBar(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(20, 10, 20, 10);
    m_row->setSpacing(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QColor SettingsBar::background() const { return BramwickUI::resolved(m_colour.opacity(0.12), this); }

void SettingsBar::setColour(const BramwickUICore::DynamicColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void SettingsBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
}

} // namespace DodiZavudiApp
