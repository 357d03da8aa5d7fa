/*
 * Decodes the training start page from one JSON object, with TrainingHomeView::decode calling into
 * the nested types for the latest workout's head, the totals and the cumulative lines. Sections
 * that may be missing stay empty optionals, while the tabs, list, heatmap and day maps must be
 * sent.
 */
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

TrainingHomeView::LatestHead TrainingHomeView::LatestHead::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"), r.optional<QString>(u"sport"), r.required<WorkoutHeadView>(u"head")};
}

TrainingHomeView::Cumulative TrainingHomeView::Cumulative::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<ChartTab>(u"tab"), r.required<QList<ChartFocusStats::CumulativeLine>>(u"lines")};
}

TrainingHomeView::All TrainingHomeView::All::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Only the blocks tolerate unknown kinds; a bad element among the key figures or type bars is
    // not skipped.
    return {r.required<QList<WorkoutListKpi>>(u"kpis"), r.optional<Cumulative>(u"cumulative"),
            r.required<QList<ChartTypeBar>>(u"typeBars"), r.required<SkippingList<SportBlock>>(u"blocks").items};
}

TrainingHomeView TrainingHomeView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    TrainingHomeView home;
    home.training = r.optional<TrainingSection>(u"training");
    // The latest entry and its head are read independently, so one may be there without the other.
    home.latest = r.optional<WorkoutListEntry>(u"latest");
    home.latestHead = r.optional<LatestHead>(u"latestHead");
    home.tabs = r.required<QList<QString>>(u"tabs");
    home.list = r.required<QList<WorkoutListEntry>>(u"list");
    home.listNote = r.optional<QString>(u"listNote");
    home.all = r.optional<All>(u"all");
    home.heatmap = r.required<HeatmapView>(u"heatmap");
    // Both maps are taken as sent; their entries are not checked against the list above.
    home.dayOf = r.required<QHash<QString, QString>>(u"dayOf");
    home.firstByDay = r.required<QHash<QString, QString>>(u"firstByDay");
    home.empty = r.optional<QString>(u"empty");
    return home;
}

} // namespace DodiZavudiKit
