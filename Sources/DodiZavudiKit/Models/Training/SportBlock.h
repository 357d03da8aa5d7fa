#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

enum class SportBlockKind { kpis, section, chart, line, muted, note, table, scatter, choice, gradeProfile };

template <> struct RawTexts<SportBlockKind> {
    static constexpr std::array<std::pair<SportBlockKind, std::u16string_view>, 10> table{{
        {SportBlockKind::kpis, u"kpis"},
        {SportBlockKind::section, u"section"},
        {SportBlockKind::chart, u"chart"},
        {SportBlockKind::line, u"line"},
        {SportBlockKind::muted, u"muted"},
        {SportBlockKind::note, u"note"},
        {SportBlockKind::table, u"table"},
        {SportBlockKind::scatter, u"scatter"},
        {SportBlockKind::choice, u"choice"},
        {SportBlockKind::gradeProfile, u"gradeProfile"},
    }};
};

// One block of a sport or workout page, chosen by its "kind"; an unknown kind throws UnknownKind.
// The block's members are kept as sent until the sport models read them.
struct SportBlock {
    SportBlockKind kind = SportBlockKind::note;
    JSONValue content;

    static SportBlock decode(const JSONValue& value);
    bool operator==(const SportBlock&) const = default;
};

} // namespace DodiZavudiKit
