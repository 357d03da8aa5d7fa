/*
 * Declares a flow chart widget that builds its spec from the constructor's arguments and offers it
 * both as a drawing and as spoken text.
 */
#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/SplitFlowDiagramGeometry.h"

namespace BramwickUI {

using BramwickUICore::FlowNode;

// One source splits into middle nodes; the hub among them splits again into targets.
class SplitFlowDiagram : public ChartCanvas {
    Q_OBJECT

public:
    // The hub is passed by name and says which of the middle nodes splits again.
    SplitFlowDiagram(FlowNode source, QList<FlowNode> middle, const QString& hub, QList<FlowNode> targets,
                     const QString& accessibility, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

    QSize sizeHint() const override { return {720, 320}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    // Kept visible to assistive technology, since accessibleValue reads out the nodes.
    bool accessibleHidden() const override { return false; }
    QString accessibleValue() const override;

private:
    BramwickUICore::SplitFlowDiagramSpec m_spec;
};

} // namespace BramwickUI
