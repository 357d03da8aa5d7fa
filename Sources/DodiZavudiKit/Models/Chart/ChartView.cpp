#include "DodiZavudiKit/Models/Chart/ChartView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartPoint::Row ChartPoint::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"_s), r.required<QString>(u"color"_s), r.required<QString>(u"text"_s)};
}

ChartPoint ChartPoint::decode(const JSONValue& value) { return {ObjectReader(value).required<QString>(u"day"_s)}; }

ChartTab ChartTab::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QList<ChartPoint>>(u"points"_s),
            r.optional<DashboardKPI::Help>(u"help"_s)};
}

std::optional<ChartTab> ChartView::tab(const std::optional<QString>& selected) const
{
    const auto withId = [this](const QString& id) -> std::optional<ChartTab> {
        for (const ChartTab& tab : tabs)
            if (tab.id == id)
                return tab;
        return std::nullopt;
    };
    if (selected)
        if (std::optional<ChartTab> chosen = withId(*selected))
            return chosen;
    if (std::optional<ChartTab> standard = withId(defaultTab))
        return standard;
    if (tabs.isEmpty())
        return std::nullopt;
    return tabs.first();
}

ChartView ChartView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    ChartView chart;
    chart.icon = r.required<QString>(u"icon"_s);
    chart.tone = r.required<QString>(u"tone"_s);
    chart.defaultTab = r.required<QString>(u"defaultTab"_s);
    chart.tabs = r.required<QList<ChartTab>>(u"tabs"_s);
    chart.topic = r.optional<ChartTopic>(u"topic"_s);
    chart.weekdayStrip = r.optional<JSONValue>(u"weekdayStrip"_s);
    chart.heatmap = r.optional<JSONValue>(u"heatmap"_s);
    chart.recent = r.optional<JSONValue>(u"recent"_s);
    return chart;
}

} // namespace DodiZavudiKit
