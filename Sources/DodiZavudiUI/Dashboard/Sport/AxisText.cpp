/*
 * Measures and draws single-line axis labels in one font and colour. Each draw method sets the
 * painter's font and pen itself and leaves them set, so callers must not rely on their own
 * afterwards. Two methods place text by its baseline, while drawInBox centres it vertically on a
 * point.
 */
#include "DodiZavudiUI/Dashboard/Sport/AxisText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

namespace {
QColor axisColor() { return coreColor(QStringLiteral("#666666"), Qt::gray); }
} // namespace

AxisText::AxisText() : font(BramwickUICore::systemFont(size, QFont::Normal)) {}

double AxisText::width(const QString& text) const { return QFontMetricsF(font).horizontalAdvance(text); }

void AxisText::drawCentred(QPainter& painter, const QString& text, double x, double baseline) const
{
    painter.setFont(font);
    painter.setPen(axisColor());
    painter.drawText(QPointF(x - width(text) / 2, baseline), text);
}

void AxisText::drawTrailing(QPainter& painter, const QString& text, double x, double baseline) const
{
    painter.setFont(font);
    painter.setPen(axisColor());
    painter.drawText(QPointF(x - width(text), baseline), text);
}

void AxisText::drawInBox(QPainter& painter, const QString& text, QPointF centre, double boxWidth,
                         Qt::Alignment align) const
{
    const QFontMetricsF metrics(font);
    // The box grows to fit longer text, so alignment matters only for shorter text: in a box 36
    // wide, right-aligned text ends 18 right of the centre.
    const double w = std::max(boxWidth, width(text));
    const QRectF box(centre.x() - w / 2, centre.y() - metrics.height() / 2, w, metrics.height());
    painter.setFont(font);
    painter.setPen(axisColor());
    painter.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

} // namespace DodiZavudiUI
