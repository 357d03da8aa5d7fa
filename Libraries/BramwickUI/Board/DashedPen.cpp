/*
 * Converts dash lengths from points to pen widths: 6 and 4 at width 1.2 become 5 and about 3.33,
 * so width must not be zero.
 */
#include "BramwickUI/Board/DashedPen.h"

#include <QList>

namespace BramwickUI {

QPen dashedPen(const QColor& color, qreal width, std::initializer_list<qreal> dashPoints)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    QList<qreal> pattern;
    for (const qreal length : dashPoints)
        pattern.append(length / width);
    pen.setDashPattern(pattern);
    return pen;
}

} // namespace BramwickUI
