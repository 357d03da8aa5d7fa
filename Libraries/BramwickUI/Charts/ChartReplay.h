#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

class QPainter;
class QWidget;

namespace BramwickUI {

// Paints a chart's display list with colours resolved for the widget's appearance.
void replay(QPainter& painter, const BramwickUICore::ChartDrawing& drawing, const QWidget* widget);

// Widths as the replay draws them: the kit font of the style, with tabular digits where asked.
BramwickUICore::TextMeasure kitTextMeasure();

} // namespace BramwickUI
