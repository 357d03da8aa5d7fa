#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> DashboardRange DashboardRange::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<qint64>(u"days"_s), r.template required<QString>(u"label"_s),
            r.template required<bool>(u"selected"_s)};
}

template <JSONSource V> SourceGapBanner SourceGapBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"dismissKey"_s),   r.template required<QString>(u"title"_s),
            r.template required<QList<QString>>(u"lines"_s), r.template required<QString>(u"causes"_s),
            r.template required<QString>(u"detailsLabel"_s), r.template required<QString>(u"dismissLabel"_s)};
}

template <JSONSource V> EveningTensionBanner::Night EveningTensionBanner::Night::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s),
            r.template required<QString>(u"detail"_s)};
}

template <JSONSource V> EveningTensionBanner EveningTensionBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"dismissKey"_s), r.template required<QString>(u"title"_s),
            r.template required<QString>(u"body"_s),       r.template required<QList<Night>>(u"nights"_s),
            r.template required<QString>(u"note"_s),       r.template required<QString>(u"dismissLabel"_s)};
}

template <JSONSource V> DemoBanner DemoBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"text"_s), r.template required<QString>(u"stopLabel"_s)};
}

QStringList DashboardView::sectionIds() const
{
    QStringList ids;
    for (const DashboardSectionView& section : sections)
        ids.append(section.id());
    return ids;
}

template <JSONSource V> DashboardView DashboardView::decode(const V& value)
{
    const ObjectReaderOf r(value);
    DashboardView view;
    view.title = r.template required<QString>(u"title"_s);
    view.subtitle = r.template required<QString>(u"subtitle"_s);
    view.days = r.template required<qint64>(u"days"_s);
    view.ranges = r.template required<QList<DashboardRange>>(u"ranges"_s);
    view.demo = r.template required<bool>(u"demo"_s);
    view.canSync = r.template required<bool>(u"canSync"_s);
    view.hasData = r.template required<bool>(u"hasData"_s);
    view.kpis = r.template required<QList<DashboardKPI>>(u"kpis"_s);
    view.sourceGap = r.template optional<SourceGapBanner>(u"sourceGap"_s);
    view.eveningTension = r.template optional<EveningTensionBanner>(u"eveningTension"_s);
    view.demoBanner = r.template optional<DemoBanner>(u"demoBanner"_s);
    view.sections = r.template required<SkippingList<DashboardSectionView>>(u"sections"_s).items;
    view.allHidden = r.template optional<AllHiddenHint>(u"allHidden"_s);
    view.emptyPeriod = r.template optional<EmptyPeriodHint>(u"emptyPeriod"_s);
    view.compare = r.template optional<DashboardCompare>(u"compare"_s);
    view.edit = r.template optional<DashboardEditView>(u"edit"_s);
    view.widgets = r.template optional<QList<WidgetView>>(u"widgets"_s);
    view.widgetLayout = r.template optional<WidgetLayout>(u"widgetLayout"_s);
    return view;
}

std::optional<DashboardView> DashboardView::decodeBytes(QByteArrayView result)
{
    return decodeDirectly<DashboardView>(result);
}

DZ_DECODE_FROM_BOTH_SOURCES(DashboardRange);
DZ_DECODE_FROM_BOTH_SOURCES(SourceGapBanner);
DZ_DECODE_FROM_BOTH_SOURCES(EveningTensionBanner::Night);
DZ_DECODE_FROM_BOTH_SOURCES(EveningTensionBanner);
DZ_DECODE_FROM_BOTH_SOURCES(DemoBanner);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardView);

} // namespace DodiZavudiKit
