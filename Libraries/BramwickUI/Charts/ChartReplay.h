#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

class QPainter;
class QWidget;

namespace BramwickUI {

// Paints a chart's display list with colours resolved for the widget's appearance.
void replay(QPainter& painter, const BramwickUICore::ChartDrawing& drawing, const QWidget* widget);

} // namespace BramwickUI
