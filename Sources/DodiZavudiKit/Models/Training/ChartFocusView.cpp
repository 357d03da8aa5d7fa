#include "DodiZavudiKit/Models/Training/ChartFocusView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartFocusView::TabChoice ChartFocusView::TabChoice::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QString>(u"label"_s)};
}

ChartFocusView::Tools::ViewOption ChartFocusView::Tools::ViewOption::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const std::optional<ChartFocusMode> id = fromRaw<ChartFocusMode>(r.required<QString>(u"id"_s));
    if (!id)
        throw UnknownKind();
    return {*id, r.required<QString>(u"label"_s), r.required<bool>(u"selected"_s)};
}

ChartFocusView::Tools::Smoothing::Option ChartFocusView::Tools::Smoothing::Option::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"window"_s), r.required<QString>(u"label"_s), r.required<bool>(u"selected"_s)};
}

ChartFocusView::Tools::Smoothing ChartFocusView::Tools::Smoothing::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QList<Option>>(u"options"_s)};
}

ChartFocusView::Tools::Baseline ChartFocusView::Tools::Baseline::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    if (std::optional<QString> tooFew = r.optional<QString>(u"tooFew"_s))
        return {std::move(*tooFew)};
    return {Toggle{r.required<QString>(u"label"_s), r.required<bool>(u"on"_s), r.optional<QString>(u"note"_s)}};
}

ChartFocusView::Tools ChartFocusView::Tools::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    Tools tools;
    if (const auto views = r.optional<SkippingList<ViewOption>>(u"views"_s))
        tools.views = views->items;
    tools.smoothing = r.optional<Smoothing>(u"smoothing"_s);
    tools.baseline = r.optional<Baseline>(u"baseline"_s);
    return tools;
}

ChartFocusView ChartFocusView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    ChartFocusView view;
    view.section = r.required<ChartSectionID>(u"section"_s);
    view.title = r.required<QString>(u"title"_s);
    view.tabs = r.required<QList<TabChoice>>(u"tabs"_s);
    view.tab = r.required<ChartTab>(u"tab"_s);
    view.tools = r.required<Tools>(u"tools"_s);
    view.zoomable = r.required<bool>(u"zoomable"_s);
    view.keysHint = r.required<QString>(u"keysHint"_s);
    view.stats = r.optional<ChartFocusStats>(u"stats"_s);
    view.workouts = r.optional<WorkoutExploreView>(u"workouts"_s);
    view.sport = r.optional<SportFocusView>(u"sport"_s);
    return view;
}

} // namespace DodiZavudiKit
