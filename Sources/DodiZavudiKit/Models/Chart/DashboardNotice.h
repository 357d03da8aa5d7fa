#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <variant>

namespace DodiZavudiKit {

// A period without data; also the payload of the "emptyCharts" section.
struct EmptyPeriodHint {
    QString text;
    std::optional<QString> settingsLabel;

    template <JSONSource V> static EmptyPeriodHint decode(const V& value);
    bool operator==(const EmptyPeriodHint&) const = default;
};

// A page whose sections are all hidden.
struct AllHiddenHint {
    QString text;
    QString linkLabel;

    template <JSONSource V> static AllHiddenHint decode(const V& value);
    bool operator==(const AllHiddenHint&) const = default;
};

// What the page shows in place of its sections.
using DashboardNotice = std::variant<AllHiddenHint, EmptyPeriodHint>;

// The banners the user can dismiss, each remembered by the core's key for its present content.
enum class DashboardBanner { sourceGap, eveningTension };

template <> struct RawTexts<DashboardBanner> {
    static constexpr std::array<std::pair<DashboardBanner, std::u16string_view>, 2> table{{
        {DashboardBanner::sourceGap, u"sourceGap"},
        {DashboardBanner::eveningTension, u"eveningTension"},
    }};
};

} // namespace DodiZavudiKit
