/*
 * Decodes a headline number and its help record from JSON and builds the texts that present it.
 * copyText goes through trendText, so both agree on when there is a trend to show.
 */
#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> DashboardKPI::Help DashboardKPI::Help::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // The values fill title, body and source by position; all three are QString, so a swapped pair
    // would still compile.
    return {r.template required<QString>(u"title"), r.template required<QString>(u"body"),
            r.template required<QString>(u"source")};
}

std::optional<QString> DashboardKPI::trendText() const
{
    // A symbol without a label counts as no trend, so it is never shown alone.
    if (!trendLabel || trendLabel->isEmpty())
        return std::nullopt;
    return trendSymbol ? *trendSymbol + QLatin1Char(' ') + *trendLabel : *trendLabel;
}

QString DashboardKPI::copyText() const
{
    QString text = label + u": "_s + value;
    // Label "Steps", value "8000" and trend "↑ 5 %" give "Steps: 8000 · ↑ 5 %".
    if (const std::optional<QString> shown = trendText())
        text += u" \u00B7 "_s + *shown;
    return text;
}

template <JSONSource V> DashboardKPI DashboardKPI::decode(const V& value)
{
    const ObjectReaderOf r(value);
    DashboardKPI kpi;
    kpi.id = r.template required<QString>(u"id");
    kpi.label = r.template required<QString>(u"label");
    kpi.value = r.template required<QString>(u"value");
    kpi.trend = lenientCase<KPITrend>(r, u"trend");
    kpi.trendLabel = r.template optional<QString>(u"trendLabel");
    kpi.trendSymbol = r.template optional<QString>(u"trendSymbol");
    // Unlike trend and targetSection, which may stay empty, group always ends up with a case.
    kpi.group = requiredCase<KPIGroup>(r, u"group").value_or(KPIGroup::vitals);
    kpi.targetSection = lenientCase<DashboardSectionID>(r, u"targetSection");
    kpi.help = r.template optional<Help>(u"help");
    return kpi;
}

DZ_DECODE_FROM_BOTH_SOURCES(DashboardKPI::Help);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardKPI);

} // namespace DodiZavudiKit
