/*
 * Stacks two texts in a column and paints a rounded background behind them. The constructor
 * installs the column layout, and both size queries are answered by it, so its margins and spacing
 * decide how much room the tile asks for.
 */
#include "DodiZavudiUI/Dashboard/Training/KpiTile.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

KpiTile::KpiTile(const QString& label, const QString& value, bool fillsHeight, QWidget* parent)
    : QWidget(parent), m_fillsHeight(fillsHeight)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 9, 11, 9);
    column->setSpacing(3);
    column->addWidget(new DashboardText(label, 11.2, QFont::Normal, &DashboardPalette::muted));
    column->addWidget(new DashboardText(value, 16, QFont::DemiBold, &DashboardPalette::text));
    // The stretch takes the spare height, so both texts stay at the top of a tall tile.
    if (fillsHeight)
        column->addStretch(1);
    setAccessibleName(label + QLatin1Char(' ') + value);
    setSizePolicy(QSizePolicy::Expanding, fillsHeight ? QSizePolicy::Expanding : QSizePolicy::Preferred);
}

// The layout's answer already includes its margins, 9 above and 9 below, so nothing is added here.
int KpiTile::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSize KpiTile::sizeHint() const { return layout()->sizeHint(); }

} // namespace DodiZavudiUI

namespace DodiZavudiUI {

void KpiTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paletteOf(this).well);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

} // namespace DodiZavudiUI
