#include "DodiZavudiKit/Models/Chart/HeatmapView.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> HeatmapCell HeatmapCell::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"day"_s),        r.template required<qint64>(u"level"_s),
            r.template required<bool>(u"inRange"_s),       r.template required<QString>(u"tipDate"_s),
            r.template required<QList<QString>>(u"tip"_s), r.template required<QString>(u"aria"_s)};
}

template <JSONSource V> HeatmapView::Month HeatmapView::Month::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<qint64>(u"weekIndex"_s), r.template required<QString>(u"label"_s)};
}

template <JSONSource V> HeatmapView::WeekTotal HeatmapView::WeekTotal::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"start"_s), r.template required<double>(u"value"_s),
            r.template required<QString>(u"text"_s)};
}

template <JSONSource V> HeatmapView::Tab HeatmapView::Tab::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QList<QList<std::optional<HeatmapCell>>>>(u"weeks"_s),
            r.template optional<QList<WeekTotal>>(u"weeksMinutes"_s).value_or(QList<WeekTotal>())};
}

template <JSONSource V> HeatmapView HeatmapView::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"tone"_s), r.template required<QList<QString>>(u"weekdayLabels"_s),
            r.template required<QList<Month>>(u"months"_s), r.template required<QHash<QString, Tab>>(u"tabs"_s)};
}

DZ_DECODE_FROM_BOTH_SOURCES(HeatmapCell);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::Month);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::WeekTotal);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView::Tab);
DZ_DECODE_FROM_BOTH_SOURCES(HeatmapView);

} // namespace DodiZavudiKit
