/*
 * Draws a flow from one source block through a column of middle blocks to a column of targets,
 * which are fed by a single middle node, the hub. The hub is looked up by id, and without a match
 * the targets are dropped. splitFlowColumns then gives the horizontal positions and
 * SplitFlowLayout the vertical spans, and the drawing pairs both with the nodes by index. Bands
 * are appended before the blocks, and the labels come last.
 */
#include "BramwickUICore/Charts/SplitFlowDiagramGeometry.h"

#include "BramwickUICore/Charts/FlowBands.h"
#include "BramwickUICore/Charts/SplitFlowLayout.h"
#include "BramwickUICore/Colour/BW.h"

#include <algorithm>

namespace BramwickUICore {

namespace {

constexpr qreal blockWidth = 96;
constexpr qreal gapX = 6;
// A band at least this thick carries its value itself; from bigBand on the value is set larger.
constexpr qreal inBand = 18;
constexpr qreal bigBand = 30;
// Leaves four points free on either side of a label centred in its block.
constexpr qreal labelFrame = blockWidth - 8;
const SplitFlowLayout::Metrics metrics{6, 6, 14, 72, 10, 32};

using FlowBands::Row;
using FlowLayout::Span;

qreal centreOf(const Span& s) { return s.y + s.height / 2; }

QList<qreal> valuesOf(const QList<FlowNode>& nodes)
{
    QList<qreal> values;
    for (const FlowNode& node : nodes)
        values.append(node.value);
    return values;
}

// Graphite, tinted with the node's colour and outlined in it.
void block(ChartDrawing& drawing, const QRectF& rect, qreal radius, const DynamicColor& color)
{
    // Two shapes are needed because a fill at 0.12 alone would barely cover what lies beneath. The
    // outline belongs to the second, so the ground does not paint over it.
    ChartShape ground = FlowBands::roundedBox(rect, radius);
    ground.fill = BW::graphite();
    ChartShape tint = FlowBands::roundedBox(rect, radius);
    tint.fill = color.opacity(0.12);
    tint.stroke = ChartStroke{color.opacity(0.55), 1, Qt::FlatCap, Qt::MiterJoin, {}};
    drawing.shapes.append({ground, tint});
}

CSSFont style(qreal size, QFont::Weight weight, qreal lineHeight, bool tabular = false)
{
    CSSFont css{size, weight, lineHeight};
    css.tabular = tabular;
    return css;
}

Row centredText(const QString& text, const CSSFont& css, const DynamicColor& color, qreal centreX, qreal width)
{
    return FlowBands::textRow(FlowBands::line(text, css, color, centreX - width / 2, width, Qt::AlignHCenter));
}

Row symbolRow(const QString& name, const DynamicColor& color, qreal pointSize, qreal centreX, qreal below = 0)
{
    // The extra height goes under the symbol and leaves its frame alone: sourceLabel asks for 22 +
    // 4, which sets the symbol further off from the value.
    return {pointSize + below, {}, {{name, color, QRectF(centreX - pointSize / 2, 0, pointSize, pointSize)}}};
}

void bandValue(ChartDrawing& drawing, const QString& text, qreal thickness, qreal centreX, qreal centreY, qreal width)
{
    Row row =
        centredText(text, style(thickness >= bigBand ? 16 : 14, QFont::Bold, 1.2, true), BW::bone(), centreX, width);
    row.texts[0].shadow = BW::void_().opacity(0.6);
    FlowBands::placeColumn(drawing, {row}, 0, centreY);
}

void sourceLabel(ChartDrawing& drawing, const FlowNode& node, const Span& box)
{
    QList<Row> rows;
    if (node.symbol)
        rows.append(symbolRow(*node.symbol, node.color, 22, blockWidth / 2, 4));
    rows.append(centredText(node.valueText, style(20, QFont::Bold, 1.2, true), BW::bone(), blockWidth / 2, labelFrame));
    rows.last().texts[0].minimumScale = 0.7;
    rows.append(centredText(node.label, style(12, QFont::Normal, 1.5), BW::mist(), blockWidth / 2, labelFrame));
    if (node.detail)
        rows.append(centredText(*node.detail, style(11, QFont::Normal, 1.5), BW::dim(), blockWidth / 2, labelFrame));
    FlowBands::placeColumn(drawing, rows, 3, centreOf(box));
}

void middleLabel(ChartDrawing& drawing, const FlowNode& node, bool showValue, qreal centreX, const Span& box)
{
    QList<Row> rows;
    if (node.symbol)
        rows.append(symbolRow(*node.symbol, node.color, 17, centreX));
    if (showValue)
        rows.append(
            centredText(node.valueText, style(13, QFont::DemiBold, 1.2, true), BW::bone(), centreX, labelFrame));
    rows.append(centredText(node.label, style(11.5, QFont::Normal, 1.2), BW::mist(), centreX, labelFrame));
    rows.last().texts[0].minimumScale = 0.8;
    if (node.detail) {
        rows.append(centredText(*node.detail, style(11, QFont::Normal, 1.2), BW::dim(), centreX, labelFrame));
        rows.last().texts[0].minimumScale = 0.8;
    }
    FlowBands::placeColumn(drawing, rows, 2, centreOf(box));
}

// Symbol, name over detail, and the value flush right, inside the box with 14 points either side.
void targetRow(ChartDrawing& drawing, const FlowNode& node, qreal left, qreal width, const Span& box,
               const TextMeasure& measure)
{
    const CSSFont valueStyle = style(13, QFont::Bold, 1.2, true);
    const qreal inner = width - 28;
    // The symbol is centred in a column of 18 points, hence the centre at left + 14 + 9 below,
    // followed by a gap of 8.
    const qreal symbolRoom = node.symbol ? 18 + 8 : 0;
    // The value takes its width first and the name gets the rest. With a width of 200, a symbol
    // and a value measuring 40, inner is 172 and the name keeps 172 - 26 - 6 - 40 - 8 = 92. The
    // lower bounds keep both widths from going negative in a narrow box.
    const qreal valueWidth = std::min(measure(node.valueText, valueStyle), std::max(inner - symbolRoom - 6, 0.0));
    const qreal textLeft = left + 14 + symbolRoom;
    const qreal textWidth = std::max(inner - symbolRoom - 6 - valueWidth - 8, 0.0);
    const qreal centre = centreOf(box);
    if (node.symbol)
        FlowBands::placeColumn(drawing, {symbolRow(*node.symbol, node.color, 12, left + 14 + 9)}, 0, centre);
    QList<Row> names{FlowBands::textRow(
        FlowBands::line(node.label, style(13, QFont::Normal, 1.2), BW::bone(), textLeft, textWidth, Qt::AlignLeft))};
    if (node.detail)
        names.append(FlowBands::textRow(FlowBands::line(*node.detail, style(11.5, QFont::Normal, 1.2), BW::mist(),
                                                        textLeft, textWidth, Qt::AlignLeft)));
    FlowBands::placeColumn(drawing, names, 1, centre);
    FlowBands::placeColumn(
        drawing,
        {FlowBands::textRow(FlowBands::line(node.valueText, valueStyle, BW::bone(), left + width - 14 - valueWidth,
                                            valueWidth, Qt::AlignRight))},
        0, centre);
}

qsizetype largestTarget(const QList<FlowNode>& targets)
{
    qsizetype best = 0;
    // The strict comparison below lets the first of several equal targets win. An empty list also
    // gives 0, so callers have to check for targets before using the index.
    for (qsizetype i = 1; i < targets.size(); ++i)
        if (targets[i].value > targets[best].value)
            best = i;
    return best;
}

} // namespace

SplitFlowColumns splitFlowColumns(qreal w)
{
    // Targets take 0.3 of the width within 150 to 280, but give way so that each of the two band
    // areas can keep 24 points. For a width of 600 the limits are 336 and 180, so t is 180, l is
    // (600 - 192 - 180 - 24) / 2 = 102, the middle column starts at 210 and the hub bands at 312.
    const qreal t = std::max(std::min(w - 2 * blockWidth - 4 * gapX - 48, std::clamp(0.3 * w, 150.0, 280.0)), 60.0);
    // Below a width of 324 both lower bounds apply: the left bands stay 24 wide, while the hub
    // bands, which end at the right-aligned targets, shrink to w - 300.
    const qreal l = std::max((w - 2 * blockWidth - t - 4 * gapX) / 2, 24.0);
    const qreal m = blockWidth + 2 * gapX + l;
    return {t, l, m, m + blockWidth + gapX};
}

int splitFlowHub(const SplitFlowDiagramSpec& spec)
{
    for (qsizetype i = 0; i < spec.middle.size(); ++i)
        if (spec.middle[i].id == spec.hubID)
            return int(i);
    // Tells callers that there is no hub; they test for it before indexing the middle nodes.
    return -1;
}

QList<FlowNode> splitFlowSpokenNodes(const SplitFlowDiagramSpec& spec)
{
    QList<FlowNode> nodes = QList<FlowNode>{spec.source} + spec.middle;
    // Follows the same rule as the drawing, so targets that are not drawn are not spoken either.
    if (splitFlowHub(spec) >= 0)
        nodes += spec.targets;
    return nodes;
}

ChartDrawing splitFlowDiagramDrawing(const SplitFlowDiagramSpec& spec, const QSizeF& size, const TextMeasure& measure)
{
    const qreal w = size.width();
    const int hub = splitFlowHub(spec);
    // Emptying the list here spares the loops below a check of their own: spec.middle[hub] is
    // reached only if there are targets, and so only with a valid hub.
    const QList<FlowNode> targets = hub >= 0 ? spec.targets : QList<FlowNode>{};
    const auto layout = SplitFlowLayout::layout(valuesOf(spec.middle), hub, valuesOf(targets), size.height(), metrics);
    const SplitFlowColumns c = splitFlowColumns(w);
    const qreal sourceBandLeft = blockWidth + gapX;
    const qreal middleBandRight = c.middleLeft - gapX;
    const qreal targetLeft = w - c.targetWidth;
    const qreal targetBandRight = targetLeft - gapX;

    ChartDrawing drawing;
    for (qsizetype i = 0; i < spec.middle.size(); ++i)
        drawing.shapes.append(FlowBands::band(sourceBandLeft, layout.sourceBands[i], middleBandRight,
                                              layout.middleBands[i], spec.source.color.opacity(0.5),
                                              spec.middle[i].color.opacity(0.7)));
    for (qsizetype i = 0; i < targets.size(); ++i)
        drawing.shapes.append(FlowBands::band(c.hubBandLeft, layout.hubBands[i], targetBandRight, layout.targetBands[i],
                                              spec.middle[hub].color.opacity(0.5), targets[i].color.opacity(0.7)));
    const Span source = layout.source;
    // Half the height limits the corner radius, so a thin block ends in round caps instead of
    // getting corners taller than itself.
    block(drawing, QRectF(0, source.y, blockWidth, source.height), std::min(source.height / 2, 16.0),
          spec.source.color);
    for (qsizetype i = 0; i < spec.middle.size(); ++i) {
        const Span m = layout.middle[i];
        block(drawing, QRectF(c.middleLeft, m.y, blockWidth, m.height), std::min(m.height / 2, 14.0),
              spec.middle[i].color);
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Span t = layout.targets[i];
        block(drawing, QRectF(targetLeft, t.y, c.targetWidth, t.height),
              std::min(t.height / 2, t.height > 60 ? 12.0 : 10.0), targets[i].color);
    }

    sourceLabel(drawing, spec.source, source);
    for (qsizetype i = 0; i < spec.middle.size(); ++i) {
        const qreal thickness = layout.middleBands[i].height;
        // The two ends of a band can sit at different heights, so the value goes midway between
        // their centres.
        if (thickness >= inBand)
            bandValue(drawing, spec.middle[i].valueText, thickness, (sourceBandLeft + middleBandRight) / 2,
                      (centreOf(layout.sourceBands[i]) + centreOf(layout.middleBands[i])) / 2,
                      middleBandRight - sourceBandLeft);
        // Gets the value exactly when the band was too thin for it, so it appears once, either on
        // the band or in the block.
        middleLabel(drawing, spec.middle[i], thickness < inBand, c.middleLeft + blockWidth / 2, layout.middle[i]);
    }
    if (!targets.isEmpty()) {
        // Only the band of the largest target is labelled. Nothing is lost if it is too thin,
        // since targetRow prints the value of each target in its box.
        const qsizetype top = largestTarget(targets);
        const qreal thickness = layout.targetBands[top].height;
        if (thickness >= inBand)
            bandValue(drawing, targets[top].valueText, thickness, (c.hubBandLeft + targetBandRight) / 2,
                      (centreOf(layout.hubBands[top]) + centreOf(layout.targetBands[top])) / 2,
                      std::max(targetBandRight - c.hubBandLeft, 0.0));
    }
    for (qsizetype i = 0; i < targets.size(); ++i)
        targetRow(drawing, targets[i], targetLeft, c.targetWidth, layout.targets[i], measure);
    return drawing;
}

} // namespace BramwickUICore
