/*
 * Stores a flow of sources, hub and sinks and has the geometry code lay it out anew for each size.
 * Layout measures with kitTextMeasure, so its text widths match the replay's.
 */
#include "BramwickUI/Charts/FlowDiagram.h"

#include "BramwickUI/Charts/ChartReplay.h"

namespace BramwickUI {

FlowDiagram::FlowDiagram(QList<FlowNode> sources, FlowNode hub, QList<FlowNode> sinks, const QString& accessibility,
                         QWidget* parent)
    : ChartCanvas(parent), m_spec{std::move(sources), std::move(hub), std::move(sinks)}
{
    setAccessibleName(accessibility);
}

BramwickUICore::ChartDrawing FlowDiagram::drawing(const QSizeF& size) const
{
    return BramwickUICore::flowDiagramDrawing(m_spec, size, kitTextMeasure());
}

QString FlowDiagram::accessibleValue() const
{
    // The hub is wrapped in a list so that the nodes are read in flow order: sources, hub, sinks.
    return BramwickUICore::flowAccessibleValue(m_spec.sources + QList<FlowNode>{m_spec.hub} + m_spec.sinks);
}

} // namespace BramwickUI
