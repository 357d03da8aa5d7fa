/*
 * Turns the content for one point into a spoken line or a Tip widget parented to the chart. The
 * caller's slot holds at most one tip.
 */
#include "BramwickUI/Charts/ChartTip.h"

namespace BramwickUI {

QString ChartTipContent::spoken() const
{
    QStringList parts{title};
    for (const TipRow& row : rows)
        parts.append(row.label + u' ' + row.value);
    for (const TipFooterLine& line : footer)
        parts.append(line.text);
    return parts.join(QStringLiteral(", "));
}

void showChartTip(Tip*& slot, QWidget* chart, const std::optional<ChartTipContent>& content, const QPointF& at)
{
    // Deleting a null slot does nothing, so a first call needs no test. Clearing it next keeps it
    // from dangling when there is no new content.
    delete slot;
    slot = nullptr;
    if (!content)
        return;
    slot = new Tip(content->title, content->rows, content->footer, chart);
    slot->resize(slot->sizeHint());
    slot->move(at.toPoint());
    slot->show();
}

} // namespace BramwickUI
