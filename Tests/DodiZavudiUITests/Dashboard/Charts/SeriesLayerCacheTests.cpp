// The series layer kept in strips: a window moved along them shows what the window drawn by itself
// shows, the margin beside the plot holds only the series' own ends, and only strips coming into
// view are drawn.
#include "DodiZavudiUITests/Dashboard/Charts/ChartTestTabs.h"

#include "DodiZavudiUI/Dashboard/Charts/SeriesLayerCache.h"
#include "TestSupport/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace ChartTest;

namespace {

constexpr qsizetype pointCount = 200;
constexpr double plotWidth = 100;
constexpr double plotHeight = 60;
constexpr double margin = SeriesLayerCache::margin;

// A jagged series with a night missing now and then.
Values jagged()
{
    Values values;
    for (qsizetype i = 0; i < pointCount; ++i)
        values.append(i % 9 == 4 ? std::nullopt
                                 : std::optional(5 + 3 * std::sin(double(i) * 0.4) + double(i * 7 % 5) * 0.3));
    return values;
}

ChartTab jaggedTab(ChartSeriesKind kind)
{
    ChartSeries item = series("v", kind, jagged(), "#6f6cd9");
    item.fillOpacity = kind == ChartSeriesKind::bar ? 1 : 0.35;
    item.strokeWidth = 1.5;
    return tabOf("t", pointCount, {item});
}

SeriesLayer layerOf(const ChartTab& tab, qint64 lower, qint64 upper, double width = plotWidth)
{
    return {tab, {tab.series[0].kind}, FocusRange(lower, upper, pointCount), width, plotHeight, Qt::gray, 1};
}

QImage canvas(double ratio, double width = plotWidth)
{
    QImage image((QSizeF(width, plotHeight) + QSizeF(2 * margin, 2 * margin)).toSize() * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

QImage throughCache(SeriesLayerCache& cache, const SeriesLayer& layer, double ratio)
{
    QImage image = canvas(ratio, layer.plotWidth);
    QPainter painter(&image);
    cache.draw(painter, layer, QPointF(margin, margin));
    return image;
}

// The window's own points drawn straight onto the canvas.
QImage byItself(const SeriesLayer& layer, double ratio)
{
    QImage image = canvas(ratio, layer.plotWidth);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(margin, margin);
    layer.paint(painter, layer.scales(), layer.window);
    return image;
}

// Device columns of the window's pieces of curve but its first and last, which the points beyond the
// window bend, and their strokes.
std::pair<int, int> innerColumns(const SeriesLayer& layer, double ratio)
{
    const QList<ChartValuePoint> points = layer.tab.series[0].drawnPoints(layer.window);
    const ChartScales scales = layer.scales();
    const double stroke = layer.tab.series[0].strokeWidth;
    return {int(std::ceil((margin + scales.x(double(points[1].index)) + stroke) * ratio)),
            int((margin + scales.x(double(points[points.size() - 2].index)) - stroke) * ratio)};
}

} // namespace

// Anywhere along the strips, also between two device pixels, a window drawn exactly matches the
// window drawn by itself but for rounding.
TEST(SeriesLayerCacheTest, AMovedWindowDrawsAsTheWindowByItself)
{
    struct Case {
        const char* name;
        ChartSeriesKind kind;
        qint64 width; // points of the window beyond its first
    };
    const Case cases[] = {{"area with its line", ChartSeriesKind::area, 50},
                          {"line between pixels", ChartSeriesKind::line, 27},
                          {"bars between pixels", ChartSeriesKind::bar, 40}};
    for (const Case& c : cases)
        for (const double ratio : {1.0, 2.0}) {
            const ChartTab tab = jaggedTab(c.kind);
            SeriesLayerCache cache;
            for (const qint64 lower : {qint64(0), qint64(13), qint64(14), qint64(77), pointCount - 1 - c.width}) {
                const SeriesLayer layer = layerOf(tab, lower, lower + c.width);
                const auto [from, to] = innerColumns(layer, ratio);
                EXPECT_LE(
                    TestSupport::largestDifference(throughCache(cache, layer, ratio), byItself(layer, ratio), from, to),
                    2)
                    << c.name << " at ratio " << ratio << " from " << lower;
            }
        }
}

// A window over all points on a plot some strips wide matches the layer drawn by itself but for
// rounding, its ends and margins too: the curve runs on across the seams between its strips.
TEST(SeriesLayerCacheTest, AWindowOverAllPointsDrawsAsTheLayerByItself)
{
    for (const ChartSeriesKind kind : {ChartSeriesKind::area, ChartSeriesKind::line})
        for (const double ratio : {1.0, 2.0}) {
            const SeriesLayer layer = layerOf(jaggedTab(kind), 0, pointCount - 1, 700);
            SeriesLayerCache cache;
            EXPECT_LE(TestSupport::largestDifference(throughCache(cache, layer, ratio), byItself(layer, ratio)), 2)
                << int(kind) << " at ratio " << ratio;
        }
}

// Beside the window the marks stop where the window's own would, at its outermost present points and
// their caps: the neighbouring points draw nothing there (13 and 40 are missing nights).
TEST(SeriesLayerCacheTest, TheMarksStopWhereTheWindowsOwnWould)
{
    const std::pair<qint64, qint64> windows[] = {{0, 50}, {60, 110}, {pointCount - 51, pointCount - 1}, {13, 40}};
    const ChartTab tab = jaggedTab(ChartSeriesKind::line);
    const double ratio = 2;
    const auto column = [&](double x) { return int(std::lround((margin + x) * ratio)); };
    SeriesLayerCache cache;
    for (const auto& [lower, upper] : windows) {
        const SeriesLayer layer = layerOf(tab, lower, upper);
        const QImage image = throughCache(cache, layer, ratio);
        const QList<ChartValuePoint> points = tab.series[0].drawnPoints(layer.window);
        const double first = layer.scales().x(double(points.first().index));
        const double last = layer.scales().x(double(points.last().index));
        const double cap = tab.series[0].strokeWidth / 2;
        EXPECT_EQ(TestSupport::setPixels(image, 0, column(first - cap) - 1), 0) << lower;
        EXPECT_EQ(TestSupport::setPixels(image, column(last + cap) + 1, image.width()), 0)
            << lower << " " << column(last + cap) << " " <<
            [&] {
                QString s;
                for (int x = 0; x < image.width(); ++x)
                    if (TestSupport::setPixels(image, x, x + 1))
                        s += QString::number(x) + QLatin1Char(',');
                return s;
            }()
                .toStdString();
        EXPECT_GT(TestSupport::setPixels(image, column(first), column(first + 1)), 0) << lower;
        EXPECT_GT(TestSupport::setPixels(image, column(last - 1), column(last)), 0) << lower;
    }
}

TEST(SeriesLayerCacheTest, OnlyStripsComingIntoViewAreDrawn)
{
    using Placement = SeriesLayerCache::Placement;
    const ChartTab tab = jaggedTab(ChartSeriesKind::area);
    SeriesLayerCache cache;
    const auto drawAt = [&](qint64 lower, qint64 width, double ratio, Placement placement) {
        QImage image = canvas(ratio);
        QPainter painter(&image);
        cache.draw(painter, layerOf(tab, lower, lower + width), QPointF(margin, margin), placement);
        return cache.rebuilds();
    };
    EXPECT_EQ(drawAt(10, 30, 1, Placement::exact), 1);
    for (const qint64 lower : {11, 12, 10}) // a point or two along, between pixels: the strip in view stays
        EXPECT_EQ(drawAt(lower, 30, 1, Placement::nearestPixel), 1) << lower;
    EXPECT_EQ(drawAt(12, 30, 1, Placement::exact), 2);         // drawn where it lies
    EXPECT_EQ(drawAt(130, 30, 1, Placement::nearestPixel), 3); // far along
    EXPECT_EQ(drawAt(130, 40, 1, Placement::nearestPixel), 4); // another zoom
    EXPECT_EQ(drawAt(130, 40, 2, Placement::nearestPixel), 5); // another screen
}

// While the window moves along, either way, the strip it moves into has been drawn ahead beside it, as
// it is drawn where it lies: four device pixels a point keep every window on whole pixels.
TEST(SeriesLayerCacheTest, AMovingWindowFindsTheStripItMovesIntoDrawnAhead)
{
    using Placement = SeriesLayerCache::Placement;
    const ChartTab tab = jaggedTab(ChartSeriesKind::area);
    const qint64 width = 25;
    SeriesLayerCache moving;
    throughCache(moving, layerOf(tab, 0, width), 1);
    // Into two strips beyond the first, and back to it.
    QList<qint64> lowers;
    for (qint64 lower = 1; lower <= 120; ++lower)
        lowers.append(lower);
    for (qint64 lower = 119; lower >= 0; --lower)
        lowers.append(lower);
    for (const qint64 lower : lowers) {
        const SeriesLayer layer = layerOf(tab, lower, lower + width);
        QImage image = canvas(1);
        {
            QPainter painter(&image);
            moving.draw(painter, layer, QPointF(margin, margin), Placement::nearestPixel);
        }
        SeriesLayerCache resting;
        EXPECT_EQ(image, throughCache(resting, layer, 1)) << lower;
    }
    EXPECT_EQ(moving.rebuilds(), 1);
}
