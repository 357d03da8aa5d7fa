/*
 * Lays out and draws a line chart with an optional band, markers, a second vertical scale and a
 * hover highlight. multiLineFrame has to run first: it fixes the margins and both scale tops, and
 * hover, tip position, marker labels and drawing take their coordinates from that frame. It
 * therefore has to be rebuilt whenever the spec, the size or the text measure changes. The drawing
 * appends axes, band, markers and hover line before the series, and the secondary series last.
 */
#include "BramwickUICore/Charts/MultiLineGeometry.h"

#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"
#include "BramwickUICore/Colour/BW.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BramwickUICore {

namespace {

const CSSFont axisStyle{10, QFont::Normal, 1.2};
const CSSFont markerStyle{10, QFont::DemiBold, 1.2};
constexpr qreal lineHeight = 12;

ChartMath::Samples highsOf(const std::optional<ChartBand>& band) { return band ? band->high : ChartMath::Samples{}; }

QPainterPath dot(const QPointF& centre, qreal diameter)
{
    QPainterPath path;
    path.addEllipse(centre, diameter / 2, diameter / 2);
    return path;
}

ChartShape filled(const QPainterPath& path, const DynamicColor& color)
{
    ChartShape shape;
    shape.path = path;
    shape.fill = color;
    return shape;
}

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// The runs of a series between its gaps, each flushed through draw.
template <typename Draw> void forEachRun(const ChartSeries& series, const MultiLineFrame& frame, qreal top, Draw draw)
{
    // Values 3, gap, 5, 6 give one run of a single point and one of two points. Runs of one are
    // passed on as well, and draw decides how a lone point looks.
    QList<QPointF> run;
    for (qsizetype j = 0; j < series.values.size(); ++j) {
        if (!series.values[j]) {
            if (!run.isEmpty())
                draw(run);
            run.clear();
            continue;
        }
        run.append({frame.x(j), frame.y(*series.values[j], top)});
    }
    // The last run has no gap after it that would flush it.
    if (!run.isEmpty())
        draw(run);
}

void hoverDot(ChartDrawing& drawing, const ChartSeries& series, const MultiLineFrame& frame, qreal top,
              std::optional<int> hover)
{
    // The hover index comes from the labels, so it may lie past the end of a shorter series or on
    // a gap; neither gets a dot.
    if (hover && *hover < series.values.size() && series.values[*hover])
        drawing.shapes.append(filled(dot({frame.x(*hover), frame.y(*series.values[*hover], top)}, 6), series.color));
}

void drawSeries(ChartDrawing& drawing, const ChartSeries& series, const MultiLineFrame& frame)
{
    const qreal base = frame.size.height() - frame.padB;
    forEachRun(series, frame, frame.top, [&](const QList<QPointF>& run) {
        // Dashed takes precedence: such a series gets no area even if fill is set, and no separate
        // dot for a lone point.
        if (series.dashed) {
            drawing.shapes.append(
                stroked(ChartCurves::smoothCurve(run), {series.color, 1.3, Qt::RoundCap, Qt::MiterJoin, {3, 3}}));
        } else if (run.size() == 1) {
            drawing.shapes.append(filled(dot(run.first(), 5), series.color));
        } else {
            const QPainterPath curve = ChartCurves::smoothCurve(run);
            if (series.fill)
                drawing.shapes.append(ChartCurves::areaUnder(curve, run, base, series.color));
            drawing.shapes.append(stroked(curve, roundStroke(series.color, 1.8)));
        }
    });
}

void drawSecondary(ChartDrawing& drawing, const ChartSeries& series, const MultiLineFrame& frame)
{
    // Runs are placed on the secondary scale, so a point level with one of the main series can
    // stand for a quite different value.
    forEachRun(series, frame, frame.secondaryTop, [&](const QList<QPointF>& run) {
        if (run.size() == 1)
            drawing.shapes.append(filled(dot(run.first(), 5), series.color));
        else
            drawing.shapes.append(
                stroked(ChartCurves::smoothCurve(run), {series.color, 1.5, Qt::RoundCap, Qt::MiterJoin, {4, 3}}));
    });
}

void drawBand(ChartDrawing& drawing, const ChartBand& band, const MultiLineFrame& frame)
{
    // The two edges and the labels may differ in length; only indices that exist in all three are
    // used.
    const qsizetype n = std::min({frame.labelCount, band.low.size(), band.high.size()});
    QList<QPointF> upper;
    QList<QPointF> lower;
    for (qsizetype j = 0; j < n; ++j) {
        // An index that lacks either edge is skipped and does not split the band, unlike a gap in
        // a series: the band simply spans from the index before to the one after.
        if (band.low[j] && band.high[j]) {
            upper.append({frame.x(j), frame.y(*band.high[j], frame.top)});
            lower.append({frame.x(j), frame.y(*band.low[j], frame.top)});
        }
    }
    if (upper.size() < 2)
        return;
    QPainterPath path = ChartCurves::smoothCurve(upper);
    // The upper edge is smoothed from left to right, then the lower one is walked backwards in
    // straight pieces, so that the closed outline encloses the area between them.
    for (auto it = lower.crbegin(); it != lower.crend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    drawing.shapes.append(filled(path, band.color.opacity(0.12)));
}

void drawAxes(ChartDrawing& drawing, const MultiLineSpec& spec, const MultiLineFrame& frame)
{
    const qreal w = frame.size.width();
    const auto& secondaryFormat = spec.secondaryFormat ? spec.secondaryFormat : spec.format;
    for (const qreal v : {0.0, frame.top / 2, frame.top}) {
        const qreal y = frame.y(v, frame.top);
        drawing.shapes.append(
            stroked(line({frame.padL, y}, {w - frame.padR, y}), {BW::grid(), 1, Qt::FlatCap, Qt::MiterJoin, {}}));
        const QRectF left(0, y - lineHeight / 2, frame.padL - 6, lineHeight);
        drawing.texts.append({spec.format(v), axisStyle, BW::axis(), left, Qt::AlignRight});
        if (spec.secondary) {
            const QRectF right(w - frame.padR + 6, y - lineHeight / 2, std::max(frame.padR - 6, 0.0), lineHeight);
            drawing.texts.append(
                {secondaryFormat(v / frame.top * frame.secondaryTop), axisStyle, BW::axis(), right, Qt::AlignLeft});
        }
    }
    const qsizetype n = spec.labels.size();
    const qreal plotWidth = w - frame.padL - frame.padR;
    const qreal bottom = frame.size.height() - 2 - lineHeight;
    // Each label gets a frame half the plot wide. Its left edge is passed in, so callers step back
    // a quarter of the plot to centre a label and half of it to end one at its point.
    const auto label = [&](qsizetype i, qreal left, Qt::Alignment align) {
        drawing.texts.append(
            {spec.labels[i], axisStyle, BW::axis(), QRectF(left, bottom, plotWidth / 2, lineHeight), align});
    };
    if (n == 1) {
        label(0, frame.x(0) - plotWidth / 4, Qt::AlignHCenter);
        return;
    }
    if (n < 2)
        return;
    label(0, frame.x(0), Qt::AlignLeft);
    // With two labels the middle index 1 is already the last one and would be drawn twice.
    if (n / 2 != n - 1)
        label(n / 2, frame.x(n / 2) - plotWidth / 4, Qt::AlignHCenter);
    label(n - 1, frame.x(n - 1) - plotWidth / 2, Qt::AlignRight);
}

} // namespace

qreal MultiLineFrame::x(qsizetype index) const
{
    const qreal w = size.width();
    // One label has no spacing to divide by, so it goes to the middle of the plot: width 300 with
    // margins 44 and 10 gives 167.
    if (labelCount < 2)
        return (w + padL - padR) / 2;
    return padL + (w - padL - padR) / qreal(labelCount - 1) * qreal(index);
}

qreal MultiLineFrame::y(qreal value, qreal scaleTop) const
{
    // Coordinates grow downwards, so a fraction of 1 gives padT and a fraction of 0 the bottom
    // edge of the plot.
    return padT + (size.height() - padT - padB) * (1 - ChartCurves::verticalFraction(value, scaleTop));
}

MultiLineFrame multiLineFrame(const MultiLineSpec& spec, const QSizeF& size, const TextMeasure& measure)
{
    MultiLineFrame frame;
    frame.size = size;
    frame.labelCount = spec.labels.size();
    // The larger margin holds both marker lanes, the lower of which ends at 13 + 2 + 12 = 27.
    frame.padT = spec.markerLabels && !spec.markers.isEmpty() ? 34 : 8;
    QList<ChartMath::Samples> values;
    for (const ChartSeries& s : spec.series)
        values.append(s.values);
    frame.top =
        ChartMath::multiLineTop(values, spec.band ? std::optional(highsOf(spec.band)) : std::nullopt, spec.ceiling);
    // Needs frame.top from the step before, because the left margin is sized by the formatted axis
    // values.
    frame.padL = ChartMath::axisPadLeft(frame.top, [&](qreal v) { return measure(spec.format(v), axisStyle); });
    if (spec.secondary) {
        frame.secondaryTop = ChartMath::secondaryTop(spec.secondary->values);
        const auto& format = spec.secondaryFormat ? spec.secondaryFormat : spec.format;
        qreal widest = 0;
        // These are the three values drawAxes prints on the right. The texts start 6 of the 10
        // extra points away from the plot, which leaves 4 beyond the widest.
        for (const qreal v : {0.0, frame.secondaryTop / 2, frame.secondaryTop})
            widest = std::max(widest, measure(format(v), axisStyle));
        frame.padR = std::ceil(widest) + 10;
    }
    return frame;
}

std::optional<int> multiLineHover(const MultiLineFrame& frame, qreal x)
{
    return ChartMath::nearestIndex(x, frame.labelCount, frame.size.width(), frame.padL, frame.padR);
}

QPointF multiLineTipPlace(const MultiLineFrame& frame, int index)
{
    return {std::max(std::min(frame.x(index) + 14, frame.size.width() - 170), 8.0), frame.padT};
}

QList<ChartText> multiLineMarkerLabels(const MultiLineSpec& spec, const MultiLineFrame& frame,
                                       const TextMeasure& measure)
{
    // Lanes are filled from left to right, which works only in index order. The stable sort lets
    // markers with the same index keep the order of the spec, so the earlier one chooses its lane
    // first.
    QList<ChartMarker> sorted = spec.markers;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ChartMarker& a, const ChartMarker& b) { return a.index < b.index; });
    qreal laneEnd[2] = {-std::numeric_limits<qreal>::infinity(), -std::numeric_limits<qreal>::infinity()};
    QList<ChartText> texts;
    for (const ChartMarker& marker : sorted) {
        if (marker.index < 0 || marker.index >= frame.labelCount)
            continue;
        const qreal tw = measure(marker.label, markerStyle);
        // Centred on the marker, then moved inside the plot. The right limit is applied last, so a
        // text wider than the plot overhangs on the left.
        const qreal start =
            std::min(std::max(frame.x(marker.index) - tw / 2, frame.padL), frame.size.width() - frame.padR - tw);
        for (int lane = 0; lane < 2; ++lane) {
            // More than six points must stay free: after a text ending at 100, one starting at 107
            // fits the same lane, while one starting at 106 has to try the next.
            if (laneEnd[lane] + 6 < start) {
                texts.append({marker.label, markerStyle, marker.color, QRectF(start, 13 * lane + 2, tw, lineHeight)});
                laneEnd[lane] = start + tw;
                break;
            }
        }
    }
    return texts;
}

ChartDrawing multiLineDrawing(const MultiLineSpec& spec, const MultiLineFrame& frame, std::optional<int> hover,
                              const TextMeasure& measure, const DynamicColor& hoverLine)
{
    const qreal bottom = frame.size.height() - frame.padB;
    ChartDrawing drawing;
    drawAxes(drawing, spec, frame);
    if (spec.band)
        drawBand(drawing, *spec.band, frame);
    // A marker with a valid index gets its line here even if its text found no free lane.
    for (const ChartMarker& marker : spec.markers) {
        if (marker.index < 0 || marker.index >= frame.labelCount)
            continue;
        const qreal x = frame.x(marker.index);
        drawing.shapes.append(stroked(line({x, spec.markerLabels ? 30.0 : 8.0}, {x, bottom}),
                                      {marker.color.opacity(0.55), 1, Qt::FlatCap, Qt::MiterJoin, {3, 3}}));
    }
    if (spec.markerLabels)
        drawing.texts += multiLineMarkerLabels(spec, frame, measure);
    if (hover)
        drawing.shapes.append(stroked(line({frame.x(*hover), frame.padT}, {frame.x(*hover), bottom}),
                                      {hoverLine, 1, Qt::FlatCap, Qt::MiterJoin, {}}));
    for (const ChartSeries& series : spec.series) {
        drawSeries(drawing, series, frame);
        hoverDot(drawing, series, frame, frame.top, hover);
    }
    if (spec.secondary) {
        drawSecondary(drawing, *spec.secondary, frame);
        // Has to use the same top as drawSecondary, or the dot would leave its line.
        hoverDot(drawing, *spec.secondary, frame, frame.secondaryTop, hover);
    }
    return drawing;
}

} // namespace BramwickUICore
