/*
 * Decodes one dashboard figure and builds the texts shown and copied for it. copyText() takes its
 * trend part from trendText(), so both leave the trend out under the same condition.
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardKPI.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DashboardKPI::Help DashboardKPI::Help::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s), r.required<QString>(u"body"_s), r.required<QString>(u"source"_s)};
}

std::optional<QString> DashboardKPI::trendText() const
{
    // The label decides: a symbol without a label, or with an empty one, shows nothing.
    if (!trendLabel || trendLabel->isEmpty())
        return std::nullopt;
    return trendSymbol ? *trendSymbol + QLatin1Char(' ') + *trendLabel : *trendLabel;
}

QString DashboardKPI::copyText() const
{
    // Gives for example "Steps: 8200 · ↑ 5 %", or just "Steps: 8200" without a trend.
    QString text = label + u": "_s + value;
    if (const std::optional<QString> shown = trendText())
        text += u" \u00B7 "_s + *shown;
    return text;
}

DashboardKPI DashboardKPI::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    DashboardKPI kpi;
    kpi.id = r.required<QString>(u"id"_s);
    kpi.label = r.required<QString>(u"label"_s);
    kpi.value = r.required<QString>(u"value"_s);
    kpi.trend = lenientCase<KPITrend>(r, u"trend"_s);
    kpi.trendLabel = r.optional<QString>(u"trendLabel"_s);
    kpi.trendSymbol = r.optional<QString>(u"trendSymbol"_s);
    // The key must be present, yet a text that names no KPIGroup falls back to vitals instead of
    // failing.
    kpi.group = fromRaw<KPIGroup>(r.required<QString>(u"group"_s)).value_or(KPIGroup::vitals);
    kpi.targetSection = lenientCase<DashboardSectionID>(r, u"targetSection"_s);
    kpi.help = r.optional<Help>(u"help"_s);
    return kpi;
}

} // namespace DodiZavudiKit
