#include "DodiZavudiApp/Board/FamilyWidgetCard.h"

#include "BramwickUI/Cards/CardHead.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkChart.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace BW = BramwickUICore::BW;
using BramwickUI::ColorSource;
using DodiZavudiKit::WidgetTone;

namespace {

ColorSource accent()
{
    return ColorSource::themed([](const BramwickUI::BramwickTheme& theme) { return theme.accent; });
}

ColorSource toneColor(std::optional<WidgetTone> tone)
{
    if (tone == WidgetTone::good)
        return accent();
    return tone == WidgetTone::bad ? BW::red() : BW::mist();
}

} // namespace

FamilyWidgetCard::FamilyWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText,
                                   std::function<void()> onOpen, QWidget* parent)
    : OpeningCard(parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString value = widget.hasData ? widget.value.value_or(QStringLiteral("\u2013")) : emptyText;
    auto* figure = new BramwickUI::CSSText(value, {15, QFont::DemiBold, 1.5, 0, false, true, false},
                                           widget.hasData ? BW::bone() : BW::mist());
    column->addWidget(new BramwickUI::CardHead(widget.title, figure));
    QStringList spoken{widget.title, value};
    if (widget.spark) {
        auto* curve = new DodiZavudiUI::WidgetSparkChart(*widget.spark, accent());
        curve->setMinimumHeight(64);
        column->addWidget(curve, 1);
    }
    if (widget.trendText) {
        column->addSpacing(8);
        column->addWidget(new BramwickUI::CSSText(*widget.trendText, {12, QFont::Normal, 1.5, 0, false, true, false},
                                                  toneColor(widget.trendTone)));
        spoken << *widget.trendText;
    }
    if (!widget.spark)
        column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DodiZavudiUI::dashboardCard(content, 18, 20, 20, std::nullopt, parent));
    setAccessibleName(spoken.join(u' '));
    // The children pass their clicks on to the card; the curve still sees the pointer for its tip.
    if (widget.focus || widget.opensTraining())
        setOpenAction(std::move(onOpen));
}

} // namespace DodiZavudiApp
