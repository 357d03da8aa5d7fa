/*
 * Checks which layers of a night chart are visible and what follows from that: axis sides, the
 * height of the area, the scrub area and the readout rows. Visibility lives in a NightLayers value
 * that toggle changes, while the view is passed to each query and stays unchanged. Scrubbing first
 * turns a horizontal ratio into a sample index, and rows then turns an index into text.
 */
#include "DodiZavudiKit/Layout/NightLayers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Layers and lines are separate lists so that a test can make them disagree. Both scrub samples
// are the same, so valid indexes are 0 and 1.
DayNightView night(QStringList layers, QStringList lines)
{
    DayNightView view;
    for (const QString& id : layers)
        view.layers.append({id, id + u" label"_s, id + u" colour"_s});
    for (const QString& id : lines)
        view.lines.append({id, u"c"_s, u"max"_s, u"min"_s, {}});
    view.areaTop = {0.1, 0.2};
    view.names = {u"Heart rate"_s, u"HRV"_s, u"Stage"_s};
    DayNightView::Scrub sample{u"02:00"_s, DayNightView::Readout{u"52"_s, 0.4}, DayNightView::Readout{u"61"_s, 0.3},
                               DayNightView::StageReadout{u"Deep"_s, u"#123456"_s}};
    view.scrub = {sample, sample};
    return view;
}

} // namespace

TEST(NightLayersTest, VisibilityAxesAndAreaTop)
{
    const DayNightView view = night({u"hr"_s, u"hrv"_s, u"stages"_s}, {u"hr"_s, u"hrv"_s});
    NightLayers layers;
    // An id that was never toggled counts as shown, even if no view has it.
    EXPECT_TRUE(layers.shows(u"nothing"_s));
    EXPECT_EQ(layers.axisSide(u"hrv"_s, view), NightLayers::AxisSide::right);
    EXPECT_EQ(layers.axisSide(u"hr"_s, view), NightLayers::AxisSide::left);
    EXPECT_DOUBLE_EQ(layers.areaTop(view), 0.2);

    layers.toggle(u"hr"_s);
    EXPECT_EQ(layers.visibleLines(view).size(), 1);
    // The second line moves to the left axis once the first is hidden. The area top follows the
    // number of visible lines: 0.2 for two, 0.1 for one or none.
    EXPECT_EQ(layers.axisSide(u"hrv"_s, view), NightLayers::AxisSide::left);
    EXPECT_DOUBLE_EQ(layers.areaTop(view), 0.1);
    layers.toggle(u"hr"_s);
    // Toggling twice must leave no trace, or equality with a fresh value would break.
    EXPECT_EQ(layers, NightLayers());

    layers.toggle(u"hr"_s);
    layers.toggle(u"hrv"_s);
    EXPECT_DOUBLE_EQ(layers.areaTop(view), 0.1);
    EXPECT_TRUE(layers.showsScrubArea(view)); // the stages still show
    EXPECT_FALSE(layers.showsScrubArea(night({u"hr"_s}, {u"hr"_s, u"hrv"_s})));
    layers.toggle(u"stages"_s);
    EXPECT_FALSE(layers.showsScrubArea(view));
    DayNightView noSamples = view;
    noSamples.scrub.clear();
    EXPECT_FALSE(NightLayers().showsScrubArea(noSamples));
}

TEST(NightLayersTest, ScrubIndexAndTipSide)
{
    const struct {
        double ratio;
        qint64 count;
        qint64 index;
    } cases[] = {{0.5, 5, 2}, {0.625, 5, 3}, {-1, 5, 0}, {7, 5, 4}, {0.5, 1, 0}, {NAN, 5, 0}, {INFINITY, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NightLayers::scrubIndex(c.ratio, c.count), c.index) << c.ratio << " " << c.count;
    // The limit itself doesn't flip the tip.
    EXPECT_FALSE(NightLayers::tipFlipsLeft(0.62));
    EXPECT_TRUE(NightLayers::tipFlipsLeft(0.6200001));
}

TEST(NightLayersTest, ReadoutRowsFollowLayersAndVisibility)
{
    using Row = NightLayers::Row;
    const DayNightView all = night({u"hr"_s, u"hrv"_s, u"stages"_s}, {u"hr"_s, u"hrv"_s});
    NightLayers layers;
    EXPECT_EQ(layers.rows(0, all), (QList<Row>{{u"hr colour"_s, u"Heart rate"_s, u"52"_s},
                                               {u"hrv colour"_s, u"HRV"_s, u"61"_s},
                                               {u"#123456"_s, u"Stage"_s, u"Deep"_s}}));
    // Rows follow the layers, not the lines: hrv has no line here but still gets its row.
    EXPECT_EQ(NightLayers().rows(0, night({u"hrv"_s}, {u"hr"_s})), (QList<Row>{{u"hrv colour"_s, u"HRV"_s, u"61"_s}}));
    layers.toggle(u"stages"_s);
    EXPECT_EQ(layers.rows(1, all).size(), 2);
    EXPECT_TRUE(layers.rows(-1, all).isEmpty());
    EXPECT_TRUE(layers.rows(2, all).isEmpty());
}
