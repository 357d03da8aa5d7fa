/*
 * Builds a column of buttons, one per dashboard page, each of which passes its page to the given
 * callback.
 */
#include "DodiZavudiUI/Dashboard/Page/InterimPageBar.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using namespace DodiZavudiKit;

// The bar is returned without a parent, so the caller has to take ownership.
QWidget* interimPageBar(std::function<void(DashboardPageID)> select)
{
    auto* bar = new QWidget;
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(10, 40, 10, 10);
    layout->setSpacing(6);
    for (const DashboardPageID page : allCases<DashboardPageID>()) {
        // Each button holds its own copy of the callback, as the parameter is gone once the bar is
        // returned.
        auto* button = new DashboardButton(ButtonLabel::of(rawValue(page)), CapsuleButtonStyle{false},
                                           [select, page] { select(page); });
        button->setPointingHand(true);
        button->ringActivating(Shape::capsule());
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return bar;
}

} // namespace DodiZavudiUI
