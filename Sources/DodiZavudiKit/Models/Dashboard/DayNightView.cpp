/*
 * Decodes the night chart from the JSON tree, from the small pieces up to the whole view.
 * DayNightView::decode reads the lists and single parts by key, and each element type reads its
 * own object with a fresh ObjectReader. The numbers are kept as sent, so drawing code gets the
 * core's fractions unchanged.
 */
#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DayNightView::Layer DayNightView::Layer::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // All three are QString and filled by position, so a changed field order in the header would
    // mix them up without a compile error.
    return {r.required<QString>(u"id"), r.required<QString>(u"label"), r.required<QString>(u"color")};
}

DayNightView::Stage DayNightView::Stage::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"left"), r.required<double>(u"width"), r.required<QString>(u"color")};
}

DayNightView::Point DayNightView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<double>(u"y")};
}

DayNightView::Line DayNightView::Line::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The upper label comes before the lower one, as in the header; both are ready texts, not
    // numbers to format.
    return {r.required<QString>(u"id"), r.required<QString>(u"color"), r.required<QString>(u"max"),
            r.required<QString>(u"min"), r.required<QList<Point>>(u"points")};
}

DayNightView::AreaTop DayNightView::AreaTop::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"one"), r.required<double>(u"two")};
}

DayNightView::Readout DayNightView::Readout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"), r.required<double>(u"y")};
}

DayNightView::StageReadout DayNightView::StageReadout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"color")};
}

DayNightView::Scrub DayNightView::Scrub::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Just the clock must be there. Heart rate, variability and stage are read independently, so
    // one moment can have a stage but no curve value.
    return {r.required<QString>(u"clock"), r.optional<Readout>(u"hr"), r.optional<Readout>(u"hrv"),
            r.optional<StageReadout>(u"stage")};
}

DayNightView::Names DayNightView::Names::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"hr"), r.required<QString>(u"hrv"), r.required<QString>(u"stage")};
}

DayNightView::LegendItem DayNightView::LegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"color")};
}

DayNightView DayNightView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The area tops and the names are required even for a night with nothing to draw; the text in
    // empty is the one part that may be missing.
    return {r.required<QList<Layer>>(u"layers"),      r.required<QList<Stage>>(u"stages"),
            r.required<QList<Line>>(u"lines"),        r.required<AreaTop>(u"areaTop"),
            r.required<QList<Scrub>>(u"scrub"),       r.required<Names>(u"names"),
            r.required<QList<LegendItem>>(u"legend"), r.optional<QString>(u"empty")};
}

} // namespace DodiZavudiKit
