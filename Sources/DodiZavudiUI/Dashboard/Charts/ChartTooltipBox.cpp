/*
 * Measures and paints a chart point's readout box. The measuring and the painting step through the
 * same fonts, gaps and row heights, and painting takes its frame from the measured size, so a
 * change to the layout of one has to be made in the other. Values are set against the right edge,
 * names against the left.
 */
#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"

#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

namespace {

using Style = ChartTooltipBoxStyle;

QFont dateFont() { return BramwickUICore::systemFont(Style::dateSize, QFont::Normal); }
QFont nameFont() { return BramwickUICore::systemFont(Style::rowSize, QFont::Normal); }
QFont valueFont() { return BramwickUICore::systemFont(Style::rowSize, QFont::DemiBold); }

// The widest row sets the box's width, so valueGap is the least space left between its name and
// its value.
double rowWidth(const DodiZavudiKit::ChartPoint::Row& row)
{
    return Style::swatch + Style::swatchGap + QFontMetricsF(nameFont()).horizontalAdvance(row.name) + Style::valueGap +
           BramwickUI::TextRun::advance(valueFont(), row.text, true);
}

double rowHeight() { return QFontMetricsF(nameFont()).height(); }

} // namespace

QSizeF ChartTooltipBox::size() const
{
    double width = QFontMetricsF(dateFont()).horizontalAdvance(point.date);
    double height = QFontMetricsF(dateFont()).height();
    for (const auto& row : point.rows) {
        width = std::max(width, rowWidth(row));
        height += Style::lineGap + rowHeight();
    }
    // The minimum applies to the whole box, padding included: text 90 wide makes 106 and is raised
    // to 120, while 130 makes 146 and stays.
    return {std::max(minimumWidth, width + 2 * Style::padding), height + 2 * Style::padding};
}

void ChartTooltipBox::paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const
{
    const QRectF box(origin, size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, Style::borderWidth));
    painter.setBrush(palette.tip);
    // The pen is centred on the outline: half its width in.
    constexpr double inset = Style::borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), Style::radius, Style::radius);
    double y = box.top() + Style::padding;
    const double left = box.left() + Style::padding;
    const double right = box.right() - Style::padding;
    painter.setFont(dateFont());
    painter.setPen(palette.muted);
    const double dateHeight = QFontMetricsF(dateFont()).height();
    painter.drawText(QRectF(left, y, right - left, dateHeight), Qt::AlignLeft | Qt::AlignVCenter, point.date);
    y += dateHeight;
    for (const auto& row : point.rows) {
        y += Style::lineGap;
        const QRectF line(left, y, right - left, rowHeight());
        // The row before left a text pen behind, which would outline the swatch.
        painter.setPen(Qt::NoPen);
        painter.setBrush(coreColor(row.color, palette.muted));
        painter.drawEllipse(QRectF(left, line.center().y() - Style::swatch / 2, Style::swatch, Style::swatch));
        painter.setFont(nameFont());
        painter.setPen(palette.text);
        painter.drawText(line.adjusted(Style::swatch + Style::swatchGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         row.name);
        const QFontMetricsF value(valueFont());
        const double valueWidth = BramwickUI::TextRun::advance(valueFont(), row.text, true);
        BramwickUI::TextRun::draw(
            painter, valueFont(),
            {line.right() - valueWidth, line.top() + (line.height() - value.height()) / 2 + value.ascent()}, row.text,
            true);
        y += rowHeight();
    }
    painter.restore();
}

} // namespace DodiZavudiUI
