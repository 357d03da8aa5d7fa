/*
 * Decodes a whole chart from JSON, from the view through its tabs to their series, points and
 * ticks, and picks the tab to show. The decoders are templates over the JSON source, so one body
 * serves both sources. Series and legend entries of an unknown kind are dropped from their tab
 * through skipping lists, while the other lists are read as plain ones. Optional keys either stay
 * unset or get a default where they are read.
 */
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
        // The strict comparison also refuses equal bounds, which would leave a domain without
        // height: 5 and 5 gives 0…1, while 0 and 50 is kept.
        if (numbers.size() == 2 && numbers[0] < numbers[1])
            return {{numbers[0], numbers[1]}};
        return {};
    }
};

} // namespace

template <JSONSource V> DZ_DECODER_INLINED ChartSeries ChartSeries::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    const std::optional<ChartSeriesKind> kind = requiredCase<ChartSeriesKind>(r, u"kind");
    // Throwing this particular type lets the skipping list in ChartTab::decode() leave out just
    // this series and keep the rest.
    if (!kind)
        throw UnknownKind();
    ChartSeries series;
    series.kind = *kind;
    series.key = r.template required<QString>(u"key");
    series.name = r.template required<QString>(u"name");
    series.color = r.template required<QString>(u"color");
    series.stack = r.template optional<QString>(u"stack");
    series.strokeWidth = r.template required<double>(u"strokeWidth");
    series.dots = r.template required<bool>(u"dots");
    series.hidden = r.template required<bool>(u"hidden");
    // Elements may be null and stay in the list as empty ones, because an element's place is its x
    // position. Dropping nulls would shift the later values.
    series.values = r.template required<Values>(u"values");
    series.low = r.template optional<Values>(u"low");
    series.high = r.template optional<Values>(u"high");
    // When these keys are absent the series is drawn solid and fully opaque. The flags read above
    // have no such default and must be present.
    series.dashed = r.template optional<bool>(u"dashed").value_or(false);
    series.opacity = r.template optional<double>(u"opacity").value_or(1.0);
    series.fillOpacity = r.template optional<double>(u"fillOpacity").value_or(1.0);
    return series;
}

template <JSONSource V> DZ_DECODER_INLINED ChartPoint::Row ChartPoint::Row::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"name"), r.template required<QString>(u"color"),
            r.template required<QString>(u"text")};
}

template <JSONSource V> DZ_DECODER_INLINED ChartPoint ChartPoint::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    // The points' day texts are what ChartTab::index() searches for, and the number of points is a
    // lower limit for the tab's point count.
    return {r.template required<QString>(u"day"), r.template required<QString>(u"date"),
            r.template required<OneInPlaceList<Row>>(u"rows")};
}

template <JSONSource V> DZ_DECODER_INLINED ChartXTick ChartXTick::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<qint64>(u"index"), r.template required<QString>(u"text"),
            r.template required<ChartTickAnchor>(u"anchor")};
}

template <JSONSource V> ChartYTick ChartYTick::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<double>(u"y"), r.template required<QString>(u"text")};
}

// A footer item is either a plain text or a statistic, and the text key decides. If it is present,
// label, value and extra are not read at all; if not, label and value become required.
template <JSONSource V> ChartFooterItem ChartFooterItem::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    if (std::optional<QString> text = r.template optional<QString>(u"text"))
        return {std::move(*text)};
    return {Stat{r.template required<QString>(u"label"), r.template required<QString>(u"value"),
                 r.template optional<QString>(u"extra")}};
}

template <JSONSource V> ChartHeadline ChartHeadline::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    // Filled by position: both are texts, so swapping the reads would still compile.
    return {r.template required<QString>(u"label"), r.template required<QString>(u"value")};
}

template <JSONSource V> ChartWeekdayCell ChartWeekdayCell::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"), r.template required<qint64>(u"level"),
            r.template required<QString>(u"tone"), r.template required<QString>(u"title")};
}

template <JSONSource V> ChartTypeBar ChartTypeBar::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    // Only the ratio is a number to calculate with; the value is already a text for display and is
    // not derived from it here.
    return {r.template required<QString>(u"label"), r.template required<QString>(u"value"),
            r.template required<double>(u"ratio"), r.template required<QString>(u"color")};
}

// Reads one tab key by key into a default-built object. A missing required key fails the tab,
// whereas a missing optional one leaves its field unset, except for the y ticks.
template <JSONSource V> ChartTab ChartTab::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    ChartTab tab;
    tab.id = r.template required<QString>(u"id");
    tab.label = r.template required<QString>(u"label");
    tab.meta = r.template optional<QString>(u"meta");
    tab.help = r.template optional<DashboardKPI::Help>(u"help");
    tab.footer = r.template required<QList<ChartFooterItem>>(u"footer");
    // The wrapper is used only for reading; the entries that remain are moved on as an ordinary
    // list, with no trace of how many were left out.
    tab.legend = r.template required<SkippingList<ChartLegendItem>>(u"legend").items;
    tab.xTicks = r.template required<QList<ChartXTick>>(u"xTicks");
    tab.zeroLine = r.template required<bool>(u"zeroLine");
    tab.zeroY = r.template optional<double>(u"zeroY");
    tab.series = r.template required<SkippingList<ChartSeries>>(u"series").items;
    // YDomain softens only a list of unsuitable numbers. The key itself is still required, and
    // elements that are not numbers still fail.
    tab.yDomain = r.template required<YDomain>(u"yDomain").domain;
    tab.points = r.template required<QList<ChartPoint>>(u"points");
    tab.weekdayStrip = r.template optional<QList<ChartWeekdayCell>>(u"weekdayStrip");
    tab.typeBars = r.template optional<QList<ChartTypeBar>>(u"typeBars");
    tab.legendNote = r.template optional<QString>(u"legendNote");
    tab.headline = r.template optional<ChartHeadline>(u"headline");
    // An absent list becomes an empty one, so absent and empty cannot be told apart here, unlike
    // the weekday strip and the type bars.
    tab.yTicks = r.template optional<QList<ChartYTick>>(u"yTicks").value_or(QList<ChartYTick>());
    return tab;
}

// Tries the selected id, then the default tab, then the first tab, and returns none only for a
// chart without tabs. A selection left over from other data therefore falls back instead of
// showing nothing. The result is a copy, so changing it does not change the chart.
std::optional<ChartTab> ChartView::tab(const std::optional<QString>& selected) const
{
    const auto withId = [this](const QString& id) -> std::optional<ChartTab> {
        // If two tabs share an id, the first one wins.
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

// Only icon, tone, the default tab's id and the tabs are read as required. The default id is not
// checked against the tabs here, since tab() copes with one that matches none.
template <JSONSource V> ChartView ChartView::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    ChartView chart;
    chart.icon = r.template required<ChartIcon>(u"icon");
    chart.tone = r.template required<QString>(u"tone");
    chart.topic = lenientCase<ChartTopic>(r, u"topic");
    chart.defaultTab = r.template required<QString>(u"defaultTab");
    chart.tabs = r.template required<QList<ChartTab>>(u"tabs");
    chart.weekdayStrip = r.template optional<QList<ChartWeekdayCell>>(u"weekdayStrip");
    chart.heatmap = r.template optional<HeatmapView>(u"heatmap");
    chart.recent = r.template optional<QList<WorkoutListEntry>>(u"recent");
    return chart;
}

// The decode templates are defined only in this .cpp, so other files depend on the instantiations
// made here. A new type with a template decode() used elsewhere needs its own line; YDomain has
// none because it is local to this file.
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
