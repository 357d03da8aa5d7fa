/*
 * Checks how a day's entries are placed on a horizontal band: clip cuts them to the day,
 * horizontal turns times into x and width, and lane gives the vertical place by kind and slimness.
 * The functions keep no state; the day interval and the current time are passed in, so the tests
 * use fixed June 2026 dates in the Zurich zone. Expected positions are worked out for a band 500
 * wide that stands for 24 hours.
 */
#include "BramwickUICore/Family/DayBandLayout.h"
#include "TestSupport/Zurich.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;
namespace Layout = BramwickUICore::DayBandLayout;

namespace {

QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 6, day), QTime(hour, minute), zurich); }

// The day runs from midnight to midnight, and its end instant already belongs to the next day; the
// clip test depends on that.
const Platform::DateInterval june10{at(10, 0), at(11, 0)};

TEST(DayBandLayout, ComputedMetricsFollowFromTheirParts)
{
    EXPECT_EQ(Layout::expandedBodyHeight, 46);
    EXPECT_EQ(Layout::expandedTrackTop, 21);
    EXPECT_EQ(Layout::nowLabelTop, 2);
    EXPECT_EQ(Layout::hoursBottom, 53);
}

TEST(DayBandLayout, LanesStackMeetingsAboveSpansAndDotsOnTop)
{
    using K = DayBandKind;
    struct Case {
        K kind;
        bool slim;
        Layout::Lane lane;
    };
    // The last number of a lane sets the stacking: spans and sleep 0, recordings 1, meetings 2,
    // payments and markers 3, the same when slim. The optional third number is the dot size,
    // present just for payments and markers; slim bands shrink both 14 and 10 to 6.
    const Case cases[] = {
        {K::span, false, {3, 12, std::nullopt, 0, 0}},
        {K::meeting, false, {1, 16, std::nullopt, 0, 2}},
        {K::recording, false, {13, 3, std::nullopt, 0, 1}},
        {K::sleep, false, {3, 12, std::nullopt, 0, 0}},
        {K::payment, false, {2, 14, 14.0, 2, 3}},
        {K::marker, false, {4, 10, 10.0, 2, 3}},
        {K::span, true, {0, 4, std::nullopt, 0, 0}},
        {K::meeting, true, {0, 4, std::nullopt, 0, 2}},
        {K::recording, true, {0, 4, std::nullopt, 0, 1}},
        {K::payment, true, {0, 4, 6.0, 0, 3}},
        {K::marker, true, {0, 4, 6.0, 0, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::lane(c.kind, c.slim), c.lane) << rawValue(c.kind).toStdString() << " slim " << c.slim;
}

TEST(DayBandLayout, HorizontalPlacesSpansByTimeAndCentresDots)
{
    using K = DayBandKind;
    struct Case {
        const char* name;
        QDateTime start;
        std::optional<QDateTime> end;
        K kind;
        bool slim;
        Platform::DateInterval day;
        double x;
        double width;
    };
    // Time maps to x as 500 * minutes / 1440, so 06:00 is 125. A dot is centred by taking off half
    // its size: 23:59 gives 499.65 - 7 = 492.65. Dots are not pushed back inside, so the midnight
    // marker starts at -5, whereas a span's end is held at 500. The zero-length day must not
    // divide by its length and yields x 0 with the minimum width 3.
    const Case cases[] = {
        {"one-minute meeting drawn 3 wide", at(10, 12), at(10, 12, 1), K::meeting, false, june10, 250, 3},
        {"marker at midnight sticks out", at(10, 0), std::nullopt, K::marker, false, june10, -5, 10},
        {"payment at 23:59", at(10, 23, 59), std::nullopt, K::payment, false, june10, 500 * 1439.0 / 1440 - 7, 14},
        {"slim dot", at(10, 6), std::nullopt, K::payment, true, june10, 125 - 3, 6},
        {"running span as a dot", at(10, 6), std::nullopt, K::span, false, june10, 125 - 3, 6},
        {"morning sleep", at(10, 0), at(10, 6), K::sleep, false, june10, 0, 125},
        {"end past the day is clamped", at(10, 18), at(11, 3), K::span, false, june10, 375, 125},
        {"empty interval", at(10, 6), at(10, 9), K::span, false, {at(10, 0), at(10, 0)}, 0, 3},
    };
    for (const Case& c : cases) {
        const Layout::Horizontal place = Layout::horizontal(c.start, c.end, c.kind, c.slim, c.day, 500);
        EXPECT_NEAR(place.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(place.width, c.width, 1e-9) << c.name;
    }
    EXPECT_NEAR(500.0 / 1440, 0.35, 0.01); // the one-minute meeting's own width before the minimum
}

struct Span {
    // Takes part in the defaulted comparison, so a renamed copy differs from its original even
    // when the times agree.
    QString name;
    QDateTime start;
    std::optional<QDateTime> end;
    bool point = false;
    bool operator==(const Span&) const = default;
};

// clip works on any type through these callbacks. The last one rebuilds an entry with new times
// and adds an apostrophe to the name, so the expected lists show which entries were rebuilt and
// which were passed through untouched.
QList<Span> clipped(const QList<Span>& spans, const Platform::DateInterval& day, const QDateTime& now)
{
    return Layout::clip(
        spans, day, now, [](const Span& s) { return s.start; }, [](const Span& s) { return s.end; },
        [](const Span& s) { return s.point; },
        [](const Span& s, const QDateTime& start, const QDateTime& end) {
            return Span{s.name + "'", start, end, s.point};
        });
}

TEST(DayBandLayout, ClipCutsSpansToTheDayAndEndsRunningOnesAtNow)
{
    const Platform::DateInterval june9{at(9, 0), at(10, 0)};
    const QDateTime now = at(10, 10, 30);
    // A running entry ends at now, 10:30, so the one starting at 11:00 has no length yet and is
    // dropped, as are empty and backwards ones. A planned entry with its own end stays although it
    // lies in the future. Points are judged by their start alone: midnight at the start counts,
    // midnight at the end does not, and a later end is left uncut.
    const QList<Span> input{
        {"night", at(9, 22), at(10, 7)},
        {"running", at(10, 9), std::nullopt},
        {"not yet begun", at(10, 11), std::nullopt},
        {"empty", at(10, 8), at(10, 8)},
        {"backwards", at(10, 8), at(10, 7)},
        {"planned", at(10, 15), at(10, 16)},
        {"point at start", at(10, 0), std::nullopt, true},
        {"point at end", at(11, 0), std::nullopt, true},
        {"point with end", at(10, 12), at(12, 0), true},
        {"inside", at(10, 8), at(10, 9)},
    };
    const QList<Span> today{
        {"night'", at(10, 0), at(10, 7)},
        {"running'", at(10, 9), at(10, 10, 30)},
        {"planned", at(10, 15), at(10, 16)},
        {"point at start", at(10, 0), std::nullopt, true},
        {"point with end", at(10, 12), at(12, 0), true},
        {"inside", at(10, 8), at(10, 9)},
    };
    EXPECT_EQ(clipped(input, june10, now), today);
    // The other entries start at or after midnight on the 10th, so the 9th keeps just the night.
    // The point at 00:00 therefore appears on one day and not on both.
    const QList<Span> yesterday{{"night'", at(9, 22), at(10, 0)}};
    EXPECT_EQ(clipped(input, june9, now), yesterday);
    // A span still running from yesterday ends at the day's end there.
    const QList<Span> untilMidnight{{"long'", at(9, 20), at(10, 0)}};
    EXPECT_EQ(clipped({{"long", at(9, 20), std::nullopt}}, june9, now), untilMidnight);
}

TEST(DayBandLayout, MockupPercentOfTheDay)
{
    // The hour is taken as a share of 24, here 3 / 24, and written with two decimals even when
    // they are zero.
    EXPECT_EQ(Layout::mockupPercent(3), "12.50%");
    EXPECT_EQ(Layout::mockupPercent(24), "100.00%");
}

} // namespace
