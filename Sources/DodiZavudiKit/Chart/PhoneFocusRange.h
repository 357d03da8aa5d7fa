#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The fixed periods of the phone's focus view, to which the focus store snaps its day count while the
// day brief is a sheet.
enum class PhoneFocusRange { week, twoWeeks, month, halfYear, year };

template <> struct RawTexts<PhoneFocusRange> {
    static constexpr std::array<std::pair<PhoneFocusRange, std::u16string_view>, 5> table{{
        {PhoneFocusRange::week, u"week"},
        {PhoneFocusRange::twoWeeks, u"twoWeeks"},
        {PhoneFocusRange::month, u"month"},
        {PhoneFocusRange::halfYear, u"halfYear"},
        {PhoneFocusRange::year, u"year"},
    }};
};

struct PhoneFocusRanges {
    static qint64 days(PhoneFocusRange range);
    static QString labelKey(PhoneFocusRange range);
    static bool hasSingleDays(PhoneFocusRange range) { return days(range) <= 30; }
    // The closest range, a tie going to the shorter; a count of 0 or less gives a year.
    static PhoneFocusRange nearest(qint64 toDays);
};

} // namespace DodiZavudiKit
