#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"

#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

namespace {

constexpr double padding = 8;
constexpr double swatch = 7;
constexpr double gap = 6;
constexpr double lineGap = 3;

QFont dateFont() { return BramwickUICore::systemFont(11, QFont::Normal); }
QFont nameFont() { return BramwickUICore::systemFont(12, QFont::Normal); }
QFont valueFont() { return BramwickUICore::systemFont(12, QFont::DemiBold); }

double rowWidth(const DodiZavudiKit::ChartPoint::Row& row)
{
    return swatch + gap + QFontMetricsF(nameFont()).horizontalAdvance(row.name) + 12 +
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
        height += lineGap + rowHeight();
    }
    return {std::max(minimumWidth, width + 2 * padding), height + 2 * padding};
}

void ChartTooltipBox::paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const
{
    const QRectF box(origin, size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.tip);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    double y = box.top() + padding;
    const double left = box.left() + padding;
    const double right = box.right() - padding;
    painter.setFont(dateFont());
    painter.setPen(palette.muted);
    const double dateHeight = QFontMetricsF(dateFont()).height();
    painter.drawText(QRectF(left, y, right - left, dateHeight), Qt::AlignLeft | Qt::AlignVCenter, point.date);
    y += dateHeight;
    for (const auto& row : point.rows) {
        y += lineGap;
        const QRectF line(left, y, right - left, rowHeight());
        painter.setPen(Qt::NoPen);
        painter.setBrush(coreColor(row.color, palette.muted));
        painter.drawEllipse(QRectF(left, line.center().y() - swatch / 2, swatch, swatch));
        painter.setFont(nameFont());
        painter.setPen(palette.text);
        painter.drawText(line.adjusted(swatch + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, row.name);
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
