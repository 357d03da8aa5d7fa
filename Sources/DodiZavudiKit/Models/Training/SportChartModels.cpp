/*
 * Decodes the chart payloads of sport blocks: bar and line charts, scatter plots and grade
 * profiles. Each view's decode reads its lists, whose elements are built by the nested types' own
 * decode. Series and legend items of a SportChartView are read leniently and may drop out one by
 * one; the other lists are strict. Numbers are taken over as sent, and GradeProfileView::color
 * checks its band only when asked.
 */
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
    // SkippingList in SportChartView::decode takes this as the sign to leave out just the one
    // element.
    throw UnknownKind();
}

} // namespace

SportChartView::Series SportChartView::Series::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    Series series;
    series.key = r.required<QString>(u"key");
    series.name = r.required<QString>(u"name");
    series.color = r.required<QString>(u"color");
    series.kind = knownKind(r, u"kind"_s);
    series.axis = knownKind(r, u"axis"_s);
    // A null keeps its place as an empty optional: [1, null, 3] gives three entries, so later
    // values don't shift to another category.
    series.values = r.required<QList<std::optional<double>>>(u"values");
    // A missing flag means false, whereas a missing stroke width stays empty so that the drawing
    // code can tell it from a sent one.
    series.stacked = r.optional<bool>(u"stacked").value_or(false);
    series.rounded = r.optional<bool>(u"rounded").value_or(false);
    series.dots = r.optional<bool>(u"dots").value_or(false);
    series.strokeWidth = r.optional<double>(u"strokeWidth");
    series.connectNulls = r.optional<bool>(u"connectNulls").value_or(false);
    return series;
}

SportChartView::Tip SportChartView::Tip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"date"), r.required<QList<Row>>(u"rows")};
}

SportChartView::LegendItem SportChartView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Name and colour are read before the kind, so an item lacking either fails instead of being
    // skipped.
    LegendItem item{r.required<QString>(u"name"), r.required<QString>(u"color")};
    item.kind = knownKind(r, u"kind"_s);
    return item;
}

SportChartView::Reference SportChartView::Reference::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"at"), r.required<QString>(u"label")};
}

SportChartView::Span SportChartView::Span::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Neither the order of the two ends nor their fit with the labels is checked.
    return {r.required<qint64>(u"from"), r.required<qint64>(u"to"), r.required<QString>(u"label")};
}

SportChartView SportChartView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportChartView chart;
    chart.height = r.required<double>(u"height");
    chart.labels = r.required<QList<QString>>(u"labels");
    // Series and legend are filtered separately, and the tips not at all. After a skip their
    // counts may differ, so don't pair them by index.
    chart.series = r.required<SkippingList<Series>>(u"series").items;
    chart.tips = r.required<QList<Tip>>(u"tips");
    chart.legend = r.required<SkippingList<LegendItem>>(u"legend").items;
    chart.reference = r.optional<Reference>(u"reference");
    // Missing and empty spans end up the same, unlike the reference, which stays optional.
    chart.spans = r.optional<QList<Span>>(u"spans").value_or(QList<Span>());
    return chart;
}

SportScatterView::Point SportScatterView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<double>(u"y")};
}

SportScatterView::Tick SportScatterView::Tick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"at"), r.required<QString>(u"label")};
}

SportScatterView::Tip::Row SportScatterView::Tip::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // A row without a value is kept, with its name alone.
    return {r.required<QString>(u"name"), r.optional<QString>(u"value")};
}

SportScatterView::Tip SportScatterView::Tip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"date"), r.required<QList<Row>>(u"rows")};
}

SportScatterView SportScatterView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The values fill the members in declaration order. The two tick lists share a type, so
    // swapping them would compile and exchange the axes.
    return {r.required<double>(u"height"),      r.required<QString>(u"color"),      r.required<QList<Point>>(u"points"),
            r.required<QList<Tick>>(u"xTicks"), r.required<QList<Tick>>(u"yTicks"), r.required<QList<Tip>>(u"tips")};
}

GradeProfileView::Point GradeProfileView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<double>(u"y"), r.required<qint64>(u"band")};
}

GradeProfileView::LegendItem GradeProfileView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"), r.required<QString>(u"color")};
}

std::optional<QString> GradeProfileView::color(qint64 band) const
{
    // With three colours, bands 0 to 2 pass and -1 or 3 give none. The test runs on the 64-bit
    // value, before the cast, so a huge band can't be narrowed into a valid index.
    if (band < 0 || band >= colors.size())
        return std::nullopt;
    return colors[qsizetype(band)];
}

GradeProfileView GradeProfileView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The last four are all texts, so their order must match the members' order; the compiler
    // would not notice a swap.
    return {r.required<QList<Point>>(u"points"),
            r.required<QList<QString>>(u"colors"),
            r.required<QList<LegendItem>>(u"legend"),
            r.required<QString>(u"start"),
            r.required<QString>(u"end"),
            r.required<QString>(u"low"),
            r.required<QString>(u"high")};
}

} // namespace DodiZavudiKit
