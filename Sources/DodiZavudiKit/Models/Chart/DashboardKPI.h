#pragma once

#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

namespace DodiZavudiKit {

enum class KPITrend { up, down, flat };

template <> struct RawTexts<KPITrend> {
    static constexpr std::array<std::pair<KPITrend, std::u16string_view>, 3> table{{
        {KPITrend::up, u"up"},
        {KPITrend::down, u"down"},
        {KPITrend::flat, u"flat"},
    }};
};

// A text naming no group reads as vitals; a value that is not a text refuses the answer.
enum class KPIGroup { sleep, activity, workout, body, vitals };

template <> struct RawTexts<KPIGroup> {
    static constexpr std::array<std::pair<KPIGroup, std::u16string_view>, 5> table{{
        {KPIGroup::sleep, u"sleep"},
        {KPIGroup::activity, u"activity"},
        {KPIGroup::workout, u"workout"},
        {KPIGroup::body, u"body"},
        {KPIGroup::vitals, u"vitals"},
    }};
};

// One headline number of the dashboard; identity: id.
struct DashboardKPI {
    // The content of an info popup; chart tabs carry the same record.
    struct Help {
        QString title;
        QString body;
        QString source;

        template <JSONSource V> static Help decode(const V& value);
        bool operator==(const Help&) const = default;
    };

    QString id;
    QString label;
    QString value;
    std::optional<KPITrend> trend;
    std::optional<QString> trendLabel;
    std::optional<QString> trendSymbol;
    KPIGroup group = KPIGroup::vitals;
    std::optional<DashboardSectionID> targetSection;
    std::optional<Help> help;

    // Symbol and label joined by a blank; none without a non-empty label.
    std::optional<QString> trendText() const;
    // "label: value", then " · trend" when there is a trend text.
    QString copyText() const;

    template <JSONSource V> static DashboardKPI decode(const V& value);
    bool operator==(const DashboardKPI&) const = default;
};

} // namespace DodiZavudiKit
