/*
 * Checks shadows, fills and inner strokes by the pixels they leave in an image. The shadow tests
 * read single alpha values at places where the shape's geometry tells what to expect, and compare
 * cache keys to see whether an image was reused. The large painting test draws each case twice,
 * once through Painting and once as a plain antialiased path, and allows only a slight difference
 * between the two.
 */
#include "BramwickUI/Painting.h"
#include "TestSupport/ImagePixels.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <gtest/gtest.h>

using namespace BramwickUI;

namespace {

// Positions are given in points and scaled to pixels here, so one position serves every ratio: (8,
// 1) reads pixel (16, 2) when the ratio is 2.
int alphaAt(const QImage& image, QPointF points)
{
    const qreal ratio = image.devicePixelRatio();
    return qAlpha(image.pixel((points * ratio).toPoint()));
}

TEST(Shadow, IsBlurredOncePerLookAndReused)
{
    const QColor black(0, 0, 0, 128);
    const QImage first = Painting::shadowImage({80, 40}, Shape::rounded(12), 8, black, 1);
    // Equal cache keys mean that both images share the same pixels, so nothing was blurred again.
    // A change of the colour's alpha alone, or of the blur alone, has to give another image.
    EXPECT_EQ(Painting::shadowImage({80, 40}, Shape::rounded(12), 8, black, 1).cacheKey(), first.cacheKey());
    EXPECT_NE(Painting::shadowImage({80, 40}, Shape::rounded(12), 8, QColor(0, 0, 0, 64), 1).cacheKey(),
              first.cacheKey());
    EXPECT_NE(Painting::shadowImage({80, 40}, Shape::rounded(12), 4, black, 1).cacheKey(), first.cacheKey());
}

// The image has room for the blur on every side: solid in the middle, fading across the edge, clear at
// the far corner.
TEST(Shadow, SpreadsPastTheShapeAndFadesOut)
{
    const qreal blur = 8;
    const QImage image = Painting::shadowImage({80, 40}, Shape::rectangle(), blur, QColor(0, 0, 0, 200), 1);
    // The margin is twice the blur on each side: 80 + 32 = 112 by 40 + 32 = 72. The shape's own
    // corner therefore lies at (16, 16), from which the later positions are counted.
    ASSERT_EQ(image.size(), QSize(80 + 4 * int(blur), 40 + 4 * int(blur)));
    const QPointF origin(2 * blur, 2 * blur);
    EXPECT_NEAR(alphaAt(image, origin + QPointF(40, 20)), 200, 2);
    const int edge = alphaAt(image, origin + QPointF(40, 0));
    const int outside = alphaAt(image, origin + QPointF(40, -blur / 2));
    EXPECT_GT(edge, outside);
    EXPECT_GT(outside, 0);
    EXPECT_LT(edge, 200);
    EXPECT_EQ(alphaAt(image, {0, 0}), 0);
}

// Corners are measured in points: a doubled pixel ratio draws the same shape with twice the pixels.
TEST(Shadow, KeepsItsCornerRadiusAtEveryPixelRatio)
{
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = Painting::shadowImage({100, 100}, Shape::rounded(20), 0, Qt::black, ratio);
        EXPECT_EQ(image.width(), int(100 * ratio));
        // Without blur there is no margin, so the corner's circle is centred on (20, 20). The
        // point (8, 1) is about 22.5 away from it, outside the radius of 20. Were the radius taken
        // as 20 pixels at ratio 2, pixel (16, 2) would be only 18.4 from the centre and filled.
        EXPECT_EQ(alphaAt(image, {8, 1}), 0) << ratio;
        EXPECT_EQ(alphaAt(image, {50, 50}), 255) << ratio;
        EXPECT_EQ(alphaAt(image, {50, 1}), 255) << ratio;
    }
}

// Rectangles are filled as images of their colour and rounded shapes drawn from the pieces of a small
// one: either way the pixels of their paths, filled or stroked, on the pixel grid and off it, at every
// size, pixel ratio and line width, and on a scaled or turned painter, within a shade.
TEST(Painting, CoversThePixelsOfThePath)
{
    struct Case {
        const char* name;
        Shape shape;
        QRectF rect;
        qreal width = 0;
        QTransform transform;
        qreal ratio = 1;
    };
    // A width of 0 means a fill, a larger one a stroke. At ratio 2 the shift of half a point puts
    // the left edge on the pixel grid: 2 + 0.5 = 2.5 points is pixel 5, and the top at 1.5 is
    // pixel 3.
    const Case cases[] = {
        {"a rectangle", Shape::rectangle(), {4, 3, 120, 80}},
        {"a small rectangle", Shape::rectangle(), {4, 3, 40, 30}},
        {"a rectangle off the grid", Shape::rectangle(), {4.3, 2.6, 119.5, 80.25}},
        {"a scaled rectangle", Shape::rectangle(), {2, 1.5, 60, 40}, 0, QTransform::fromScale(2, 2)},
        {"a rectangle at twice the pixels",
         Shape::rectangle(),
         {2, 1.5, 60, 40},
         0,
         QTransform::fromTranslate(0.5, 0),
         2},
        {"a turned rectangle", Shape::rectangle(), {20, 5, 80, 50}, 0, QTransform().rotate(12)},
        {"a card", Shape::rounded(12), {4, 3, 142, 91}},
        {"a card's line", Shape::rounded(12), {4, 3, 142, 91}, 1},
        {"a thick line", Shape::rounded(6), {2, 2, 150, 90}, 5},
        {"a line between pixels", Shape::rounded(10), {4, 3, 142, 91}, 1.5},
        {"a rectangle's line", Shape::rectangle(), {4, 3, 142, 91}, 2},
        {"at twice the pixels", Shape::rounded(12), {2, 1.5, 75, 45}, 1, QTransform::fromTranslate(0.5, 0), 2},
        {"scaled", Shape::rounded(8), {2, 1, 70, 45}, 0, QTransform::fromScale(2, 2)},
        {"off the grid", Shape::rounded(12), {4.3, 2.6, 141.5, 90.25}, 1},
        {"corners too large", Shape::rounded(40), {4, 3, 142, 91}},
        {"turned", Shape::rounded(12), {20, 5, 110, 60}, 1, QTransform().rotate(12)},
    };
    // The ink is translucent, so a pixel covered twice where two pieces meet would differ from the
    // path's.
    const QColor ink(40, 90, 200, 140);
    for (const Case& c : cases) {
        QImage drawn(160, 100, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(c.ratio);
        drawn.fill(QColor(250, 240, 200));
        const QImage backdrop = drawn;
        QImage traced = drawn;
        auto paint = [&](QImage& image, const std::function<void(QPainter&)>& draw) {
            QPainter painter(&image);
            painter.setTransform(c.transform);
            draw(painter);
        };
        paint(drawn, [&](QPainter& painter) {
            if (c.width > 0)
                Painting::strokeInside(painter, c.shape, c.rect, c.width, ink);
            else
                Painting::fill(painter, c.shape, c.rect, ink);
        });
        paint(traced, [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            if (c.width > 0) {
                // A pen is centred on its path, so the path moves in by half the width to keep the
                // line inside the rect, and the radius shrinks alike: a width of 5 turns radius 6
                // into 3.5. A plain rectangle stays at 0.
                const qreal inset = c.width / 2;
                Shape inner = c.shape;
                inner.radius = qMax<qreal>(0, c.shape.radius - inset);
                painter.strokePath(inner.path(c.rect.adjusted(inset, inset, -inset, -inset)), QPen(ink, c.width));
            } else {
                painter.fillPath(c.shape.path(c.rect), ink);
            }
        });
        EXPECT_LE(TestSupport::largestDifference(drawn, traced), 2) << c.name;
        // Matching the path would prove nothing if both had left the backdrop untouched.
        EXPECT_GT(TestSupport::largestDifference(drawn, backdrop), 50) << c.name << ": drawn at all";
    }
}

TEST(StrokeInside, KeepsTheLineWithinTheRect)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Painting::strokeInside(painter, Shape::rectangle(), QRectF(10, 10, 40, 20), 2, Qt::red);
    }
    // The rect spans rows 10 to 29 and columns 10 to 49, so a line of 2 fills rows 10 and 11 at
    // the top and ends with column 49 on the right.
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(30, 9)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 12)), 0);
    EXPECT_EQ(image.pixelColor(49, 20), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);
}

} // namespace
