/*
 * Checks the number work behind a workout's route map without drawing anything. One small JSON
 * route is decoded into a view, altered case by case, and handed to functions that turn a ratio
 * from 0 to 1 into a point on the track and back. The same ratio drives the slider tests, which
 * convert between thousandths, pixels and ratios. The last test covers the stored on/off setting
 * and the plan for a map picture, whose rounded size and cache key depend on the view's map
 * rectangle.
 */
#include "DodiZavudiKit/Layout/RouteGeometry.h"
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"

#include "DecodingTestSupport.h"

#include "Platform/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;
using Point = WorkoutRouteView::Point;

namespace {

// Carries no map rectangle and no seriesX, so both decode as absent and a test that needs one adds
// it. Points, progress and readouts have two entries each, because they are matched by index.
const char* const route = R"({"aria":"Route","metrics":[{"id":"pace","label":"Pace"}],"defaultMetric":"pace",
  "points":[{"x":0,"y":0},{"x":100,"y":0}],"progress":[0,1],"colors":{"pace":["#fff"]},"noPoints":{},
  "readouts":[{"time":"0:00","distance":"0 km","pace":"-"},{"time":"0:10","distance":"2 km","pace":"5:00"}],
  "start":"Start","end":"Finish","position":"Position"})";

// Puts the points 100 apart on the x axis, so an expected x is the segment's index plus the share
// of the segment covered, times 100.
QList<Point> line(int count)
{
    QList<Point> points;
    for (int i = 0; i < count; ++i)
        points.append({100.0 * i, 0});
    return points;
}

} // namespace

TEST(WorkoutRouteViewTest, DecodesAndSpeaksPositions)
{
    const WorkoutRouteView view = WorkoutRouteView::decode(json(route));
    EXPECT_EQ(view.mapRect, std::nullopt);
    // The noPoints member must be present even though it is an empty object here; taking it out
    // makes decoding throw.
    EXPECT_THROW(WorkoutRouteView::decode(withMember(json(route), {u"noPoints"_s}, std::nullopt)), DecodingError);
    const WorkoutRouteView withSeries =
        WorkoutRouteView::decode(withMember(json(route), {u"seriesX"_s}, json("[1.5,null,3]")));
    // A null stays in the list as an empty entry instead of being skipped, so later values keep
    // their sample index.
    EXPECT_EQ(withSeries.seriesX, (QList<std::optional<double>>{1.5, std::nullopt, 3}));

    // The spoken text joins time and distance with a comma. An empty distance or a lone dash drops
    // out together with its comma, leaving just the time.
    WorkoutRouteView::Readout readout{u"0:12:30"_s, u"2.1 km"_s, u"5:00"_s, {}, {}, {}};
    EXPECT_EQ(readout.spokenPosition(), u"0:12:30, 2.1 km"_s);
    readout.distance = u""_s;
    EXPECT_EQ(readout.spokenPosition(), u"0:12:30"_s);
    readout.distance = u"\u2014"_s;
    EXPECT_EQ(readout.spokenPosition(), u"0:12:30"_s);
}

TEST(RouteGeometryTest, PointsAlongTheTrack)
{
    // A ratio is looked up in the progress list and the point is interpolated between its
    // neighbours. On a flat end of 0.5, 0.5 the first point reaching 0.5 wins, giving x 100, while
    // 0.6 lies past the last entry and gives x 200. Missing or all-zero progress stays at the
    // first point, and NaN ends at the last. In the short progress case the third point acts as if
    // its entry were 1, so 0.75 is halfway from 0.5 to 1 and gives x 150.
    const struct {
        const char* name;
        double ratio;
        QList<Point> points;
        QList<double> progress;
        Point point;
    } cases[] = {
        {"middle", 0.5, line(2), {0, 1}, {50, 0}},
        {"flat end", 0.5, line(3), {0, 0.5, 0.5}, {100, 0}},
        {"past the last", 0.6, line(3), {0, 0.5, 0.5}, {200, 0}},
        {"no progress", 0.5, line(3), {}, {0, 0}},
        {"no progress yet", 0.5, line(3), {0, 0, 0}, {0, 0}},
        {"one point", 0.9, {{7, 8}}, {0}, {7, 8}},
        {"beyond", 2, line(3), {0, 0.5, 1}, {200, 0}},
        {"before", -1, line(3), {0, 0.5, 1}, {0, 0}},
        {"not a number", NAN, line(3), {0, 0.5, 1}, {200, 0}},
        {"short progress", 0.75, line(3), {0, 0.5}, {150, 0}},
        {"no points", 0.5, {}, {0, 1}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RouteGeometry::point(c.ratio, c.points, c.progress), c.point) << c.name;
}

TEST(RouteGeometryTest, RatiosSamplesAndSeries)
{
    const QList<double> thirds{0, 1.0 / 3, 2.0 / 3, 1};
    // The touch is projected onto the nearest segment: (150, 40) falls halfway along the second
    // one, and halfway between 1/3 and 2/3 is 0.5. A touch past the end is held at the end.
    EXPECT_DOUBLE_EQ(RouteGeometry::ratio({150, 40}, line(4), thirds), 0.5);
    EXPECT_DOUBLE_EQ(RouteGeometry::ratio({400, 0}, line(4), thirds), 1);
    EXPECT_DOUBLE_EQ(RouteGeometry::ratio({100, 50}, line(3), {0, 0.5, 1}), 0.5); // the earlier segment's end
    const QList<Point> corner{{0, 0}, {100, 0}, {100, 100}};
    // Outside the corner both segments are equally near at their shared point (100, 0), so the
    // answer is that point's progress, 0.4.
    EXPECT_DOUBLE_EQ(RouteGeometry::ratio({150, -50}, corner, {0, 0.4, 1}), 0.4);
    EXPECT_DOUBLE_EQ(RouteGeometry::ratio({5, 5}, line(1), {0}), 0);

    // Picks the nearest entry: 0.5 is 0.1 away from 0.4, while 0.25 is 0.15 away. Equal entries
    // give the lower index, and an empty list gives none.
    EXPECT_EQ(RouteGeometry::sampleIndex(0.4, {0, 0.25, 0.5, 1}), 2);
    EXPECT_EQ(RouteGeometry::sampleIndex(0.4, {}), std::nullopt);
    EXPECT_EQ(RouteGeometry::sampleIndex(0.9, {0, 0}), 0);
    EXPECT_EQ(RouteGeometry::sampleIndex(0.9, {0.3}), 0);

    WorkoutRouteView view = WorkoutRouteView::decode(withMember(json(route), {u"seriesX"_s}, json("[1.5,null]")));
    EXPECT_EQ(RouteGeometry::seriesX(0, view), 1.5);
    EXPECT_EQ(RouteGeometry::seriesX(1, view), std::nullopt);
    view.seriesX = QList<std::optional<double>>{1.5}; // shorter than the samples
    EXPECT_EQ(RouteGeometry::seriesX(1, view), std::nullopt);
    view.seriesX.reset();
    EXPECT_EQ(RouteGeometry::seriesX(0, view), std::nullopt);

    EXPECT_FALSE(RouteGeometry::tipFlipsLeft(320));
    EXPECT_TRUE(RouteGeometry::tipFlipsLeft(400));
    // Exactly at 0.62 of 640, which is 396.8, the tip does not flip yet.
    EXPECT_FALSE(RouteGeometry::tipFlipsLeft(640 * 0.62));
}

TEST(RouteGeometryTest, SliderMaths)
{
    // A step is one thousandth and the result is held to 0 to 1: 999 + 5 would be 1004, so the
    // ratio stops at 1.
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(0.999, 5), 1.0);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(0.25, 1), 0.251);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(0, -1), 0);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(1e300, 1), 1);
    // NaN counts as 0 before the step is added, so one step gives 0.001.
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(NAN, 1), 0.001);
    // The largest step count must be limited without overflowing when it is added to the current
    // value.
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatio(0.5, std::numeric_limits<qint64>::max()), 1);
    EXPECT_EQ(RouteGeometry::sliderValue(0.2345), 235);
    EXPECT_EQ(RouteGeometry::sliderValue(INFINITY), 1000);

    // The track leaves 6 at either end of the width, so for 112 it is 100 long and x 56 gives (56
    // - 6) / 100 = 0.5. With a width of 12 no track is left, and the answer is 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(6, 112), 0);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(56, 112), 0.5);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(200, 112), 1);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(-50, 112), 0);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(10, 12), 0);
    EXPECT_DOUBLE_EQ(RouteGeometry::sliderRatioAt(10, NAN), 0);

    // Showing the workout already held keeps the position at 0.7. Another id sets the position
    // back to 0 but keeps the chosen metric.
    RouteMapState state{u"pace"_s, 0.7, u"w1"_s};
    state.show(u"w1"_s);
    EXPECT_EQ(state, (RouteMapState{u"pace"_s, 0.7, u"w1"_s}));
    state.show(u"w2"_s);
    EXPECT_EQ(state, (RouteMapState{u"pace"_s, 0, u"w2"_s}));
}

TEST(RouteMapSnapshotPlanTest, SettingPlansAndKeys)
{
    // Declared before the defaults that use a file inside it, so the folder is destroyed after
    // them.
    QTemporaryDir folder;
    Platform::Defaults defaults(folder.filePath(u"defaults.json"_s));
    EXPECT_TRUE(RouteMapSetting::isOn(defaults));
    defaults.setBoolean(RouteMapSetting::key, false);
    EXPECT_FALSE(RouteMapSetting::isOn(defaults));
    // Only a stored boolean false switches the map off. The text "false" has the wrong type and
    // leaves the setting at its default, on.
    defaults.setString(RouteMapSetting::key, u"false"_s);
    EXPECT_TRUE(RouteMapSetting::isOn(defaults));

    WorkoutRouteView view = WorkoutRouteView::decode(json(route));
    // Without a map rectangle there is no plan, even with the last argument true; below, that
    // argument set to false rules out the plan although the rectangle exists.
    EXPECT_EQ(RouteMapSnapshotPlan::make(view, 640, true, true), std::nullopt);
    view.mapRect = WorkoutRouteView::Rect{0.5, 0.25, 0.001, 0.0005};
    EXPECT_EQ(RouteMapSnapshotPlan::make(view, 640, true, false), std::nullopt);
    // The width is rounded up to a multiple of 80 and capped at 1000000, and the height is 7/16 of
    // it. So 81 becomes 160 by 70, and 641 becomes 720 by 315.
    const struct {
        double width;
        qint64 pixelWidth;
        qint64 pixelHeight;
    } sizes[] = {{80, 80, 35},    {81, 160, 70},  {640, 640, 280},         {641, 720, 315},
                 {200, 240, 105}, {100, 160, 70}, {1e300, 1000000, 437500}};
    for (const auto& s : sizes) {
        const std::optional<RouteMapSnapshotPlan> plan = RouteMapSnapshotPlan::make(view, s.width, false, true);
        ASSERT_TRUE(plan) << s.width;
        EXPECT_EQ(plan->pixelWidth, s.pixelWidth) << s.width;
        EXPECT_EQ(plan->pixelHeight, s.pixelHeight) << s.width;
    }
    // Widths under 80 are refused before rounding, so 79.9 is not lifted to 80; infinity and NaN
    // get no plan either.
    for (const double width : {79.9, double(INFINITY), double(NAN)})
        EXPECT_EQ(RouteMapSnapshotPlan::make(view, width, false, true), std::nullopt) << width;

    // The key holds the rectangle in billionths, then the pixel width and a letter for the third
    // argument: 0.001 becomes 1000000.0. Since 600 rounds up to 640 as well, the next key differs
    // from this one only in its letter.
    EXPECT_EQ(RouteMapSnapshotPlan::make(view, 640, true, true)->cacheKey(),
              u"500000000.0|250000000.0|1000000.0|500000.0|640|d"_s);
    EXPECT_EQ(RouteMapSnapshotPlan::make(view, 600, false, true)->cacheKey(),
              u"500000000.0|250000000.0|1000000.0|500000.0|640|l"_s);
    // Rounding to billionths keeps the sign of a negative zero: -1e-10 is -0.1 billionths and is
    // written as -0.0. The third value, 123456789.4, loses its fraction.
    view.mapRect = WorkoutRouteView::Rect{-1e-10, -5e-9, 0.1234567894, 0};
    EXPECT_EQ(RouteMapSnapshotPlan::make(view, 80, false, true)->cacheKey(), u"-0.0|-5.0|123456789.0|0.0|80|l"_s);
}
