#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

enum class CompareKind { previous, lastYear, custom };

template <> struct RawTexts<CompareKind> {
    static constexpr std::array<std::pair<CompareKind, std::u16string_view>, 3> table{{
        {CompareKind::previous, u"previous"},
        {CompareKind::lastYear, u"lastYear"},
        {CompareKind::custom, u"custom"},
    }};
};

// The comparison sent with every dashboard, chart-focus and training request.
struct CompareRequest {
    CompareKind kind = CompareKind::previous;
    std::optional<QString> fromDay;
    std::optional<QString> toDay;

    // The copy that travels: only a custom comparison keeps its days.
    CompareRequest forCore() const;

    // "kind" always, the days only when present.
    JSONValue encode() const;
    static CompareRequest decode(const JSONValue& value);
    bool operator==(const CompareRequest&) const = default;
};

} // namespace DodiZavudiKit
