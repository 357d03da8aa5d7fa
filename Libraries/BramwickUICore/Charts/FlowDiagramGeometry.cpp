/*
 * Draws sources, hub and sinks as three columns joined by bands. FlowLayout supplies all vertical
 * spans, while the horizontal positions come from the constants here and the given width. Spans
 * are matched to nodes by index, so the node order must stay the same from valuesOf to the labels.
 * The hub box is the last shape appended, so its outline lies over the band ends.
 */
#include "BramwickUICore/Charts/FlowDiagramGeometry.h"

#include "BramwickUICore/Charts/FlowBands.h"
#include "BramwickUICore/Charts/FlowLayout.h"
#include "BramwickUICore/Colour/BW.h"

#include <algorithm>

namespace BramwickUICore {

namespace {

constexpr qreal labelWidth = 132;
constexpr qreal barWidth = 8;
constexpr qreal hubWidth = 86;
// Leaves 8 points between a label's frame and the bar beside it.
constexpr qreal frameWidth = labelWidth - 8;
constexpr qreal hubMinHeight = 44;
constexpr qreal bandOpacity = 0.42;

using FlowBands::Row;
using FlowLayout::Span;

QList<qreal> valuesOf(const QList<FlowNode>& nodes)
{
    QList<qreal> values;
    for (const FlowNode& node : nodes)
        values.append(node.value);
    return values;
}

ChartShape bar(const QRectF& rect, const DynamicColor& color)
{
    ChartShape shape = FlowBands::roundedBox(rect, 3);
    shape.fill = color;
    return shape;
}

// The name row (symbol, then label) and the value row of a side node, flush to one edge of its frame.
void nodeLabel(ChartDrawing& drawing, const FlowNode& node, qreal left, bool trailing, qreal centreY,
               const TextMeasure& measure)
{
    const CSSFont nameStyle{11.5, QFont::Normal, 1.5};
    CSSFont valueStyle{13, QFont::DemiBold, 1.5};
    valueStyle.tabular = true;
    const Qt::Alignment align = trailing ? Qt::AlignRight : Qt::AlignLeft;
    // Room for the 11 point symbol and a 5 point gap, taken off the name only when there is a
    // symbol.
    const qreal symbolRoom = node.symbol ? 11 + 5 : 0;
    // The name's frame shrinks to the measured text so the symbol can stand right before it. A
    // name that is too long is capped at the room left and gets truncated when drawn.
    const qreal nameWidth = std::min(measure(node.label, nameStyle), frameWidth - symbolRoom);
    // For a trailing label at left 0, a 60 point name with a symbol starts at 64 and its symbol at
    // 48. A leading label puts the symbol at the left edge and the name 16 points further in.
    const qreal nameLeft = trailing ? left + frameWidth - nameWidth : left + symbolRoom;
    Row name = FlowBands::textRow(FlowBands::line(node.label, nameStyle, BW::mist(), nameLeft, nameWidth, align));
    if (node.symbol) {
        const qreal symbolLeft = trailing ? nameLeft - symbolRoom : left;
        name.symbols.append({*node.symbol, node.color, QRectF(symbolLeft, 0, 11, 11)});
    }
    const Row value =
        FlowBands::textRow(FlowBands::line(node.valueText, valueStyle, BW::bone(), left, frameWidth, align));
    FlowBands::placeColumn(drawing, {name, value}, 0, centreY);
}

// Stacks the optional symbol, the value and the name on the hub's centre; without a symbol the
// other rows close up, since the block is centred as a whole.
void hubLabel(ChartDrawing& drawing, const FlowNode& hub, qreal centreX, qreal centreY)
{
    CSSFont valueStyle{14, QFont::DemiBold, 1.5};
    valueStyle.tabular = true;
    const qreal width = hubWidth - 8;
    const qreal left = centreX - width / 2;
    QList<Row> rows;
    if (hub.symbol)
        rows.append({14, {}, {{*hub.symbol, hub.color, QRectF(centreX - 7, 0, 14, 14)}}});
    rows.append(
        FlowBands::textRow(FlowBands::line(hub.valueText, valueStyle, BW::bone(), left, width, Qt::AlignHCenter)));
    rows.append(FlowBands::textRow(
        FlowBands::line(hub.label, {11, QFont::Normal, 1.5}, BW::mist(), left, width, Qt::AlignHCenter)));
    FlowBands::placeColumn(drawing, rows, 2, centreY);
}

} // namespace

ChartDrawing flowDiagramDrawing(const FlowDiagramSpec& spec, const QSizeF& size, const TextMeasure& measure)
{
    const qreal w = size.width();
    // Neighbouring nodes stand 16 points apart, and a node without flow still gets a band 4 points
    // thick.
    const auto layout = FlowLayout::layout(valuesOf(spec.sources), valuesOf(spec.sinks), size.height(), 16, 4);
    // At width 600 the hub spans 257 to 343, and the bands run from 140 to 257 and from 343 to
    // 460. The bands need a width above 366, twice 140 plus 86, to have any length.
    const qreal hubLeft = (w - hubWidth) / 2;
    const qreal hubRight = hubLeft + hubWidth;
    // Each band has this colour at its hub end, so both sides blend into the hub alike.
    const DynamicColor hubBand = spec.hub.color.opacity(bandOpacity);

    ChartDrawing drawing;
    for (qsizetype i = 0; i < spec.sources.size(); ++i) {
        const Span s = layout.sources[i];
        const DynamicColor& color = spec.sources[i].color;
        drawing.shapes.append(FlowBands::band(labelWidth + barWidth, s, hubLeft, layout.sourceAtHub[i],
                                              color.opacity(bandOpacity), hubBand));
        drawing.shapes.append(bar(QRectF(labelWidth, s.y, barWidth, s.height), color));
    }
    const qreal sinkBarLeft = w - labelWidth - barWidth;
    for (qsizetype i = 0; i < spec.sinks.size(); ++i) {
        const Span k = layout.sinks[i];
        const DynamicColor& color = spec.sinks[i].color;
        drawing.shapes.append(
            FlowBands::band(hubRight, layout.sinkAtHub[i], sinkBarLeft, k, hubBand, color.opacity(bandOpacity)));
        drawing.shapes.append(bar(QRectF(sinkBarLeft, k.y, barWidth, k.height), color));
    }

    const qreal boxHeight = std::max(layout.hub.height, hubMinHeight);
    // A thin hub grows equally up and down: 20 points at y 90 become a box from 78 to 122. Its
    // centre stays put, so the hub label can use the layout's own centre.
    const qreal boxTop = layout.hub.y - (boxHeight - layout.hub.height) / 2;
    ChartShape box = FlowBands::roundedBox(QRectF(hubLeft, boxTop, hubWidth, boxHeight), 10);
    box.fill = BW::graphite();
    box.stroke = ChartStroke{spec.hub.color.opacity(0.7), 1, Qt::FlatCap, Qt::MiterJoin, {}};
    drawing.shapes.append(box);

    // Source labels are flush right and sink labels flush left, so both lean towards their bars.
    for (qsizetype i = 0; i < spec.sources.size(); ++i)
        nodeLabel(drawing, spec.sources[i], 0, true, layout.sources[i].y + layout.sources[i].height / 2, measure);
    for (qsizetype i = 0; i < spec.sinks.size(); ++i)
        nodeLabel(drawing, spec.sinks[i], w - frameWidth, false, layout.sinks[i].y + layout.sinks[i].height / 2,
                  measure);
    hubLabel(drawing, spec.hub, w / 2, layout.hub.y + layout.hub.height / 2);
    return drawing;
}

} // namespace BramwickUICore
