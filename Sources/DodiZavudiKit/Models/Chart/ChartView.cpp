#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

using Values = QList<std::optional<double>>;

// Two increasing numbers make the domain; any other list of numbers gives 0…1.
struct YDomain {
    ChartDomain domain;

    template <JSONSource V> static YDomain decode(const V& value)
    {
        const QList<double> numbers = decodeValue<QList<double>>(value);
        if (numbers.size() == 2 && numbers[0] < numbers[1])
            return {{numbers[0], numbers[1]}};
        return {};
    }
};

} // namespace

template <JSONSource V> ChartSeries ChartSeries::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    const std::optional<ChartSeriesKind> kind = fromRaw<ChartSeriesKind>(r.template required<QString>(u"kind"_s));
    if (!kind)
        throw UnknownKind();
    ChartSeries series;
    series.kind = *kind;
    series.key = r.template required<QString>(u"key"_s);
    series.name = r.template required<QString>(u"name"_s);
    series.color = r.template required<QString>(u"color"_s);
    series.stack = r.template optional<QString>(u"stack"_s);
    series.strokeWidth = r.template required<double>(u"strokeWidth"_s);
    series.dots = r.template required<bool>(u"dots"_s);
    series.hidden = r.template required<bool>(u"hidden"_s);
    series.values = r.template required<Values>(u"values"_s);
    series.low = r.template optional<Values>(u"low"_s);
    series.high = r.template optional<Values>(u"high"_s);
    series.dashed = r.template optional<bool>(u"dashed"_s).value_or(false);
    series.opacity = r.template optional<double>(u"opacity"_s).value_or(1.0);
    series.fillOpacity = r.template optional<double>(u"fillOpacity"_s).value_or(1.0);
    return series;
}

template <JSONSource V> ChartPoint::Row ChartPoint::Row::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"name"_s), r.template required<QString>(u"color"_s),
            r.template required<QString>(u"text"_s)};
}

template <JSONSource V> ChartPoint ChartPoint::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"day"_s), r.template required<QString>(u"date"_s),
            r.template required<QList<Row>>(u"rows"_s)};
}

template <JSONSource V> ChartXTick ChartXTick::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<qint64>(u"index"_s), r.template required<QString>(u"text"_s),
            r.template required<ChartTickAnchor>(u"anchor"_s)};
}

template <JSONSource V> ChartYTick ChartYTick::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<double>(u"y"_s), r.template required<QString>(u"text"_s)};
}

template <JSONSource V> ChartFooterItem ChartFooterItem::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    if (std::optional<QString> text = r.template optional<QString>(u"text"_s))
        return {std::move(*text)};
    return {Stat{r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s),
                 r.template optional<QString>(u"extra"_s)}};
}

template <JSONSource V> ChartHeadline ChartHeadline::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s)};
}

template <JSONSource V> ChartWeekdayCell ChartWeekdayCell::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"_s), r.template required<qint64>(u"level"_s),
            r.template required<QString>(u"tone"_s), r.template required<QString>(u"title"_s)};
}

template <JSONSource V> ChartTypeBar ChartTypeBar::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s),
            r.template required<double>(u"ratio"_s), r.template required<QString>(u"color"_s)};
}

template <JSONSource V> ChartTab ChartTab::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    ChartTab tab;
    tab.id = r.template required<QString>(u"id"_s);
    tab.label = r.template required<QString>(u"label"_s);
    tab.meta = r.template optional<QString>(u"meta"_s);
    tab.help = r.template optional<DashboardKPI::Help>(u"help"_s);
    tab.footer = r.template required<QList<ChartFooterItem>>(u"footer"_s);
    tab.legend = r.template required<SkippingList<ChartLegendItem>>(u"legend"_s).items;
    tab.xTicks = r.template required<QList<ChartXTick>>(u"xTicks"_s);
    tab.zeroLine = r.template required<bool>(u"zeroLine"_s);
    tab.zeroY = r.template optional<double>(u"zeroY"_s);
    tab.series = r.template required<SkippingList<ChartSeries>>(u"series"_s).items;
    tab.yDomain = r.template required<YDomain>(u"yDomain"_s).domain;
    tab.points = r.template required<QList<ChartPoint>>(u"points"_s);
    tab.weekdayStrip = r.template optional<QList<ChartWeekdayCell>>(u"weekdayStrip"_s);
    tab.typeBars = r.template optional<QList<ChartTypeBar>>(u"typeBars"_s);
    tab.legendNote = r.template optional<QString>(u"legendNote"_s);
    tab.headline = r.template optional<ChartHeadline>(u"headline"_s);
    tab.yTicks = r.template optional<QList<ChartYTick>>(u"yTicks"_s).value_or(QList<ChartYTick>());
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

template <JSONSource V> ChartView ChartView::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    ChartView chart;
    chart.icon = r.template required<ChartIcon>(u"icon"_s);
    chart.tone = r.template required<QString>(u"tone"_s);
    chart.topic = lenientCase<ChartTopic>(r, u"topic"_s);
    chart.defaultTab = r.template required<QString>(u"defaultTab"_s);
    chart.tabs = r.template required<QList<ChartTab>>(u"tabs"_s);
    chart.weekdayStrip = r.template optional<QList<ChartWeekdayCell>>(u"weekdayStrip"_s);
    chart.heatmap = r.template optional<HeatmapView>(u"heatmap"_s);
    chart.recent = r.template optional<QList<WorkoutListEntry>>(u"recent"_s);
    return chart;
}

DZ_DECODE_FROM_BOTH_SOURCES(ChartSeries);
DZ_DECODE_FROM_BOTH_SOURCES(ChartPoint::Row);
DZ_DECODE_FROM_BOTH_SOURCES(ChartPoint);
DZ_DECODE_FROM_BOTH_SOURCES(ChartXTick);
DZ_DECODE_FROM_BOTH_SOURCES(ChartYTick);
DZ_DECODE_FROM_BOTH_SOURCES(ChartFooterItem);
DZ_DECODE_FROM_BOTH_SOURCES(ChartHeadline);
DZ_DECODE_FROM_BOTH_SOURCES(ChartWeekdayCell);
DZ_DECODE_FROM_BOTH_SOURCES(ChartTypeBar);
DZ_DECODE_FROM_BOTH_SOURCES(ChartTab);
DZ_DECODE_FROM_BOTH_SOURCES(ChartView);

} // namespace DodiZavudiKit
