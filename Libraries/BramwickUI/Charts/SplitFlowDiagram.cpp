/*
 * Turns a source, its middle nodes, a hub name and the hub's targets into one spec, from which
 * both the drawing and the spoken value are derived, so a change to the spec reaches both.
 */
#include "BramwickUI/Charts/SplitFlowDiagram.h"

#include "BramwickUI/Charts/ChartReplay.h"

namespace BramwickUI {

SplitFlowDiagram::SplitFlowDiagram(FlowNode source, QList<FlowNode> middle, const QString& hub, QList<FlowNode> targets,
                                   const QString& accessibility, QWidget* parent)
    : ChartCanvas(parent), m_spec{std::move(source), std::move(middle), hub, std::move(targets)}
{
    setAccessibleName(accessibility);
}

BramwickUICore::ChartDrawing SplitFlowDiagram::drawing(const QSizeF& size) const
{
    return BramwickUICore::splitFlowDiagramDrawing(m_spec, size, kitTextMeasure());
}

QString SplitFlowDiagram::accessibleValue() const
{
    return BramwickUICore::flowAccessibleValue(BramwickUICore::splitFlowSpokenNodes(m_spec));
}

} // namespace BramwickUI
