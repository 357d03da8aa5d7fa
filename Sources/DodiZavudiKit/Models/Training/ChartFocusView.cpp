/*
 * Turns the JSON answer into a ChartFocusView, starting at ChartFocusView::decode, whose typed
 * required and optional reads lead into the decode of each nested type. Of the lists read here,
 * the view options go through SkippingList, so one unknown option doesn't cost the whole answer,
 * while the tabs and smoothing options are read strictly.
 */
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartFocusView::TabChoice ChartFocusView::TabChoice::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"), r.required<QString>(u"label")};
}

ChartFocusView::Tools::ViewOption ChartFocusView::Tools::ViewOption::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const std::optional<ChartFocusMode> id = fromRaw<ChartFocusMode>(r.required<QString>(u"id"));
    // The id is settled before the label and the selected flag are read, so an option with an
    // unknown id drops out even when its other fields are missing.
    if (!id)
        throw UnknownKind();
    return {*id, r.required<QString>(u"label"), r.required<bool>(u"selected")};
}

ChartFocusView::Tools::Smoothing::Option ChartFocusView::Tools::Smoothing::Option::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"window"), r.required<QString>(u"label"), r.required<bool>(u"selected")};
}

ChartFocusView::Tools::Smoothing ChartFocusView::Tools::Smoothing::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QList<Option>>(u"options")};
}

ChartFocusView::Tools::Baseline ChartFocusView::Tools::Baseline::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The reason wins: an object with both "tooFew" and "label" yields the text, and the toggle's
    // fields are not looked at.
    if (std::optional<QString> tooFew = r.optional<QString>(u"tooFew"))
        return {std::move(*tooFew)};
    return {Toggle{r.required<QString>(u"label"), r.required<bool>(u"on"), r.optional<QString>(u"note")}};
}

ChartFocusView::Tools ChartFocusView::Tools::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    Tools tools;
    // Assigned only when the list was sent: "views" as [] or with nothing but unknown ids gives an
    // empty list, a missing key leaves nullopt.
    if (const auto views = r.optional<SkippingList<ViewOption>>(u"views"))
        tools.views = views->items;
    tools.smoothing = r.optional<Smoothing>(u"smoothing");
    tools.baseline = r.optional<Baseline>(u"baseline");
    return tools;
}

ChartFocusView ChartFocusView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    ChartFocusView view;
    view.section = r.required<ChartSectionID>(u"section");
    view.title = r.required<QString>(u"title");
    view.tabs = r.required<QList<TabChoice>>(u"tabs");
    view.tab = r.required<ChartTab>(u"tab");
    view.tools = r.required<Tools>(u"tools");
    view.zoomable = r.required<bool>(u"zoomable");
    view.keysHint = r.required<QString>(u"keysHint");
    view.stats = r.optional<ChartFocusStats>(u"stats");
    view.workouts = r.optional<WorkoutExploreView>(u"workouts");
    view.sport = r.optional<SportFocusView>(u"sport");
    return view;
}

} // namespace DodiZavudiKit
