#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The dashboard's sections, in their standard order.
enum class DashboardSectionID { training, sleep, body, activity, nutrition, workoutChart, vitals, dayTable, sources };

template <> struct RawTexts<DashboardSectionID> {
    static constexpr std::array<std::pair<DashboardSectionID, std::u16string_view>, 9> table{{
        {DashboardSectionID::training, u"training"},
        {DashboardSectionID::sleep, u"sleep"},
        {DashboardSectionID::body, u"body"},
        {DashboardSectionID::activity, u"activity"},
        {DashboardSectionID::nutrition, u"nutrition"},
        {DashboardSectionID::workoutChart, u"workoutChart"},
        {DashboardSectionID::vitals, u"vitals"},
        {DashboardSectionID::dayTable, u"dayTable"},
        {DashboardSectionID::sources, u"sources"},
    }};
};

// The user's arrangement of the sections; no invariant between the two lists.
struct DashboardLayout {
    QList<DashboardSectionID> order;
    QList<DashboardSectionID> hidden;

    static DashboardLayout decode(const JSONValue& value);
    JSONValue encode() const;
    bool operator==(const DashboardLayout&) const = default;
};

// The window over which personal bests are computed.
enum class BestsWindowChoice { twelveMonths, twoYears, fiveYears, tenYears, all };

template <> struct RawTexts<BestsWindowChoice> {
    static constexpr std::array<std::pair<BestsWindowChoice, std::u16string_view>, 5> table{{
        {BestsWindowChoice::twelveMonths, u"12m"},
        {BestsWindowChoice::twoYears, u"2y"},
        {BestsWindowChoice::fiveYears, u"5y"},
        {BestsWindowChoice::tenYears, u"10y"},
        {BestsWindowChoice::all, u"all"},
    }};
};

// The label's key in the text table.
QString textKey(BestsWindowChoice choice);

} // namespace DodiZavudiKit
