#include "DodiZavudiUI/Dashboard/Spark/SmallWidgetCard.h"

#include "DodiZavudiUI/Dashboard/Spark/SparkView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

DashboardText::Role toneRole(std::optional<DodiZavudiKit::WidgetTone> tone)
{
    if (tone == DodiZavudiKit::WidgetTone::good)
        return &DashboardPalette::accent;
    if (tone == DodiZavudiKit::WidgetTone::bad)
        return &DashboardPalette::danger;
    return &DashboardPalette::muted;
}

} // namespace

SmallWidgetCard::SmallWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText,
                                 std::function<void()> onOpen, QWidget* parent)
    : OpeningCard(parent)
{
    auto* content = new QWidget;
    content->setMinimumHeight(132 - 14 - 12);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* title = new DashboardText(widget.title, 12.5, QFont::Medium, &DashboardPalette::muted);
    column->addWidget(title);
    auto* figure = widget.hasData ? new DashboardText(widget.value.value_or(QStringLiteral("\u2013")), 24,
                                                                            QFont::DemiBold, &DashboardPalette::text)
                                  : new DashboardText(emptyText, 13, QFont::Normal, &DashboardPalette::muted);
    column->addWidget(figure);
    QStringList spoken{widget.title, figure->text()};
    if (widget.trendText) {
        auto* trend = new DashboardText(*widget.trendText, 11.5, QFont::Normal, toneRole(widget.trendTone));
        trend->setWordWrap(true);
        trend->setMaximumHeight(trend->fontMetrics().lineSpacing() * 2);
        column->addWidget(trend);
        spoken << *widget.trendText;
    }
    column->addSpacing(4);
    column->addStretch(1);
    if (widget.spark) {
        auto* spark = new SparkView(*widget.spark);
        spark->setFixedHeight(34);
        column->addWidget(spark);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, 14, 14, 12, std::nullopt, parent));
    setAccessibleName(spoken.join(u' '));
    // Only a chart focus opens this card; a training target does not.
    if (widget.focus)
        setOpenAction(std::move(onOpen));
}

} // namespace DodiZavudiUI
