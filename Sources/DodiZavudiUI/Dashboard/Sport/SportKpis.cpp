#include "DodiZavudiUI/Dashboard/Sport/SportKpis.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/SportBlockLayout.h"
#include "DodiZavudiUI/Components/KpiTile.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportKpiLayout;

namespace {

EqualColumnsGrid::Rows rowsOf(const QList<QLayoutItem*>& items, double width)
{
    const int count = int(items.size());
    const int columns = int(SportKpiLayout::columns(count, width));
    return EqualColumnsGrid::rows(
        width, count, SportKpiLayout::minColumnWidth, SportKpiLayout::spacing, columns, [&](int index, double w) {
            QLayoutItem* item = items[index];
            return double(item->hasHeightForWidth() ? item->heightForWidth(int(w)) : item->sizeHint().height());
        });
}

} // namespace

SportKpiGrid::SportKpiGrid(QWidget* parent) : ItemListLayout(parent) { setContentsMargins(0, 0, 0, 0); }

double SportKpiGrid::height(double width) const
{
    const EqualColumnsGrid::Rows rows = rowsOf(m_items, width);
    double total = rows.heights.isEmpty() ? 0 : SportKpiLayout::spacing * double(rows.heights.size() - 1);
    for (const double h : rows.heights)
        total += h;
    return total;
}

QSize SportKpiGrid::sizeHint() const
{
    const double width = SportKpiLayout::idealWidth(m_items.size());
    return {int(std::ceil(width)), int(std::ceil(height(width)))};
}

int SportKpiGrid::heightForWidth(int width) const { return int(std::ceil(height(width))); }

void SportKpiGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const EqualColumnsGrid::Rows rows = rowsOf(m_items, rect.width());
    double top = rect.top();
    for (int r = 0; r < rows.heights.size(); ++r) {
        for (int j = 0; j < rows.columns; ++j) {
            const int index = r * rows.columns + j;
            if (index >= m_items.size())
                break;
            const double x = rect.left() + j * (rows.columnWidth + SportKpiLayout::spacing);
            m_items[index]->setGeometry(QRectF(x, top, rows.columnWidth, rows.heights[r]).toRect());
        }
        top += rows.heights[r] + SportKpiLayout::spacing;
    }
}

SportKpis::SportKpis(const QList<DodiZavudiKit::SportBlock::Kpi>& items,
                     const QList<DodiZavudiKit::SportBlock::Kpi>& more, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(BramwickUI::wholePoints(SportKpisStyle::spacing));
    auto* tiles = new QWidget;
    auto* grid = new SportKpiGrid(tiles);
    for (const auto& item : items)
        grid->addWidget(new KpiTile(item.label, item.value, true));
    column->addWidget(tiles);
    if (!more.isEmpty())
        column->addWidget(
            new DashboardText(moreLine(more), SportKpisStyle::moreSize, QFont::Normal, &DashboardPalette::muted));
}

QString SportKpis::moreLine(const QList<DodiZavudiKit::SportBlock::Kpi>& more)
{
    QStringList parts;
    for (const auto& kpi : more)
        parts.append(kpi.label + QLatin1Char(' ') + kpi.value);
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace DodiZavudiUI
