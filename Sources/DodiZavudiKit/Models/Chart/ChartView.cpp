#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

using Values = QList<std::optional<double>>;

// Two increasing numbers make the domain; any other list of numbers gives 0…1.
struct YDomain {
    ChartDomain domain;

    static YDomain decode(const JSONValue& value)
    {
        const QList<double> numbers = decodeValue<QList<double>>(value);
        if (numbers.size() == 2 && numbers[0] < numbers[1])
            return {{numbers[0], numbers[1]}};
        return {};
    }
};

} // namespace

ChartSeries ChartSeries::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const std::optional<ChartSeriesKind> kind = fromRaw<ChartSeriesKind>(r.required<QString>(u"kind"_s));
    if (!kind)
        throw UnknownKind();
    ChartSeries series;
    series.kind = *kind;
    series.key = r.required<QString>(u"key"_s);
    series.name = r.required<QString>(u"name"_s);
    series.color = r.required<QString>(u"color"_s);
    series.stack = r.optional<QString>(u"stack"_s);
    series.strokeWidth = r.required<double>(u"strokeWidth"_s);
    series.dots = r.required<bool>(u"dots"_s);
    series.hidden = r.required<bool>(u"hidden"_s);
    series.values = r.required<Values>(u"values"_s);
    series.low = r.optional<Values>(u"low"_s);
    series.high = r.optional<Values>(u"high"_s);
    series.dashed = r.optional<bool>(u"dashed"_s).value_or(false);
    series.opacity = r.optional<double>(u"opacity"_s).value_or(1.0);
    series.fillOpacity = r.optional<double>(u"fillOpacity"_s).value_or(1.0);
    return series;
}

ChartPoint::Row ChartPoint::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"_s), r.required<QString>(u"color"_s), r.required<QString>(u"text"_s)};
}

ChartPoint ChartPoint::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"day"_s), r.required<QString>(u"date"_s), r.required<QList<Row>>(u"rows"_s)};
}

ChartXTick ChartXTick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"index"_s), r.required<QString>(u"text"_s),
            r.required<ChartTickAnchor>(u"anchor"_s)};
}

ChartYTick ChartYTick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"y"_s), r.required<QString>(u"text"_s)};
}

ChartFooterItem ChartFooterItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    if (std::optional<QString> text = r.optional<QString>(u"text"_s))
        return {std::move(*text)};
    return {Stat{r.required<QString>(u"label"_s), r.required<QString>(u"value"_s), r.optional<QString>(u"extra"_s)}};
}

ChartHeadline ChartHeadline::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s)};
}

ChartWeekdayCell ChartWeekdayCell::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<qint64>(u"level"_s), r.required<QString>(u"tone"_s),
            r.required<QString>(u"title"_s)};
}

ChartTypeBar ChartTypeBar::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s), r.required<double>(u"ratio"_s),
            r.required<QString>(u"color"_s)};
}

ChartTab ChartTab::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    ChartTab tab;
    tab.id = r.required<QString>(u"id"_s);
    tab.label = r.required<QString>(u"label"_s);
    tab.meta = r.optional<QString>(u"meta"_s);
    tab.help = r.optional<DashboardKPI::Help>(u"help"_s);
    tab.footer = r.required<QList<ChartFooterItem>>(u"footer"_s);
    tab.legend = r.required<SkippingList<ChartLegendItem>>(u"legend"_s).items;
    tab.xTicks = r.required<QList<ChartXTick>>(u"xTicks"_s);
    tab.zeroLine = r.required<bool>(u"zeroLine"_s);
    tab.zeroY = r.optional<double>(u"zeroY"_s);
    tab.series = r.required<SkippingList<ChartSeries>>(u"series"_s).items;
    tab.yDomain = r.required<YDomain>(u"yDomain"_s).domain;
    tab.points = r.required<QList<ChartPoint>>(u"points"_s);
    tab.weekdayStrip = r.optional<QList<ChartWeekdayCell>>(u"weekdayStrip"_s);
    tab.typeBars = r.optional<QList<ChartTypeBar>>(u"typeBars"_s);
    tab.legendNote = r.optional<QString>(u"legendNote"_s);
    tab.headline = r.optional<ChartHeadline>(u"headline"_s);
    tab.yTicks = r.optional<QList<ChartYTick>>(u"yTicks"_s).value_or(QList<ChartYTick>());
    return tab;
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
    chart.icon = r.required<ChartIcon>(u"icon"_s);
    chart.tone = r.required<QString>(u"tone"_s);
    chart.topic = lenientCase<ChartTopic>(r, u"topic"_s);
    chart.defaultTab = r.required<QString>(u"defaultTab"_s);
    chart.tabs = r.required<QList<ChartTab>>(u"tabs"_s);
    chart.weekdayStrip = r.optional<QList<ChartWeekdayCell>>(u"weekdayStrip"_s);
    chart.heatmap = r.optional<HeatmapView>(u"heatmap"_s);
    chart.recent = r.optional<QList<WorkoutListEntry>>(u"recent"_s);
    return chart;
}

} // namespace DodiZavudiKit
