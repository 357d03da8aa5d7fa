#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Charts/FlowDiagramGeometry.h"

#include <QWidget>

namespace BramwickUI {

using BramwickUICore::FlowNode;

// Sources on the left flow into a central hub and out to sinks on the right.
class FlowDiagram : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    FlowDiagram(QList<FlowNode> sources, FlowNode hub, QList<FlowNode> sinks, const QString& accessibility,
                QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const;

    QSize sizeHint() const override { return {640, 280}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    QString accessibleValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BramwickUICore::FlowDiagramSpec m_spec;
};

} // namespace BramwickUI
