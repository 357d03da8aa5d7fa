#include "BramwickUI/Charts/ChartReplay.h"

#include "BramwickUI/Resolve.h"

#include <QLinearGradient>
#include <QPainter>

namespace BramwickUI {

namespace {

using namespace BramwickUICore;

QPen penFor(const ChartStroke& stroke, const QWidget* widget)
{
    QPen pen(resolved(stroke.color, widget), stroke.width, Qt::SolidLine, stroke.cap, stroke.join);
    pen.setMiterLimit(10);
    if (!stroke.dash.isEmpty() && stroke.width > 0) {
        // QPen measures dashes in pen widths.
        QList<qreal> pattern;
        for (const qreal d : stroke.dash)
            pattern.append(d / stroke.width);
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush gradientBrush(const ChartGradient& g, const QWidget* widget)
{
    QLinearGradient linear(g.from, g.to);
    linear.setColorAt(0, resolved(g.color.opacity(g.startOpacity), widget));
    linear.setColorAt(1, resolved(g.color.opacity(g.endOpacity), widget));
    return linear;
}

} // namespace

void replay(QPainter& painter, const ChartDrawing& drawing, const QWidget* widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ChartShape& shape : drawing.shapes) {
        painter.save();
        if (shape.clip)
            painter.setClipRect(*shape.clip, Qt::IntersectClip);
        if (shape.gradient)
            painter.fillPath(shape.path, gradientBrush(*shape.gradient, widget));
        if (shape.fill)
            painter.fillPath(shape.path, resolved(*shape.fill, widget));
        if (shape.stroke)
            painter.strokePath(shape.path, penFor(*shape.stroke, widget));
        painter.restore();
    }
}

} // namespace BramwickUI
