/*
 * Converts between the fixed periods, their day counts and their label keys. `nearest` measures
 * its distances with `days`, so changing a count there also moves the points at which `nearest`
 * switches from one period to the next.
 */
#include "DodiZavudiKit/Chart/PhoneFocusRange.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

qint64 PhoneFocusRanges::days(PhoneFocusRange range)
{
    // The year leaves the switch and takes the return below it, so each path through the function
    // yields a value.
    switch (range) {
    case PhoneFocusRange::week:
        return 7;
    case PhoneFocusRange::twoWeeks:
        return 14;
    case PhoneFocusRange::month:
        return 30;
    case PhoneFocusRange::halfYear:
        return 180;
    case PhoneFocusRange::year:
        break;
    }
    return 365;
}

QString PhoneFocusRanges::labelKey(PhoneFocusRange range)
{
    switch (range) {
    case PhoneFocusRange::week:
        return u"ios.range.w"_s;
    case PhoneFocusRange::twoWeeks:
        return u"ios.range.2w"_s;
    case PhoneFocusRange::month:
        return u"ios.range.m"_s;
    case PhoneFocusRange::halfYear:
        return u"ios.range.6m"_s;
    case PhoneFocusRange::year:
        break;
    }
    return u"ios.range.y"_s;
}

PhoneFocusRange PhoneFocusRanges::nearest(qint64 toDays)
{
    if (toDays <= 0)
        return PhoneFocusRange::year;
    PhoneFocusRange best = PhoneFocusRange::week;
    // Unsigned distances: a count near the 64-bit limit must not overflow.
    const auto distance = [toDays](PhoneFocusRange range) {
        const qint64 d = days(range);
        return toDays >= d ? quint64(toDays) - quint64(d) : quint64(d) - quint64(toDays);
    };
    // The strict comparison keeps the earlier period on a tie: 22 days is 8 away from both 14 and
    // 30, and two weeks stays.
    for (const PhoneFocusRange range : allCases<PhoneFocusRange>())
        if (distance(range) < distance(best))
            best = range;
    return best;
}

} // namespace DodiZavudiKit
