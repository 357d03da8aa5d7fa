/*
 * Creates a tile's info button with a trailing popup and pins it to the top right corner. The tile
 * has to call placeInfoButton again after a resize, as no layout moves the button.
 */
#include "DodiZavudiUI/Dashboard/KPI/KPIInfoButton.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Components/InfoButton.h"

#include <cmath>

namespace DodiZavudiUI {

QWidget* kpiInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const DodiZavudiKit::DashboardStore& store,
                       QWidget* tile)
{
    const QString label = store.text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), help.title}});
    auto* button = new InfoButton(help, label, InfoPopupGeometry::Alignment::trailing, tile);
    placeInfoButton(button, tile);
    button->raise();
    return button;
}

// Adds inset, button side and text gap. The inset is rounded by itself, just as in
// placeInfoButton, so both work with the same whole number.
int kpiInfoButtonReach()
{
    return BramwickUI::wholePoints(KPIInfoButtonStyle::cornerInset) + InfoButton::side +
           BramwickUI::wholePoints(KPIInfoButtonStyle::textGap);
}

void placeInfoButton(QWidget* button, const QWidget* tile)
{
    const QSize size = button->sizeHint();
    const int inset = BramwickUI::wholePoints(KPIInfoButtonStyle::cornerInset);
    button->setGeometry(tile->width() - size.width() - inset, inset, size.width(), size.height());
}

} // namespace DodiZavudiUI
