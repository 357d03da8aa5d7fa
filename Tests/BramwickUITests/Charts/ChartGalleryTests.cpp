/*
 * Renders the kit's charts to PNG files in three looks and two pixel ratios, and checks hover,
 * tips, clamping and spoken texts on single charts. Builders with fixed seeds supply the sample
 * data for a table of factories, and the gallery test calls a factory anew for each look and
 * ratio. It sets the appearance first, then places the chart on a themed backdrop, renders and
 * saves it, and looks for a pixel that differs from the ground. The images are not compared with
 * references, so they are there to be looked at. The remaining tests use small charts whose sizes
 * and pointer positions are chosen to hit known points.
 */
#include "KitTestSupport.h"
#include "TestSupport/TestPaths.h"

#include "BramwickUI/Cards/Meter.h"
#include "BramwickUI/Cards/Tip.h"
#include "BramwickUI/Charts/BarList.h"
#include "BramwickUI/Charts/ChargeBar.h"
#include "BramwickUI/Charts/ColumnChart.h"
#include "BramwickUI/Charts/FlowDiagram.h"
#include "BramwickUI/Charts/Gauges.h"
#include "BramwickUI/Charts/Heatmap.h"
#include "BramwickUI/Charts/MultiLineChart.h"
#include "BramwickUI/Charts/SmallCharts.h"
#include "BramwickUI/Charts/SplitFlowDiagram.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"

#include <QDate>
#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <random>

using namespace BramwickUI;
using namespace BramwickUICore;

namespace {

// A year of daily samples around a base with a weekly rhythm and fixed-seed noise.
QList<qreal> daily(qreal base, qreal weekly, qreal noise, unsigned seed, int days = 365)
{
    // The seed fixes the generator's sequence, so repeated runs draw the same chart. The standard
    // leaves the algorithm of normal_distribution open, so another standard library may give other
    // samples.
    std::mt19937 random(seed);
    std::normal_distribution<qreal> jitter(0, noise);
    QList<qreal> values;
    // The sine repeats after seven days. Noise can push a sample below zero, which makes no sense
    // for steps or hours, hence the floor: with 7000, 1500 and 2500 the weekly low is near 5500,
    // and a draw more than about 2.2 deviations down would turn negative.
    for (int d = 0; d < days; ++d)
        values.append(std::max(0.0, base + weekly * std::sin(d * 2 * M_PI / 7) + jitter(random)));
    return values;
}

// Unlike the daily samples these are not cut at zero, because the signed line needs both sides.
// The sine takes about 57 days (2π * 9) for one swing, so 90 days cross zero several times.
QList<qreal> energyBalance()
{
    std::mt19937 random(7);
    std::normal_distribution<qreal> jitter(0, 180);
    QList<qreal> values;
    for (int d = 0; d < 90; ++d)
        values.append(250 * std::sin(d / 9.0) + jitter(random));
    return values;
}

// Converts from UTF-8 because labels carry umlauts. Detail text is not a parameter; callers that
// want it set it on the returned node.
FlowNode node(const char* id, const char* label, qreal value, const char* text, const DynamicColor& color,
              std::optional<QString> symbol = {})
{
    return {QString::fromUtf8(id), QString::fromUtf8(label), value, QString::fromUtf8(text), color, symbol, {}};
}

// Both sides add up to the node in the middle: 1650 + 620 + 140 = 2410 and 480 + 1200 + 730 =
// 2410. Keep the sums equal when changing a value, and change the text along with it, since the
// two are given separately.
QWidget* energyFlow()
{
    return new FlowDiagram(
        {node("base", "Grundumsatz", 1650, "1 650 kcal", BW::orange(), QStringLiteral("flame")),
              node("active", "Aktivität", 620, "620 kcal", BW::lime()),
              node("walk", "Spaziergang mit einem sehr langen Namen", 140, "140 kcal", BW::yellow(),
                   QStringLiteral("figure.walk"))},
         node("total", "Verbrauch", 2410, "2 410 kcal", BW::teal(), QStringLiteral("flame")),
              {node("brain", "Gehirn", 480, "480 kcal", BW::violet(), QStringLiteral("waveform.path.ecg")),
                    node("muscle", "Muskeln", 1200, "1 200 kcal", BW::red()),
                    node("organs", "Organe", 730, "730 kcal", BW::blue())},
               QStringLiteral("Energiefluss"));
}

// Values are minutes and split twice without a remainder: 440 + 28 + 12 = 480 for the night, then
// 250 + 85 + 105 = 440 for the sleep. The percentages follow from them: 440 of 480 is 92 %, 85 of
// 440 is 19 %.
QWidget* sleepSplit()
{
    FlowNode night = node("night", "Zeit im Bett", 480, "8 h 0 min", BW::blue(), QStringLiteral("moon"));
    night.detail = QStringLiteral("22:40 – 06:40");
    FlowNode asleep = node("asleep", "Schlaf", 440, "7 h 20 min", BW::violet(), QStringLiteral("moon"));
    asleep.detail = QStringLiteral("92 % Effizienz");
    FlowNode deep = node("deep", "Tiefschlaf", 85, "1 h 25 min", BW::blue());
    deep.detail = QStringLiteral("19 %");
    return new SplitFlowDiagram(
        night,
        {asleep, node("awake", "Wach", 28, "28 min", BW::amber()),
         node("latency", "Einschlafen", 12, "12 min", BW::dim())},
        QStringLiteral("asleep"),
                       {node("light", "Leichtschlaf", 250, "4 h 10 min", BW::teal(), QStringLiteral("eye.slash")), deep,
                             node("rem", "REM", 105, "1 h 45 min", BW::pink())},
                        QStringLiteral("Schlafaufteilung"));
}

// Steps per hour and weekday: quiet nights, a commute bump and a long Sunday walk; a few hours unknown.
Heatmap* weekHeatmap()
{
    QList<QList<std::optional<qreal>>> values;
    std::mt19937 random(11);
    std::uniform_real_distribution<qreal> noise(0.7, 1.3);
    for (int day = 0; day < 7; ++day) {
        QList<std::optional<qreal>> row;
        for (int hour = 0; hour < 24; ++hour) {
            // The first match wins, so night hours come before the day rules. Hour 8 gives 1800
            // from Monday to Friday but 500 on Saturday, and Sunday has 3200 for hours 13 to 15.
            // The noise then scales a base by 0.7 to 1.3, so 1800 ends up between 1260 and 2340.
            const qreal base = hour < 6                               ? 20
                               : (hour == 8 || hour == 17) && day < 5 ? 1800
                               : day == 6 && hour >= 13 && hour < 16  ? 3200
                                                                      : 500;
            // Wednesday from 10 to 12 is unknown. A gap draws no random number, so moving or
            // resizing it shifts the noise of all cells after it.
            row.append(day == 2 && hour >= 10 && hour < 13 ? std::nullopt : std::optional<qreal>(base * noise(random)));
        }
        values.append(row);
    }
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.append(QString::number(hour));
    return new Heatmap({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}, hours, values, BW::teal(),
                       QStringLiteral("Schritte"), [](qreal v) { return QString::number(qRound(v)); });
}

// One picture of the gallery. The name becomes part of the file name, so two entries with the same
// name would overwrite each other. The size is that of the chart alone, without the margin around
// it.
struct Entry {
    const char* name;
    std::function<QWidget*()> make;
    QSize size;
};

// A year of daily resting heart rate with gaps (a watch left at home), last year's dashed, the day's
// range as a band, hours of sleep on the right axis and three events.
MultiLineChart* yearOfHeart()
{
    const QList<qreal> heart = daily(55, 1.5, 2, 21);
    const QList<qreal> before = daily(58, 1.5, 2, 22);
    const QList<qreal> sleep = daily(7.2, 0.5, 0.6, 1);
    MultiLineSpec spec;
    ChartMath::Samples now, last, low, high, hours;
    for (int d = 0; d < 365; ++d) {
        // Days 120 to 130 form one long gap, and days 7, 60, 113 and so on are single missing
        // days, so both widths of break in the line are drawn.
        const bool gap = (d >= 120 && d < 131) || d % 53 == 7;
        spec.labels.append(QDate(2026, 1, 1).addDays(d).toString(QStringLiteral("d. MMM")));
        now.append(gap ? std::nullopt : std::optional<qreal>(heart[d]));
        last.append(before[d]);
        // The band's edges are missing on the same days as the line, so both break together.
        low.append(gap ? std::nullopt : std::optional<qreal>(heart[d] - 6));
        high.append(gap ? std::nullopt : std::optional<qreal>(heart[d] + 30));
        // Sleep has its own gaps, on days 3, 14, 25 and so on, independent of those in the heart
        // rate.
        hours.append(d % 11 == 3 ? std::nullopt : std::optional<qreal>(sleep[d]));
    }
    spec.series = {{QStringLiteral("Ruhepuls"), BW::red(), now, true, false},
                    {QStringLiteral("Vorjahr"), BW::dim(), last, false, true}};
    spec.band = ChartBand{low, high, BW::red()};
    spec.secondary = ChartSeries{QStringLiteral("Schlaf"), BW::violet(), hours, false, false};
    // The first three events lie within a week. At 720 pixels for 365 days that is less than 14
    // pixels, so their labels compete for room, while the fourth stands alone.
    spec.markers = {{40, QStringLiteral("Infekt"), BW::amber()},
                     {44, QStringLiteral("Reise"), BW::blue()},
                      {47, QStringLiteral("Umzug"), BW::green()}, {300, QStringLiteral("Marathon"), BW::green()}};
    spec.markerLabels = true;
    spec.format = [](qreal v) { return QStringLiteral("%1 bpm").arg(qRound(v)); };
    spec.secondaryFormat = [](qreal v) { return QStringLiteral("%1 h").arg(v, 0, 'f', 1); };
    return new MultiLineChart(spec, QStringLiteral("Ruhepuls"));
}

ColumnChart* monthSteps()
{
    QStringList days;
    for (int d = 1; d <= 30; ++d)
        days.append(QStringLiteral("%1. Nov").arg(d));
    // Thirty samples for thirty labels: a column beyond the labels would have no tip.
    return new ColumnChart(days, daily(8200, 1800, 2500, 2, 30), BW::teal(),
                           QStringLiteral("Schritte"), [](qreal v) { return QString::number(qRound(v)); });
}

QList<Entry> entries()
{
    // The lambdas run after this function has returned, so they capture these lists by value; a
    // reference would dangle.
    const QList<qreal> sleep = daily(7.2, 0.5, 0.6, 1);
    const QList<qreal> steps = daily(8200, 1800, 2500, 2, 30);
    return {
        {"MiniLine-sleep",
         [=] {
             return new MiniLine({sleep, BW::violet(), std::nullopt, 1.5, 8.0, BW::dim()});
         },
         {240, 56}},
        {"MiniLine-heart",
         [] {
             return new MiniLine({daily(54, 2, 3, 3, 60), BW::red(), 80.0, 2, std::nullopt, BW::dim()});
         },
         {240, 56}},
        {"MiniBars-steps",
         [=] {
             return new MiniBars({steps, BW::teal(), 15000});
         },
         {240, 56}},
        {"CompareOverlay-steps",
         [] {
             return new CompareOverlay({daily(8200, 1800, 2500, 4, 7), daily(7000, 1500, 2500, 5, 7), BW::blue()});
         },
         {240, 64}},
        {"SignedLine-energy",
         [] {
             return new SignedLine({energyBalance(), BW::green(), BW::orange(), 1.75});
         },
         {320, 90}},
        {"ChargeBar-sleep-goal",
         [] {
             return new ChargeBar(0.62, QStringLiteral("5 h 12 min of 8 h"), BW::violet(), QStringLiteral("moon"), 0.8);
         },
         {280, 28}},
        {"FlowDiagram-energy", energyFlow, {680, 300}},
        {"SplitFlowDiagram-sleep", sleepSplit, {760, 320}},
        {"SplitFlowDiagram-narrow", sleepSplit, {420, 260}},
        {"Heatmap-week", weekHeatmap, {640, 200}},
        {"Heatmap-week-hover",
         [] {
             Heatmap* map = weekHeatmap();
             // The size has to be fixed before the pointer moves, because the cell under it
             // depends on the size. It equals the entry's size, so the gallery's own sizing later
             // does not shift the layout under the tip.
             map->setFixedSize(640, 200);
             KitTest::move(map, {300, 120});
             return map;
         },
         {640, 200}},
        {"RingGauge-steps",
         [] { return new RingGauge(0.72, BW::teal(), QStringLiteral("7 210"), QStringLiteral("von 10 000"), 10); },
         {120, 120}},
        {"RingGauge-over", [] { return new RingGauge(1.7, BW::violet(), QStringLiteral("170 %")); }, {90, 90}},
        {"Speedometer-load",
         [] { return new Speedometer(0.64, QStringLiteral("64"), QStringLiteral("Belastung")); },
         {200, 150}},
        {"Speedometer-small", [] { return new Speedometer(0.2, QStringLiteral("20")); }, {60, 60}},
        {"ColumnChart-steps", monthSteps, {360, 160}},
        {"ColumnChart-steps-hover",
         [] {
             ColumnChart* chart = monthSteps();
             // Sized before the hover for the same reason as the heat map.
             chart->setFixedSize(360, 160);
             KitTest::move(chart, {130, 80});
             return chart;
         },
         {360, 160}},
        {"BarList-sources",
         [] {
             return new BarList({{"oura", "Oura Ring mit einem sehr langen Gerätenamen", 412, BW::violet()},
                                 {"watch", "Uhr", 288, BW::teal()},
                                 {"phone", "Telefon", 96, BW::blue()},
                                 {"broken", "Unbekannt", NAN, BW::red()}},
                                std::nullopt, [](qreal v) {
                                    // The last source is NAN, and rounding that to an int is
                                    // undefined, so it is caught here and shown as a dash.
                                    return std::isfinite(v) ? QStringLiteral("%1 Tage").arg(qRound(v))
                                                            : QStringLiteral("—");
                                });
         },
         {300, 170}},
        {"MultiLineChart-year", yearOfHeart, {720, 260}},
        {"MultiLineChart-year-hover",
         [] {
             MultiLineChart* chart = yearOfHeart();
             // Has to come before the move, and has to equal the entry's size.
             chart->setFixedSize(720, 260);
             KitTest::move(chart, {140, 120});
             return chart;
         },
         {720, 260}},
        {"ChargeBar-empty", [] { return new ChargeBar(0, QStringLiteral("0 Schritte"), BW::teal()); }, {280, 28}},
    };
}

// The themed ground behind a chart. It carries the environment for its child and paints its whole
// area in the page colour, which gives the gallery test a known colour to compare with.
class Backdrop : public QWidget {
public:
    Backdrop() { Environment::install(this).setBramwickTheme({BW::teal(), BW::tealHover(), BW::blue(), BW::amber()}); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), resolved(BW::page(), this)); }
};

class ChartGallery : public KitTest::KitFixture {};

TEST_F(ChartGallery, RendersEveryChartInEveryLookAndScale)
{
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../kit-charts"));
    // mkpath also succeeds when the folder is already there, so a second run overwrites the
    // earlier pictures.
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Look {
        const char* name;
        bool family, dark;
    };
    for (const Look look :
         {Look{"legacy", false, true}, Look{"family-light", true, false}, Look{"family-dark", true, true}}) {
        // Both the family switch and the pinned appearance have to be in place before the factory
        // runs, since some factories already hover and build a tip.
        BW::setFamilyAppearance(look.family);
        pin(Platform::AppearanceState{look.dark, false, true, false});
        for (const Entry& entry : entries()) {
            for (const int ratio : {1, 2}) {
                // A fresh backdrop for each ratio, so no hover or layout state carries over from
                // one picture to the next. It lives on the stack and takes the chart with it when
                // it goes.
                Backdrop backdrop;
                auto* column = new QVBoxLayout(&backdrop);
                column->setContentsMargins(12, 12, 12, 12);
                QWidget* chart = entry.make();
                chart->setFixedSize(entry.size);
                // The layout belongs to the backdrop, so adding the chart makes the backdrop its
                // parent and owner.
                column->addWidget(chart);
                // 24 is twice the margin of 12, so the chart fits at exactly its entry's size.
                backdrop.resize(entry.size + QSize(24, 24));
                // The backdrop is not shown and no event loop runs here, so the layout is applied
                // by hand before the chart is drawn.
                column->activate();
                // The buffer has physical pixels while painting stays in logical ones: a chart of
                // 240 by 56 sits on 264 by 80, which at ratio 2 needs 528 by 160 pixels.
                QImage image(backdrop.size() * ratio, QImage::Format_ARGB32);
                image.setDevicePixelRatio(ratio);
                // A new QImage holds uninitialised memory.
                image.fill(Qt::transparent);
                backdrop.render(&image);
                // Gives names such as "MiniLine-sleep-family-dark-@2x.png".
                const QString file = QStringLiteral("%1/%2-%3-@%4x.png") .arg(folder, QLatin1String(entry.name), QLatin1String(look.name)).arg(ratio);
                EXPECT_TRUE(image.save(file)) << file.toStdString();
                // Pixel (2, 2) lies in the margin at both ratios, so it shows the bare page
                // colour.
                const QColor ground = image.pixelColor(2, 2);
                bool drawsSomething = false;
                // pixelColor counts physical pixels, so the margin is scaled by the ratio. The
                // search covers the chart's area and stops at the first pixel that differs; it
                // proves that something was drawn, not that it is right.
                for (int y = 12 * ratio; y < image.height() - 12 * ratio && !drawsSomething; ++y)
                    for (int x = 12 * ratio; x < image.width() - 12 * ratio && !drawsSomething; ++x)
                        drawsSomething = image.pixelColor(x, y) != ground;
                EXPECT_TRUE(drawsSomething) << file.toStdString();
            }
        }
    }
}

class HeatmapTest : public KitTest::KitFixture {};

TEST_F(HeatmapTest, HoverShowsTheTipAndLeavingClearsIt)
{
    Heatmap map({"Mo", "Di", "Mi"}, {"0"}, {{1.0}, {std::nullopt}, {3.0}}, BW::teal(),
                QStringLiteral("Schritte"), [](qreal v) { return QString::number(v); });
    map.resize(300, 76);
    KitTest::move(&map, {40, 45});
    ASSERT_TRUE(map.tip());
    EXPECT_EQ(map.tip()->pos(), QPoint(44, 0));
    // A cell is given as row, then column: this is the third row of a map with one column.
    EXPECT_EQ(map.hover(), (HeatmapCell{2, 0}));
    KitTest::move(&map, {40, 25});
    ASSERT_TRUE(map.tip()) << "an empty cell still shows its tip";
    KitTest::move(&map, {10, 25});
    EXPECT_FALSE(map.tip()) << "over the row labels";
    // The tip has to be back before the pointer leaves, otherwise the check below would pass
    // because of the move over the labels.
    KitTest::move(&map, {40, 5});
    ASSERT_TRUE(map.tip());
    KitTest::leave(&map);
    EXPECT_FALSE(map.tip());
    EXPECT_FALSE(map.hover().has_value());
}

TEST(GaugeAccessibility, SpeedometerSpeaksCaptionThenValue)
{
    // The name is caption, space, value. Without a caption the space remains, so it starts with a
    // blank.
    EXPECT_EQ(Speedometer(0.5, QStringLiteral("64")).accessibleName(), QStringLiteral(" 64"));
    EXPECT_EQ(Speedometer(0.5, QStringLiteral("64"), QStringLiteral("Last")).accessibleName(),
                          QStringLiteral("Last 64"));
}

class MultiLineChartTest : public KitTest::KitFixture {};

TEST_F(MultiLineChartTest, HoverSetsTheTipAndLeavingClearsIt)
{
    MultiLineSpec spec;
    spec.labels = {"Mo", "Di", "Mi"};
    spec.series = {{QStringLiteral("Puls"), BW::red(), {50, std::nullopt, 52}, true, false},
                    {QStringLiteral("Alt"), BW::dim(), {49, 48, 47}, false, true}};
    // The second marker has an index before the first label and must not disturb the hover.
    spec.markers = {{1, QStringLiteral("Reise"), BW::amber()}, {-1, QStringLiteral("nie"), BW::amber()}};
    spec.format = [](qreal v) { return QString::number(v); };
    MultiLineChart chart(spec, QStringLiteral("Puls"));
    chart.resize(400, 200);
    KitTest::move(&chart, {230, 100});
    EXPECT_EQ(chart.hover(), 1);
    ASSERT_TRUE(chart.tip());
    // 400 - 170 = 230.
    EXPECT_EQ(chart.tip()->pos().x(), 230) << "at most width - 170";
    KitTest::leave(&chart);
    EXPECT_FALSE(chart.hover().has_value());
    EXPECT_FALSE(chart.tip());
}

class ColumnChartTest : public KitTest::KitFixture {};

TEST_F(ColumnChartTest, HoverClampsToTheColumnsAndLeavingClearsIt)
{
    ColumnChart chart({"Mo", "Di"}, {3, 5, 8}, BW::teal(),
                      QStringLiteral("Schritte"), [](qreal v) { return QString::number(v); });
    chart.resize(200, 120);
    // The position is left of the widget and still picks the first column; 500 further down lies
    // beyond the width of 200 and picks the last one.
    KitTest::move(&chart, {-20, 50});
    EXPECT_EQ(chart.hover(), 0);
    ASSERT_TRUE(chart.tip());
    // 200 - 170 = 30, so the tip stays in view although the chart is hardly wider than the tip's
    // limit.
    EXPECT_EQ(chart.tip()->pos().x(), 30) << "at most width - 170";
    KitTest::move(&chart, {500, 50});
    EXPECT_EQ(chart.hover(), 2);
    EXPECT_FALSE(chart.tip()) << "a column without a label has no tip";
    KitTest::leave(&chart);
    EXPECT_FALSE(chart.hover().has_value());
}

TEST_F(ColumnChartTest, BarListRowWithoutAFiniteFractionReadsZero)
{
    // The 10.0 is the full length of a bar, so 5 reads as 50 %. NAN has no usable share of it and
    // has to read as 0 %.
    BarList list({{"a", "A", NAN, BW::teal()}, {"b", "B", 5, BW::teal()}}, 10.0,
                 [](qreal v) { return QString::number(v); });
    const auto meters = list.findChildren<Meter*>();
    // Fatal, because the two lines below index into the list.
    ASSERT_EQ(meters.size(), 2);
    EXPECT_EQ(meters[0]->accessibleValue(), QStringLiteral("0 %"));
    EXPECT_EQ(meters[1]->accessibleValue(), QStringLiteral("50 %"));
    // With neither rows nor a given maximum there is nothing to derive a scale from, and the list
    // has to cope with that.
    EXPECT_TRUE(BarList({}, std::nullopt, [](qreal) { return QString(); }).findChildren<Meter*>().isEmpty());
}

class ChargeBarTest : public KitTest::KitFixture {};

// The fraction is stored unrounded and rounded just for speech: 0.125 stays 0.125 but is spoken as
// 13 %. Finite values are clamped to 0 and 1, while infinity counts as no value and gives 0, not
// 1, so it cannot be left to the clamp.
TEST_F(ChargeBarTest, StoresAClampedFractionAndSpeaksWholePercent)
{
    struct Case {
        double fraction;
        double stored;
        const char* spoken;
    };
    const Case cases[] = {
        {0.125, 0.125, "13 %"}, {-0.4, 0, "0 %"}, {1.7, 1, "100 %"},
        {INFINITY, 0, "0 %"},   {NAN, 0, "0 %"},  {0.5, 0.5, "50 %"},
    };
    for (const Case& c : cases) {
        ChargeBar bar(c.fraction, QStringLiteral("Akku"), BW::teal());
        EXPECT_DOUBLE_EQ(bar.fraction(), c.stored) << c.fraction;
        EXPECT_EQ(bar.accessibleValue(), QString::fromUtf8(c.spoken)) << c.fraction;
        EXPECT_EQ(bar.accessibleName(), QStringLiteral("Akku"));
    }
}

TEST_F(ChargeBarTest, FillNeverNarrowerThanTheBarAndMarkerOnlyInside)
{
    // At fraction 0 the fill is still as wide as the bar is high, here 20, which makes a circle
    // centred on (10, 10). The middle of the bar at x = 100 lies far outside it.
    ChargeBar bar(0, QStringLiteral("Akku"), BW::teal(), std::nullopt, std::nullopt, 20);
    bar.resize(200, 20);
    const QImage empty = KitTest::drawn(&bar);
    EXPECT_GT(empty.pixelColor(10, 10).alpha(), 150) << "a fill circle at the leading edge";
    EXPECT_LT(empty.pixelColor(100, 10).alpha(), 60) << "only the faint track beyond it";

    const QImage full = [] {
        ChargeBar b(1, QStringLiteral("Akku"), BW::teal(), std::nullopt, std::nullopt, 20);
        b.resize(200, 20);
        return KitTest::drawn(&b);
    }();
    // x = 190 is the centre of the rounded end of a bar 200 wide and 20 high, so a full bar has to
    // reach its trailing edge.
    EXPECT_GT(full.pixelColor(190, 10).alpha(), 150);
}

} // namespace
