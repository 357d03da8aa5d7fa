/*
 * Builds a dashboard card from one widget's data, wholly in the constructor, so showing other data
 * takes a new card. Title, figure, optional trend and optional spark go into one column, which
 * dashboardCard wraps with the card's padding before it becomes this widget's only layout item.
 * The spoken name is gathered along the way from the texts shown, and the base class gets the open
 * action last.
 */
#include "DodiZavudiUI/Dashboard/Spark/SmallWidgetCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Spark/SparkView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

DashboardText::Role toneRole(std::optional<DodiZavudiKit::WidgetTone> tone)
{
    // An absent tone equals neither value, so it falls through to muted like a tone that is
    // neither good nor bad.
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
    using Style = SmallWidgetCardStyle;
    // The least height counts the card's padding, which is added outside this widget: 132 - 14 -
    // 12 leaves 106.
    content->setMinimumHeight(BramwickUI::wholePoints(Style::minHeight - Style::cardTop - Style::cardBottom));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    auto* title = new DashboardText(widget.title, Style::titleSize, QFont::Medium, &DashboardPalette::muted);
    column->addWidget(title);
    // Data without a value shows an en dash; the caller's empty text appears only when there is no
    // data.
    auto* figure =
        widget.hasData ? new DashboardText(widget.value.value_or(QStringLiteral("\u2013")), Style::figureSize,
                                                                 QFont::DemiBold, &DashboardPalette::text)
                       : new DashboardText(emptyText, Style::emptySize, QFont::Normal, &DashboardPalette::muted);
    column->addWidget(figure);
    QStringList spoken{widget.title, figure->text()};
    if (widget.trendText) {
        auto* trend = new DashboardText(*widget.trendText, Style::trendSize, QFont::Normal, toneRole(widget.trendTone));
        trend->setWordWrap(true);
        trend->setMaximumHeight(trend->fontMetrics().lineSpacing() * Style::trendLines);
        column->addWidget(trend);
        spoken << *widget.trendText;
    }
    column->addSpacing(BramwickUI::wholePoints(Style::sparkGap));
    // Takes up spare height, so the spark stays at the bottom of a taller card.
    column->addStretch(1);
    if (widget.spark) {
        auto* spark = new SparkView(*widget.spark);
        spark->setFixedHeight(BramwickUI::wholePoints(Style::sparkHeight));
        column->addWidget(spark);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
    setAccessibleName(spoken.join(u' '));
    // Only a chart focus opens this card; a training target does not.
    if (widget.focus)
        setOpenAction(std::move(onOpen));
}

} // namespace DodiZavudiUI
