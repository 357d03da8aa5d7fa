#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DayNightView::Layer DayNightView::Layer::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QString>(u"label"_s), r.required<QString>(u"color"_s)};
}

DayNightView::Stage DayNightView::Stage::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"left"_s), r.required<double>(u"width"_s), r.required<QString>(u"color"_s)};
}

DayNightView::Point DayNightView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<double>(u"y"_s)};
}

DayNightView::Line DayNightView::Line::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QString>(u"color"_s), r.required<QString>(u"max"_s),
            r.required<QString>(u"min"_s), r.required<QList<Point>>(u"points"_s)};
}

DayNightView::AreaTop DayNightView::AreaTop::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"one"_s), r.required<double>(u"two"_s)};
}

DayNightView::Readout DayNightView::Readout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"_s), r.required<double>(u"y"_s)};
}

DayNightView::StageReadout DayNightView::StageReadout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"color"_s)};
}

DayNightView::Scrub DayNightView::Scrub::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"clock"_s), r.optional<Readout>(u"hr"_s), r.optional<Readout>(u"hrv"_s),
            r.optional<StageReadout>(u"stage"_s)};
}

DayNightView::Names DayNightView::Names::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"hr"_s), r.required<QString>(u"hrv"_s), r.required<QString>(u"stage"_s)};
}

DayNightView::LegendItem DayNightView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"color"_s)};
}

DayNightView DayNightView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QList<Layer>>(u"layers"_s),      r.required<QList<Stage>>(u"stages"_s),
            r.required<QList<Line>>(u"lines"_s),        r.required<AreaTop>(u"areaTop"_s),
            r.required<QList<Scrub>>(u"scrub"_s),       r.required<Names>(u"names"_s),
            r.required<QList<LegendItem>>(u"legend"_s), r.optional<QString>(u"empty"_s)};
}

} // namespace DodiZavudiKit
