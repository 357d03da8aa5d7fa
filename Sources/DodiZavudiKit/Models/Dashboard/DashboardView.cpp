#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DashboardRange DashboardRange::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"days"_s), r.required<QString>(u"label"_s), r.required<bool>(u"selected"_s)};
}

SourceGapBanner SourceGapBanner::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"dismissKey"_s),   r.required<QString>(u"title"_s),
            r.required<QList<QString>>(u"lines"_s), r.required<QString>(u"causes"_s),
            r.required<QString>(u"detailsLabel"_s), r.required<QString>(u"dismissLabel"_s)};
}

EveningTensionBanner::Night EveningTensionBanner::Night::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s), r.required<QString>(u"detail"_s)};
}

EveningTensionBanner EveningTensionBanner::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"dismissKey"_s),  r.required<QString>(u"title"_s),
            r.required<QString>(u"body"_s),        r.required<QList<Night>>(u"nights"_s),
            r.required<QString>(u"note"_s),        r.required<QString>(u"dismissLabel"_s)};
}

DemoBanner DemoBanner::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"_s), r.required<QString>(u"stopLabel"_s)};
}

QStringList DashboardView::sectionIds() const
{
    QStringList ids;
    for (const DashboardSectionView& section : sections)
        ids.append(section.id());
    return ids;
}

DashboardView DashboardView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    DashboardView view;
    view.title = r.required<QString>(u"title"_s);
    view.subtitle = r.required<QString>(u"subtitle"_s);
    view.days = r.required<qint64>(u"days"_s);
    view.ranges = r.required<QList<DashboardRange>>(u"ranges"_s);
    view.demo = r.required<bool>(u"demo"_s);
    view.canSync = r.required<bool>(u"canSync"_s);
    view.hasData = r.required<bool>(u"hasData"_s);
    view.kpis = r.required<QList<DashboardKPI>>(u"kpis"_s);
    view.sourceGap = r.optional<SourceGapBanner>(u"sourceGap"_s);
    view.eveningTension = r.optional<EveningTensionBanner>(u"eveningTension"_s);
    view.demoBanner = r.optional<DemoBanner>(u"demoBanner"_s);
    view.sections = r.required<SkippingList<DashboardSectionView>>(u"sections"_s).items;
    view.allHidden = r.optional<AllHiddenHint>(u"allHidden"_s);
    view.emptyPeriod = r.optional<EmptyPeriodHint>(u"emptyPeriod"_s);
    view.compare = r.optional<DashboardCompare>(u"compare"_s);
    view.edit = r.optional<DashboardEditView>(u"edit"_s);
    view.widgets = r.optional<QList<WidgetView>>(u"widgets"_s);
    view.widgetLayout = r.optional<WidgetLayout>(u"widgetLayout"_s);
    return view;
}

} // namespace DodiZavudiKit
