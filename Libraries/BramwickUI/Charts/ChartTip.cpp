#include "BramwickUI/Charts/ChartTip.h"

namespace BramwickUI {

void showChartTip(Tip*& slot, QWidget* chart, const std::optional<QString>& title, const QList<TipRow>& rows,
                  const QPointF& at, const QList<TipFooterLine>& footer)
{
    delete slot;
    slot = nullptr;
    if (!title)
        return;
    slot = new Tip(*title, rows, footer, chart);
    slot->resize(slot->sizeHint());
    slot->move(at.toPoint());
    slot->show();
}

} // namespace BramwickUI
