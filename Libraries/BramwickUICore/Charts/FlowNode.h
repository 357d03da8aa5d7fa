#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QString>

#include <optional>

namespace BramwickUICore {

// One node of a flow diagram; its value sets the thickness of its band.
struct FlowNode {
    QString id;
    QString label;
    qreal value = 0;
    QString valueText;
    DynamicColor color;
    std::optional<QString> symbol;
    std::optional<QString> detail;
};

// "label value" of every node, joined with ", ", for the diagram's spoken value.
QString flowAccessibleValue(const QList<FlowNode>& nodes);

} // namespace BramwickUICore
