#include "DodiZavudiUI/Dashboard/Charts/PixelColumns.h"

#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"
#include "DodiZavudiUI/Dashboard/Charts/ColumnBlend.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <string>

namespace PixelColumns = DodiZavudiUI::PixelColumns;

namespace {

constexpr QSize canvasSize(200, 120);

// The pixels a drawing sets, aliased, on a canvas at the ratio.
QImage drawn(double ratio, const std::function<void(QPainter&)>& draw)
{
    QImage image(canvasSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

bool setNear(const QImage& image, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.rect().contains(x + dx, y + dy) && qAlpha(image.pixel(x + dx, y + dy)) > 0)
                return true;
    return false;
}

// Pixels of one image that the other leaves unset, looking within the reach around each.
int missing(const QImage& from, const QImage& in, int reach)
{
    int count = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            if (qAlpha(from.pixel(x, y)) > 0 && !setNear(in, x, y, reach))
                ++count;
    return count;
}

// Columns side by side with a gap, ends between device pixels, ending apart or down to one baseline
// as under an area.
QList<QRectF> sampleRuns(double ratio, bool toBaseline)
{
    QList<QRectF> runs;
    const double width = 1 / ratio;
    for (int column = 10; column < 150; ++column) {
        if (column % 37 == 0)
            continue; // a gap
        const double top = 20 + 25 * std::sin(column * 0.3) + 0.37 * (column % 5);
        const double height = toBaseline ? 100.3 - top : column % 11 == 0 ? 2.2 : 40 + 10 * std::cos(column * 0.7);
        runs.append(QRectF(column * width, top, width, height));
    }
    return runs;
}

QList<QPointF> zigzag(int count, double width)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(5 + i * width / (count - 1), 60 + 30 * std::sin(i * 0.07) + (i * 37 % 23) - 11));
    return points;
}

} // namespace

TEST(PixelColumnsTest, DenseWhenPointsAreAtLeastOneADevicePixel)
{
    struct Case {
        int points;
        double width;
        double ratio;
        bool dense;
    };
    const Case cases[] = {
        {1, 0, 1, false}, {101, 100, 1, true}, {100, 100, 1, false}, {201, 100, 2, true}, {101, 100, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelColumns::dense(zigzag(c.points, c.width), c.ratio), c.dense) << c.points << " " << c.ratio;
}

// A line through thousands of points and its runs a column set the same pixels, give or take the
// rasteriser's choice of the neighbouring pixel where the line crosses a column's edge.
TEST(PixelColumnsTest, RunsSetThePixelsOfTheFullLine)
{
    for (const double ratio : {1.0, 2.0}) {
        const QList<QPointF> points = zigzag(3653, 190);
        ASSERT_TRUE(PixelColumns::dense(points, ratio));
        const QImage line = drawn(ratio, [&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 0));
            painter.drawPolyline(points);
        });
        const QList<QRectF> runs = PixelColumns::spans(points, ratio);
        EXPECT_EQ(runs.size(), qsizetype(std::floor(points.last().x() * ratio)) - qsizetype(5 * ratio) + 1);
        const QImage columns = drawn(ratio, [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRects(PixelColumns::spans(points, ratio, 0.5 / ratio));
        });
        EXPECT_EQ(missing(line, columns, 1), 0) << ratio;
        EXPECT_EQ(missing(columns, line, 1), 0) << ratio;
    }
}

TEST(PixelColumnsTest, AreaRunsReachFromTheTopLineToTheBottomOne)
{
    const QList<QPointF> top{{0, 10}, {0.5, 4}, {1, 8}, {1.5, 9}};
    const QList<QPointF> bottom{{0, 20}, {0.5, 20}, {1, 20}, {1.5, 20}};
    const QList<QRectF> region = PixelColumns::between(PixelColumns::spans(top, 1), PixelColumns::spans(bottom, 1));
    ASSERT_EQ(region.size(), 2);
    EXPECT_EQ(region[0], QRectF(0, 4, 1, 16));
    EXPECT_EQ(region[1], QRectF(1, 8, 1, 12));
}

TEST(PixelColumnsTest, BarsJoinPerColumnTheyCover)
{
    // Narrow bars, one reaching into the next column, the third out of order.
    const QList<QRectF> bars{QRectF(0.1, 10, 0.3, 10), QRectF(0.6, 5, 0.6, 15), QRectF(0.2, 2, 0.2, 18),
                             QRectF(3.2, 12, 0.5, 8)};
    const QList<QRectF> columns = PixelColumns::merged(bars, 1);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0], QRectF(0, 2, 1, 18));
    EXPECT_EQ(columns[1], QRectF(1, 5, 1, 15));
    EXPECT_EQ(columns[2], QRectF(3, 12, 1, 8));
    EXPECT_EQ(PixelColumns::merged(bars, 2).size(), 5); // device columns 0, 1, 2, 6 and 7
    EXPECT_TRUE(PixelColumns::merged({}, 1).isEmpty());
}

// Runs filled as outlines, as rectangles and written straight into the image set exactly the same
// pixels, wherever the painter stands: side by side, apart, not overlapping in height, ends between
// device pixels, and down to one baseline as under an area, where the outlines leave a common core to
// a rectangle; over nothing and over a backdrop they blend with; in opaque and see-through colours and
// in fades down the image, as under an area.
TEST(PixelColumnsTest, BlocksSetThePixelsOfTheRuns)
{
    struct Case {
        const char* name;
        double ratio;
        QPointF offset;
        QBrush fill;
    };
    QLinearGradient gradient(0, 0, 0, 120);
    gradient.setColorAt(0, QColor(200, 30, 30, 200));
    gradient.setColorAt(1, QColor(200, 30, 30, 0));
    QLinearGradient fade(40, 0, 40, 100);
    fade.setColorAt(0, QColor(111, 108, 217, 150));
    fade.setColorAt(1, QColor(111, 108, 217, 0));
    const Case cases[] = {
        {"solid at ratio 1", 1, {0, 0}, QBrush(Qt::black)},
        {"gradient at ratio 2", 2, {0, 0}, QBrush(gradient)},
        {"moved by whole device pixels", 2, {3.5, 7}, QBrush(Qt::black)},
        {"moved between device pixels", 1, {0.3, 0.6}, QBrush(gradient)},
        {"see-through at ratio 2", 2, {0, 0}, QBrush(QColor(111, 108, 217, 89))},
        {"nearly clear, moved", 2, {3.5, 7}, QBrush(QColor(20, 160, 90, 1))},
        {"a fade moved down", 2, {0, 8}, QBrush(fade)},
        {"a fade moved between device pixels", 1, {0.3, 0.6}, QBrush(fade)},
    };
    QLinearGradient backdrop(0, 0, 200, 120);
    backdrop.setColorAt(0, QColor(250, 240, 10, 255));
    backdrop.setColorAt(1, QColor(10, 40, 250, 60));
    for (const Case& c : cases)
        for (const bool toBaseline : {false, true})
            for (const bool overBackdrop : {false, true}) {
                const QList<QRectF> runs = sampleRuns(c.ratio, toBaseline);
                const auto drawnBy = [&](const std::function<void(QPainter&)>& fill) {
                    return drawn(c.ratio, [&](QPainter& painter) {
                        if (overBackdrop)
                            painter.fillRect(QRectF(QPointF(), canvasSize), backdrop);
                        painter.translate(c.offset);
                        fill(painter);
                    });
                };
                const std::string name = std::string(c.name) + (toBaseline ? " to a baseline" : "") +
                                         (overBackdrop ? " over a backdrop" : "");
                const QImage outlines = drawnBy(
                    [&](QPainter& painter) { DodiZavudiUI::ChartMarks::columnOutlines(painter, runs, c.fill); });
                EXPECT_EQ(outlines, drawnBy([&](QPainter& painter) {
                              DodiZavudiUI::ChartMarks::columnRects(painter, runs, c.fill);
                          }))
                    << name;
                bool written = false;
                EXPECT_EQ(outlines, drawnBy([&](QPainter& painter) {
                              written = DodiZavudiUI::ColumnBlend::fill(painter, runs, c.fill);
                          }))
                    << name;
                EXPECT_TRUE(written) << name;
            }
    EXPECT_EQ(PixelColumns::outlines({QRectF(0, 0, 1, 4), QRectF(1, 6, 1, 2), QRectF(3, 0, 1, 1)}).size(), 2);
}

TEST(PixelColumnsTest, ColumnsSideBySideShareTheCoreTheyAllCover)
{
    const auto [cores, above, below] =
        PixelColumns::cores({QRectF(0, 2, 1, 8), QRectF(1, 4, 1, 4), QRectF(2, 3, 1, 9), QRectF(5, 0, 1, 1)});
    EXPECT_EQ(cores, (QList<QRectF>{QRectF(0, 4, 3, 4), QRectF(5, 0, 1, 1)}));
    EXPECT_EQ(above, (QList<QRectF>{QRectF(0, 2, 1, 2), QRectF(2, 3, 1, 1)}));
    EXPECT_EQ(below, (QList<QRectF>{QRectF(0, 8, 1, 2), QRectF(2, 8, 1, 4)}));
}

// Where the painter would draw otherwise than a plain write, it is left to draw and nothing is written.
TEST(PixelColumnsTest, RunsAreLeftToThePainterWhereItDrawsOtherwise)
{
    QLinearGradient across(0, 0, 120, 0);
    across.setColorAt(0, Qt::red);
    QRadialGradient round(60, 60, 40);
    round.setColorAt(0, Qt::red);
    struct Case {
        const char* name;
        std::function<void(QPainter&)> setUp;
        QBrush fill;
    };
    const Case cases[] = {
        {"a gradient across", [](QPainter&) {}, QBrush(across)},
        {"a round gradient", [](QPainter&) {}, QBrush(round)},
        {"clipped", [](QPainter& painter) { painter.setClipRect(0, 0, 50, 50); }, QBrush(Qt::black)},
        {"turned", [](QPainter& painter) { painter.rotate(10); }, QBrush(Qt::black)},
        {"mirrored", [](QPainter& painter) { painter.scale(-1, 1); }, QBrush(Qt::black)},
        {"faded", [](QPainter& painter) { painter.setOpacity(0.5); }, QBrush(Qt::black)},
        {"another composition",
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Multiply); }, QBrush(Qt::black)},
    };
    const QList<QRectF> runs = sampleRuns(1, true);
    for (const Case& c : cases) {
        bool written = true;
        const QImage image = drawn(1, [&](QPainter& painter) {
            c.setUp(painter);
            written = DodiZavudiUI::ColumnBlend::fill(painter, runs, c.fill);
        });
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(image, drawn(1, [](QPainter&) {})) << c.name;
    }
    QPixmap pixmap(canvasSize);
    pixmap.fill(Qt::transparent);
    QPainter onPixmap(&pixmap);
    EXPECT_FALSE(DodiZavudiUI::ColumnBlend::fill(onPixmap, runs, QBrush(Qt::black))) << "a pixmap";
}
