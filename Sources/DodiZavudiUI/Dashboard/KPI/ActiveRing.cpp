#include "DodiZavudiUI/Dashboard/KPI/ActiveRing.h"

#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>

namespace DodiZavudiUI {

using BramwickUI::Painting::strokeInside;

ActiveRing::ActiveRing(const QColor& tone, QWidget* parent) : QWidget(parent), m_tone(tone)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QColor ActiveRing::outerColor(const QColor& tone, const QColor& inkBase)
{
    const QColor a = tone.toRgb();
    const QColor b = inkBase.toRgb();
    if (!a.isValid() || !b.isValid())
        return tone;
    const double t = a.alphaF() * 0.42;
    const double k = b.alphaF() * 0.058;
    const double total = t + k;
    if (total <= 0)
        return Qt::transparent;
    const auto blend = [&](double from, double to) { return (from * t + to * k) / total; };
    return QColor::fromRgbF(float(blend(a.redF(), b.redF())), float(blend(a.greenF(), b.greenF())),
                            float(blend(a.blueF(), b.blueF())), float(total));
}

void ActiveRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    strokeInside(painter, BramwickUI::Shape::rounded(12), area, 1, outerColor(m_tone, paletteOf(this).inkBase));
    QColor inner = m_tone;
    inner.setAlphaF(inner.alphaF() * 0.28f);
    strokeInside(painter, BramwickUI::Shape::rounded(11), area.adjusted(1, 1, -1, -1), 1, inner);
}

} // namespace DodiZavudiUI
