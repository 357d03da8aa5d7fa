/*
 * Draws two nested rounded lines along the widget's edge. The outer one blends tone and ink at
 * each paint, so it follows the palette in force; the inner one is the tone at a fraction of its
 * alpha.
 */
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
    // Without two valid colours there is nothing to blend, so the tone goes back unchanged, even
    // when it is the invalid one.
    if (!a.isValid() || !b.isValid())
        return tone;
    const double t = a.alphaF() * ActiveRingStyle::toneWeight;
    const double k = b.alphaF() * ActiveRingStyle::inkWeight;
    // With both colours opaque the weights add up to 0.42 + 0.058 = 0.478: that is the line's
    // alpha, and the tone makes up about 88% of its colour.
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
    using Style = ActiveRingStyle;
    constexpr double width = Style::lineWidth;
    strokeInside(painter, BramwickUI::Shape::rounded(Style::radius), area, width,
                 outerColor(m_tone, paletteOf(this).inkBase));
    QColor inner = m_tone;
    inner.setAlphaF(inner.alphaF() * Style::innerAlpha);
    // Inset by the line width of 1 with radius 12 - 1 = 11, so both lines' corners share a centre.
    strokeInside(painter, BramwickUI::Shape::rounded(Style::radius - width),
                 area.adjusted(width, width, -width, -width), width, inner);
}

} // namespace DodiZavudiUI
