#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/FlowDiagramGeometry.h"

namespace BramwickUI {

using BramwickUICore::FlowNode;

// Sources on the left flow into a central hub and out to sinks on the right.
class FlowDiagram : public ChartCanvas {
    Q_OBJECT

public:
    FlowDiagram(QList<FlowNode> sources, FlowNode hub, QList<FlowNode> sinks, const QString& accessibility,
                QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

    QSize sizeHint() const override { return {640, 280}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }
    QString accessibleValue() const override;

private:
    BramwickUICore::FlowDiagramSpec m_spec;
};

} // namespace BramwickUI
