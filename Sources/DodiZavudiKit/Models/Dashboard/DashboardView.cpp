/*
 * Turns the core's dashboard answer into plain value types. Each decode wraps its value in an
 * ObjectReaderOf and picks fields by key, and DashboardView::decode reaches the nested types
 * through its list and optional reads. The decoders are templates over the JSON source, so one
 * body serves both the parsed tree and the direct read from bytes that decodeBytes starts.
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> DashboardRange DashboardRange::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // The braces fill the struct by position, so this order must follow the field order in the
    // header.
    return {r.template required<qint64>(u"days"), r.template required<QString>(u"label"),
            r.template required<bool>(u"selected")};
}

template <JSONSource V> SourceGapBanner SourceGapBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // Five of the six fields are QString, so swapping two of them here or in the header still
    // compiles and puts the text in the wrong place.
    return {r.template required<QString>(u"dismissKey"),   r.template required<QString>(u"title"),
            r.template required<QList<QString>>(u"lines"), r.template required<QString>(u"causes"),
            r.template required<QString>(u"detailsLabel"), r.template required<QString>(u"dismissLabel")};
}

template <JSONSource V> EveningTensionBanner::Night EveningTensionBanner::Night::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"label"), r.template required<QString>(u"value"),
            r.template required<QString>(u"detail")};
}

template <JSONSource V> EveningTensionBanner EveningTensionBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"dismissKey"), r.template required<QString>(u"title"),
            r.template required<QString>(u"body"),       r.template required<QList<Night>>(u"nights"),
            r.template required<QString>(u"note"),       r.template required<QString>(u"dismissLabel")};
}

template <JSONSource V> DemoBanner DemoBanner::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"text"), r.template required<QString>(u"stopLabel")};
}

// Gives one id per section and keeps duplicates, so an index into the result is also an index into
// sections.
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
    // The fields are assigned by name, so unlike in the small types above, moving a field in the
    // header cannot shift the values.
    DashboardView view;
    view.title = r.template required<QString>(u"title");
    view.subtitle = r.template required<QString>(u"subtitle");
    view.days = r.template required<qint64>(u"days");
    view.ranges = r.template required<QList<DashboardRange>>(u"ranges");
    view.demo = r.template required<bool>(u"demo");
    view.canSync = r.template required<bool>(u"canSync");
    view.hasData = r.template required<bool>(u"hasData");
    view.kpis = r.template required<QList<DashboardKPI>>(u"kpis");
    view.sourceGap = r.template optional<SourceGapBanner>(u"sourceGap");
    view.eveningTension = r.template optional<EveningTensionBanner>(u"eveningTension");
    view.demoBanner = r.template optional<DemoBanner>(u"demoBanner");
    // SkippingList is needed just for the read; the view keeps its plain list of items.
    view.sections = r.template required<SkippingList<DashboardSectionView>>(u"sections").items;
    view.allHidden = r.template optional<AllHiddenHint>(u"allHidden");
    view.emptyPeriod = r.template optional<EmptyPeriodHint>(u"emptyPeriod");
    view.compare = r.template optional<DashboardCompare>(u"compare");
    view.edit = r.template optional<DashboardEditView>(u"edit");
    // An absent or null list stays none, which differs from an empty list, also when two views are
    // compared.
    view.widgets = r.template optional<QList<WidgetView>>(u"widgets");
    view.widgetLayout = r.template optional<WidgetLayout>(u"widgetLayout");
    return view;
}

std::optional<DashboardView> DashboardView::decodeBytes(QByteArrayView result)
{
    return decodeDirectly<DashboardView>(result);
}

// The template bodies live in this .cpp, so other files can link just the instantiations made
// here; a new type with a templated decode needs its own line.
DZ_DECODE_FROM_BOTH_SOURCES(DashboardRange);
DZ_DECODE_FROM_BOTH_SOURCES(SourceGapBanner);
DZ_DECODE_FROM_BOTH_SOURCES(EveningTensionBanner::Night);
DZ_DECODE_FROM_BOTH_SOURCES(EveningTensionBanner);
DZ_DECODE_FROM_BOTH_SOURCES(DemoBanner);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardView);

} // namespace DodiZavudiKit
