#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"
#include "BramwickUICore/Charts/FlowNode.h"

#include <QSizeF>

namespace BramwickUICore {

struct FlowDiagramSpec {
    QList<FlowNode> sources;
    FlowNode hub;
    QList<FlowNode> sinks;
};

// Sources flowing into one hub and out to sinks: bands, bars, the hub box and the labels.
ChartDrawing flowDiagramDrawing(const FlowDiagramSpec& spec, const QSizeF& size, const TextMeasure& measure);

} // namespace BramwickUICore
