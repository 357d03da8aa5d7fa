#pragma once

#include "BramwickUI/Cards/Tip.h"

#include <optional>

namespace BramwickUI {

// What a chart's tip shows for one point; also what assistive technology reads for that point.
struct ChartTipContent {
    QString title;
    QList<TipRow> rows;
    QList<TipFooterLine> footer;

    // As one line: the title, each row's label and value, then the footer's lines.
    QString spoken() const;
};

// Replaces the chart's tip with a new one at a point of the chart; no content removes it.
void showChartTip(Tip*& slot, QWidget* chart, const std::optional<ChartTipContent>& content, const QPointF& at = {});

} // namespace BramwickUI
