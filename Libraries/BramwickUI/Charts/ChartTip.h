#pragma once

#include "BramwickUI/Cards/Tip.h"

namespace BramwickUI {

// Replaces the chart's tip with a new one at a point of the chart; a null title removes it.
void showChartTip(Tip*& slot, QWidget* chart, const std::optional<QString>& title, const QList<TipRow>& rows,
                  const QPointF& at, const QList<TipFooterLine>& footer = {});

} // namespace BramwickUI
