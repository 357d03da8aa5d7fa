/*
 * Turns a JSON heat map into nested structs, from the view through its tabs down to single cells,
 * with one decode() per struct. The templates are defined here, so other sources can link only to
 * the instantiations made here. NullableElements.h is needed for the grid's null positions, which
 * it decodes as empty optionals.
 */
#include "DodiZavudiKit/Models/Chart/HeatmapView.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> DZ_DECODER_INLINED HeatmapCell HeatmapCell::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    // The values fill the struct by position, so they must follow the order of its members;
    // swapping two texts such as tipDate and aria would still compile.
    return {r.template required<QString>(u"day"),        r.template required<qint64>(u"level"),
            r.template required<bool>(u"inRange"),       r.template required<QString>(u"tipDate"),
            r.template required<QList<QString>>(u"tip"), r.template required<QString>(u"aria")};
}

template <JSONSource V> HeatmapView::Month HeatmapView::Month::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<qint64>(u"weekIndex"), r.template required<QString>(u"label")};
}

template <JSONSource V> HeatmapView::WeekTotal HeatmapView::WeekTotal::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"start"), r.template required<double>(u"value"),
            r.template required<QString>(u"text")};
}

template <JSONSource V> HeatmapView::Tab HeatmapView::Tab::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    // A null inside a week keeps its place in the list, so the days after it stay in their weekday
    // rows. A tab without weeksMinutes gets an empty list.
    return {r.template required<QList<QList<std::optional<HeatmapCell>>>>(u"weeks"),
            r.template optional<QList<WeekTotal>>(u"weeksMinutes").value_or(QList<WeekTotal>())};
}

template <JSONSource V> HeatmapView HeatmapView::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"tone"), r.template required<QList<QString>>(u"weekdayLabels"),
            r.template required<QList<Month>>(u"months"), r.template required<QHash<QString, Tab>>(u"tabs")};
}

DZ_DECODE_FROM_BOTH_SOURCES(HeatmapCell);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::Month);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::WeekTotal);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::Tab);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView);

} // namespace DodiZavudiKit
