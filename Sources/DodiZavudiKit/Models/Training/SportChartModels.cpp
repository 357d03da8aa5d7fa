#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// A kind or axis inside a series or legend item: an unknown text is skipped, not a failure.
SportChartView::Kind knownKind(const ObjectReader& r, const QString& key)
{
    if (const std::optional<SportChartView::Kind> kind = fromRaw<SportChartView::Kind>(r.required<QString>(key)))
        return *kind;
    throw UnknownKind();
}

} // namespace

SportChartView::Series SportChartView::Series::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    Series series;
    series.key = r.required<QString>(u"key"_s);
    series.name = r.required<QString>(u"name"_s);
    series.color = r.required<QString>(u"color"_s);
    series.kind = knownKind(r, u"kind"_s);
    series.axis = knownKind(r, u"axis"_s);
    series.values = r.required<QList<std::optional<double>>>(u"values"_s);
    series.stacked = r.optional<bool>(u"stacked"_s).value_or(false);
    series.rounded = r.optional<bool>(u"rounded"_s).value_or(false);
    series.dots = r.optional<bool>(u"dots"_s).value_or(false);
    series.strokeWidth = r.optional<double>(u"strokeWidth"_s);
    series.connectNulls = r.optional<bool>(u"connectNulls"_s).value_or(false);
    return series;
}

SportChartView::Tip SportChartView::Tip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"date"_s), r.required<QList<Row>>(u"rows"_s)};
}

SportChartView::LegendItem SportChartView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    LegendItem item{r.required<QString>(u"name"_s), r.required<QString>(u"color"_s)};
    item.kind = knownKind(r, u"kind"_s);
    return item;
}

SportChartView::Reference SportChartView::Reference::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"at"_s), r.required<QString>(u"label"_s)};
}

SportChartView::Span SportChartView::Span::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"from"_s), r.required<qint64>(u"to"_s), r.required<QString>(u"label"_s)};
}

SportChartView SportChartView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportChartView chart;
    chart.height = r.required<double>(u"height"_s);
    chart.labels = r.required<QList<QString>>(u"labels"_s);
    chart.series = r.required<SkippingList<Series>>(u"series"_s).items;
    chart.tips = r.required<QList<Tip>>(u"tips"_s);
    chart.legend = r.required<SkippingList<LegendItem>>(u"legend"_s).items;
    chart.reference = r.optional<Reference>(u"reference"_s);
    chart.spans = r.optional<QList<Span>>(u"spans"_s).value_or(QList<Span>());
    return chart;
}

SportScatterView::Point SportScatterView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<double>(u"y"_s)};
}

SportScatterView::Tick SportScatterView::Tick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"at"_s), r.required<QString>(u"label"_s)};
}

SportScatterView::Tip::Row SportScatterView::Tip::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"_s), r.optional<QString>(u"value"_s)};
}

SportScatterView::Tip SportScatterView::Tip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"date"_s), r.required<QList<Row>>(u"rows"_s)};
}

SportScatterView SportScatterView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"height"_s),       r.required<QString>(u"color"_s),
            r.required<QList<Point>>(u"points"_s), r.required<QList<Tick>>(u"xTicks"_s),
            r.required<QList<Tick>>(u"yTicks"_s),  r.required<QList<Tip>>(u"tips"_s)};
}

GradeProfileView::Point GradeProfileView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<double>(u"y"_s), r.required<qint64>(u"band"_s)};
}

GradeProfileView::LegendItem GradeProfileView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"_s), r.required<QString>(u"color"_s)};
}

std::optional<QString> GradeProfileView::color(qint64 band) const
{
    if (band < 0 || band >= colors.size())
        return std::nullopt;
    return colors[qsizetype(band)];
}

GradeProfileView GradeProfileView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QList<Point>>(u"points"_s),
            r.required<QList<QString>>(u"colors"_s),
            r.required<QList<LegendItem>>(u"legend"_s),
            r.required<QString>(u"start"_s),
            r.required<QString>(u"end"_s),
            r.required<QString>(u"low"_s),
            r.required<QString>(u"high"_s)};
}

} // namespace DodiZavudiKit
