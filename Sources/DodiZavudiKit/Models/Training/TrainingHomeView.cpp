#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

TrainingHomeView::LatestHead TrainingHomeView::LatestHead::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s), r.optional<QString>(u"sport"_s), r.required<WorkoutHeadView>(u"head"_s)};
}

TrainingHomeView::Cumulative TrainingHomeView::Cumulative::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<ChartTab>(u"tab"_s), r.required<QList<ChartFocusStats::CumulativeLine>>(u"lines"_s)};
}

TrainingHomeView::All TrainingHomeView::All::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QList<WorkoutListKpi>>(u"kpis"_s), r.optional<Cumulative>(u"cumulative"_s),
            r.required<QList<ChartTypeBar>>(u"typeBars"_s), r.required<SkippingList<SportBlock>>(u"blocks"_s).items};
}

TrainingHomeView TrainingHomeView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    TrainingHomeView home;
    home.training = r.optional<TrainingSection>(u"training"_s);
    home.latest = r.optional<WorkoutListEntry>(u"latest"_s);
    home.latestHead = r.optional<LatestHead>(u"latestHead"_s);
    home.tabs = r.required<QList<QString>>(u"tabs"_s);
    home.list = r.required<QList<WorkoutListEntry>>(u"list"_s);
    home.listNote = r.optional<QString>(u"listNote"_s);
    home.all = r.optional<All>(u"all"_s);
    home.heatmap = r.required<HeatmapView>(u"heatmap"_s);
    home.dayOf = r.required<QHash<QString, QString>>(u"dayOf"_s);
    home.firstByDay = r.required<QHash<QString, QString>>(u"firstByDay"_s);
    home.empty = r.optional<QString>(u"empty"_s);
    return home;
}

} // namespace DodiZavudiKit
