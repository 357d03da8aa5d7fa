/*
 * Lays out and paints the cells of a heat map, with weeks as columns and weekdays as rows, one
 * step of cell plus gap apart. Hit testing and painting share that step, so a point accepted by
 * position lies in the rectangle cellRect gives. paint draws the period bands first and the cells
 * over them, asking HeatmapCellLook how each one appears. render puts the same picture into a
 * pixmap with a margin around it.
 */
#include "DodiZavudiUI/Dashboard/Training/HeatmapGrid.h"

#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::HeatmapKeyboard;
using DodiZavudiKit::HeatmapPosition;

namespace {

QColor desaturated(const QColor& color, double saturation)
{
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    // Only the saturation is scaled: 0.6 at a factor of 0.35 becomes 0.21.
    return QColor::fromHslF(h, float(s * saturation), l, a);
}

} // namespace

HeatmapCellLook HeatmapCellLook::of(const std::optional<DodiZavudiKit::HeatmapCell>& cell, const QString& tone,
                                    const DashboardPalette& palette)
{
    if (!cell)
        return {palette.well, false, 1};
    const QColor step = palette.heatStep(tone, cell->level);
    // In the period, level 0 takes its heat step with a hairline and level 2 the step alone.
    // Outside it, level 2 gets the desaturated step at opacity 0.25, and level 0 the card colour
    // at 0.18.
    if (cell->inRange)
        return {step, cell->level < 1, 1};
    if (cell->level >= 1)
        return {desaturated(step, HeatmapGrid::pastSaturation), false, HeatmapGrid::pastOpacity};
    return {palette.card2, false, HeatmapGrid::pastEmptyOpacity};
}

QSizeF HeatmapGrid::size() const
{
    const double n = double(weeks.size());
    const double rows = double(weekdays);
    // Four weeks at cell 11 and gap 3 are 44 + 9 = 53 wide and 77 + 18 = 95 high. The max keeps a
    // grid without weeks at width 0 instead of -3.
    return {cell * n + gap * std::max(n - 1, 0.0), rows * cell + (rows - 1) * gap};
}

QRectF HeatmapGrid::cellRect(HeatmapPosition at) const
{
    return {step() * double(at.week), step() * double(at.day), cell, cell};
}

std::optional<HeatmapPosition> HeatmapGrid::position(QPointF at) const
{
    const double s = step();
    // Written as a negation so that a NaN step is refused too, before it is divided by.
    if (!(s > 0) || at.x() < 0 || at.y() < 0)
        return std::nullopt;
    const double column = std::floor(at.x() / s);
    const double row = std::floor(at.y() / s);
    // With cell 11 and gap 3, x = 30 is 2 into column 2 and hits; x = 26 is 12 into column 1, past
    // its cell, and misses.
    if (at.x() - s * column > cell || at.y() - s * row > cell)
        return std::nullopt;
    // Compared as doubles, so a far-off point is refused before the conversion to integers.
    if (column >= double(weeks.size()) || row >= double(weekdays))
        return std::nullopt;
    const HeatmapPosition found{qint64(column), qint64(row)};
    return HeatmapKeyboard::cell(found, weeks) ? std::optional(found) : std::nullopt;
}

void HeatmapGrid::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (qsizetype w = 0; w < weeks.size(); ++w) {
        const auto& week = weeks[w];
        // One day in the period is enough to give the whole week its band. Neighbouring bands each
        // reach 1.5 into the gap of 3, so they meet without overlapping.
        const bool inPeriod = std::any_of(week.begin(), week.end(), [](const auto& c) { return c && c->inRange; });
        if (inPeriod) {
            painter.setBrush(palette.heatBand);
            painter.drawRect(QRectF(step() * double(w), 0, cell, size().height())
                                 .adjusted(-bandOutset, -bandOutset, bandOutset, bandOutset));
        }
    }
    for (qsizetype w = 0; w < weeks.size(); ++w) {
        for (qint64 d = 0; d < weekdays; ++d) {
            const std::optional<DodiZavudiKit::HeatmapCell> found = HeatmapKeyboard::cell({qint64(w), d}, weeks);
            const QRectF rect = cellRect({qint64(w), d});
            const HeatmapCellLook look = HeatmapCellLook::of(found, tone, palette);
            painter.setOpacity(look.opacity);
            painter.setPen(Qt::NoPen);
            painter.setBrush(look.fill);
            painter.drawRoundedRect(rect, cellRadius, cellRadius);
            if (look.hairline) {
                // A stroke is centred on its path, so moving in by half its width keeps the
                // hairline inside the cell.
                const double inset = hairlineWidth / 2;
                painter.setPen(QPen(palette.ink(hairlineOpacity), hairlineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), cellRadius - inset,
                                        cellRadius - inset);
            }
            // Back to full opacity, or the ring of a selected day outside the period would be as
            // faint as its cell.
            painter.setOpacity(1);
            if (found && selectedDay && *selectedDay == found->day) {
                painter.setPen(QPen(palette.ink(selectedOpacity), selectedWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(rect.adjusted(-selectedOutset, -selectedOutset, selectedOutset, selectedOutset),
                                        selectedRadius, selectedRadius);
            }
        }
    }
}

QPixmap HeatmapGrid::render(qreal ratio) const
{
    // Room for the period bands and rings beyond the cells.
    const QSizeF full = size() + QSizeF(2 * overhang, 2 * overhang);
    // A 53 by 95 grid becomes 57 by 99 with the overhang, 114 by 198 pixels at ratio 2. The floor
    // of one pixel avoids a null pixmap, which cannot be painted on.
    QPixmap pixmap((full * ratio).toSize().expandedTo(QSize(1, 1)));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it has to be cleared before the see-through parts
    // are drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The selection ring reaches 1.5 plus half its pen, 2 in all, which is just the overhang.
    painter.translate(overhang, overhang);
    paint(painter);
    return pixmap;
}

} // namespace DodiZavudiUI
