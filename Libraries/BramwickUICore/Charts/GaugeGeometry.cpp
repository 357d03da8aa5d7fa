/*
 * Draws a ring gauge and a half-circle speedometer, each a track, a value arc and centred text.
 * The ring puts its text inside the circle, while the speedometer reserves the text height first
 * and fits the dial into what is left. Arc, needle and hub of the speedometer all use the same
 * SpeedometerDial, so they stay aligned.
 */
#include "BramwickUICore/Charts/GaugeGeometry.h"

#include "BramwickUICore/Charts/FlowBands.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Geometry/ChartMath.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

CSSFont tabularStyle(qreal size, qreal lineHeight)
{
    CSSFont css{size, QFont::DemiBold, lineHeight};
    css.tabular = true;
    return css;
}

const CSSFont captionStyle{10.5, QFont::Normal, 1.5};

// The value line and the caption line as rows of a centred column.
QList<FlowBands::Row> textRows(const QString& value, const CSSFont& valueStyle, const std::optional<QString>& caption,
                               qreal left, qreal width)
{
    QList<FlowBands::Row> rows{
        FlowBands::textRow(FlowBands::line(value, valueStyle, BW::bone(), left, width, Qt::AlignHCenter))};
    if (caption)
        rows.append(
            FlowBands::textRow(FlowBands::line(*caption, captionStyle, BW::dim(), left, width, Qt::AlignHCenter)));
    return rows;
}

// Adds up the rows without any spacing; the caller has to add that itself.
qreal rowsHeight(const QList<FlowBands::Row>& rows)
{
    qreal total = 0;
    for (const FlowBands::Row& row : rows)
        total += row.height;
    return total;
}

QPainterPath arc(const QRectF& box, qreal startDegrees, qreal sweepDegrees)
{
    QPainterPath path;
    // Without this move arcTo would first draw a line from the path's origin to the start of the
    // arc. Angles count anticlockwise from three o'clock, so a negative sweep runs clockwise.
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, sweepDegrees);
    return path;
}

} // namespace

SpeedometerDial speedometerDial(const QSizeF& canvas)
{
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    // The radius is limited by the height and by half the width. A canvas of 200 by 100 gives
    // radius 92, centre (100, 96) and stroke 12.88.
    const qreal r = std::min(h, w / 2) - 8;
    return {QPointF(w / 2, h - 4), r, std::max(0.14 * r, 6.0)};
}

QPointF speedometerNeedleEnd(const SpeedometerDial& dial, qreal fraction)
{
    // With y growing downwards the needle turns from 180 degrees on the left over 270 at the top
    // to 360 on the right, so a share of 0.5 points straight up.
    const qreal a = (180 + 180 * ChartMath::fraction(fraction, 0, 1)) * M_PI / 180;
    // The band reaches half a stroke inwards from the radius, so the tip ends another half stroke
    // short of it.
    const qreal length = dial.radius - dial.stroke;
    return dial.centre + QPointF(length * std::cos(a), length * std::sin(a));
}

ChartDrawing ringGaugeDrawing(const RingGaugeSpec& spec, const QSizeF& size)
{
    const qreal side = std::min(size.width(), size.height());
    const QRectF frame((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    // A stroke is centred on its path, so the circle is pulled in by half the line width to keep
    // the ring inside the frame.
    const qreal inset = spec.lineWidth / 2;
    const QRectF circle = frame.adjusted(inset, inset, -inset, -inset);
    ChartDrawing drawing;
    QPainterPath full;
    full.addEllipse(circle);
    drawing.shapes.append(stroked(full, {spec.track, spec.lineWidth, Qt::FlatCap, Qt::MiterJoin, {}}));
    const qreal fraction = ChartMath::fraction(spec.fraction, 0, 1);
    // A share of 0 leaves the bare track. A share of 0.25 sweeps -90 degrees, from twelve to three
    // o'clock.
    if (fraction > 0)
        drawing.shapes.append(
            stroked(arc(circle, 90, -360 * fraction), {spec.color, spec.lineWidth, Qt::RoundCap, Qt::MiterJoin, {}}));
    FlowBands::placeColumn(drawing,
                           textRows(spec.center, tabularStyle(18, 1.1), spec.caption, circle.left(), circle.width()), 0,
                           circle.center().y());
    return drawing;
}

ChartDrawing speedometerDrawing(const SpeedometerSpec& spec, const QSizeF& size)
{
    const QList<FlowBands::Row> texts = textRows(spec.value, tabularStyle(17, 1.2), spec.caption, 0, size.width());
    // Two points per row cover the gap below the dial and the gaps between rows. Value and caption
    // need 20.4 + 15.75 + 4 = 40.15.
    const qreal textHeight = rowsHeight(texts) + 2 * qreal(texts.size());
    // The dial is twice as wide as high, so the height can limit its width: 200 by 120 with 40.15
    // of text gives 159.7. If the text takes all the height, the width is 0 instead of negative.
    const qreal dialWidth = std::max(std::min(size.width(), 2 * (size.height() - textHeight)), 0.0);
    const QRectF canvas((size.width() - dialWidth) / 2, (size.height() - dialWidth / 2 - textHeight) / 2, dialWidth,
                        dialWidth / 2);
    SpeedometerDial dial = speedometerDial(canvas.size());
    // The dial was computed from the canvas's own origin; its centre must be shifted before the
    // box, gradient and needle are derived from it.
    dial.centre += canvas.topLeft();
    const qreal r = dial.radius;
    const QRectF box(dial.centre - QPointF(r, r), QSizeF(2 * r, 2 * r));

    ChartDrawing drawing;
    drawing.shapes.append(stroked(arc(box, 180, -180), {spec.track, dial.stroke, Qt::RoundCap, Qt::MiterJoin, {}}));
    ChartStroke graded{BW::green(), dial.stroke, Qt::RoundCap, Qt::MiterJoin, {}};
    graded.gradient = {BW::green(), BW::amber(), BW::red()};
    // The gradient spans the whole dial, not just the filled arc, so a share of 0.5 ends at amber
    // and only higher shares move towards red.
    graded.gradientFrom = dial.centre - QPointF(r, 0);
    graded.gradientTo = dial.centre + QPointF(r, 0);
    const qreal fraction = ChartMath::fraction(spec.fraction, 0, 1);
    drawing.shapes.append(stroked(arc(box, 180, -180 * fraction), graded));
    QPainterPath needle;
    needle.moveTo(dial.centre);
    needle.lineTo(speedometerNeedleEnd(dial, fraction));
    drawing.shapes.append(stroked(needle, roundStroke(BW::bone(), 2)));
    // Appended after the needle so that it covers the needle's root.
    ChartShape hub;
    hub.path.addEllipse(dial.centre, 4, 4);
    hub.fill = BW::bone();
    drawing.shapes.append(hub);
    // Subtracting 2 leaves the rows and the gaps between them, so the block's centre here puts the
    // first row 2 points below the canvas.
    FlowBands::placeColumn(drawing, texts, 2, canvas.bottom() + 2 + (textHeight - 2) / 2);
    return drawing;
}

} // namespace BramwickUICore
