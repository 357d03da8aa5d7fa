#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"
#include "BramwickUICore/Charts/FlowNode.h"

#include <QSizeF>

namespace BramwickUICore {

struct SplitFlowDiagramSpec {
    FlowNode source;
    QList<FlowNode> middle;
    QString hubID;
    QList<FlowNode> targets;
};

// The horizontal plan of a split flow diagram at a width; below about 300 points the room of the
// hub's bands runs backwards, as drawn.
struct SplitFlowColumns {
    qreal targetWidth = 0;
    qreal leftRoom = 0;
    qreal middleLeft = 0;
    qreal hubBandLeft = 0;
};
SplitFlowColumns splitFlowColumns(qreal width);

// Index of the first middle node carrying the hub's id, -1 when none does.
int splitFlowHub(const SplitFlowDiagramSpec& spec);
// Source, middle nodes, then the targets when there is a hub.
QList<FlowNode> splitFlowSpokenNodes(const SplitFlowDiagramSpec& spec);

ChartDrawing splitFlowDiagramDrawing(const SplitFlowDiagramSpec& spec, const QSizeF& size, const TextMeasure& measure);

} // namespace BramwickUICore
