#include "BramwickUI/Painting.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace BramwickUI;

namespace {

int alphaAt(const QImage& image, QPointF points)
{
    const qreal ratio = image.devicePixelRatio();
    return qAlpha(image.pixel((points * ratio).toPoint()));
}

TEST(Shadow, IsBlurredOncePerLookAndReused)
{
    const QColor black(0, 0, 0, 128);
    const QImage first = Painting::shadowImage({80, 40}, Shape::rounded(12), 8, black, 1);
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
        EXPECT_EQ(alphaAt(image, {8, 1}), 0) << ratio;
        EXPECT_EQ(alphaAt(image, {50, 50}), 255) << ratio;
        EXPECT_EQ(alphaAt(image, {50, 1}), 255) << ratio;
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
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(30, 9)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 12)), 0);
    EXPECT_EQ(image.pixelColor(49, 20), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);
}

} // namespace
