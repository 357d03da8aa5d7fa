/*
 * Sizes and draws a small box with a time over a stack of figure lines. Both size() and paint()
 * take their lines from figures() and step down by the same line heights and gaps, so a change to
 * the spacing in one must be made in the other. Nothing is cached: lines and size are worked out
 * anew on each call.
 */
#include "DodiZavudiUI/Dashboard/Workout/RouteTip.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

namespace {

QFont timeFont() { return BramwickUICore::systemFont(RouteTip::timeSize, QFont::Bold); }
QFont figureFont() { return BramwickUICore::systemFont(RouteTip::figureSize, QFont::Normal); }

} // namespace

QStringList RouteTip::figures() const
{
    // Distance and pace always give a line, the other three only when they hold a value, so there
    // are two to five lines.
    QStringList lines{readout.distance, readout.pace};
    for (const auto& optional : {readout.hr, readout.elevation, readout.kcal})
        if (optional)
            lines.append(*optional);
    return lines;
}

QSizeF RouteTip::size() const
{
    const QFontMetricsF time(timeFont());
    const QFontMetricsF figure(figureFont());
    double width = time.horizontalAdvance(readout.time);
    double height = time.height();
    for (const QString& line : figures()) {
        width = std::max(width, figure.horizontalAdvance(line));
        height += lineGap + figure.height();
    }
    // The minimum applies to the padded width: text 90 wide gives 90 + 17.6 = 107.6 and becomes
    // 120, while 110.3 gives 111 + 17.6 = 128.6.
    return {std::max(minWidth, std::ceil(width) + 2 * padHorizontal), height + 2 * padVertical};
}

void RouteTip::paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const
{
    const QRectF box(origin, size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so moving the path in by half the border keeps the whole
    // stroke inside the box.
    const double inset = borderWidth / 2;
    painter.setPen(QPen(palette.border, borderWidth));
    painter.setBrush(palette.tip);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), cornerRadius - inset, cornerRadius - inset);

    const QFontMetricsF time(timeFont());
    const QFontMetricsF figure(figureFont());
    const double left = box.left() + padHorizontal;
    double top = box.top() + padVertical;
    painter.setFont(timeFont());
    painter.setPen(palette.text);
    painter.drawText(QPointF(left, top + time.ascent()), readout.time);
    top += time.height();
    painter.setFont(figureFont());
    painter.setPen(palette.muted);
    for (const QString& line : figures()) {
        top += lineGap;
        painter.drawText(QPointF(left, top + figure.ascent()), line);
        top += figure.height();
    }
    painter.restore();
}

} // namespace DodiZavudiUI
