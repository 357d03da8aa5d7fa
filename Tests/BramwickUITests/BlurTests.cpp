#include "BramwickUI/Blur.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace BramwickUI;

namespace {

QImage blackImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

double redSum(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qRed(image.pixel(x, y));
    return sum;
}

int red(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

TEST(GaussianBlur, SpreadsOneBrightPixelSymmetricallyWithAGaussianFalloff)
{
    const qreal sigma = 3;
    QImage image = blackImage({41, 41});
    // A bright block, so the falloff stays well above rounding.
    for (int y = 19; y <= 21; ++y)
        for (int x = 19; x <= 21; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    const QImage blurred = gaussianBlur(image, sigma);

    for (int d : {1, 3, 6}) {
        const int right = red(blurred, 20 + d, 20);
        EXPECT_EQ(red(blurred, 20 - d, 20), right) << d;
        EXPECT_EQ(red(blurred, 20, 20 + d), right) << d;
        EXPECT_EQ(red(blurred, 20, 20 - d), right) << d;
    }
    EXPECT_LT(red(blurred, 20, 20), 255);
    EXPECT_GT(red(blurred, 20, 20), red(blurred, 23, 20));
    EXPECT_GT(red(blurred, 28, 20), 0);
    // Far from a small source the profile is nearly the Gaussian itself.
    const double expected = std::exp(-(8.0 * 8.0 - 4.0 * 4.0) / (2 * sigma * sigma));
    EXPECT_NEAR(double(red(blurred, 28, 20)) / red(blurred, 24, 20), expected, 0.06);
    // Diagonal falls off by distance, not by axis: separable passes make a round spot.
    EXPECT_NEAR(red(blurred, 24, 24), red(blurred, 20 + 6, 20) * std::exp(-(32.0 - 36.0) / (2 * sigma * sigma)), 3);
}

// Big radii go through a smaller picture; the spot must still spread by the asked deviation and stay round.
TEST(GaussianBlur, KeepsTheGaussianShapeForBigRadii)
{
    const qreal sigma = 12;
    QImage image = blackImage({201, 201});
    QPainter(&image).fillRect(QRect(96, 96, 9, 9), Qt::white);
    const QImage blurred = gaussianBlur(image, sigma);
    const double centre = red(blurred, 100, 100);
    ASSERT_GT(centre, 20);
    for (int d : {12, 24}) {
        const double expected = centre * std::exp(-(double(d) * d) / (2 * (sigma * sigma + 81.0 / 12)));
        for (QPoint p : {QPoint(100 + d, 100), QPoint(100 - d, 100), QPoint(100, 100 + d), QPoint(100, 100 - d)})
            EXPECT_NEAR(red(blurred, p.x(), p.y()), expected, 0.06 * centre) << d << " at " << p.x() << "," << p.y();
    }
}

// Blurring moves light around without adding or losing it, for the direct kernel and for the shrunk one.
TEST(GaussianBlur, KeepsTheTotalEnergy)
{
    for (qreal sigma : {1.5, 4.0, 20.0}) {
        // A block about twice the deviation, with room for the spread on every side.
        const int side = qRound(2 * sigma);
        const int size = side + qRound(8 * sigma);
        QImage image = blackImage({size, size});
        QPainter(&image).fillRect(QRect((size - side) / 2, (size - side) / 2, side, side), Qt::white);
        const QImage blurred = gaussianBlur(image, sigma);
        EXPECT_NEAR(redSum(blurred) / redSum(image), 1.0, 0.02) << sigma;
        EXPECT_LT(red(blurred, size / 2, size / 2), 240) << sigma;
    }
}

// The edges repeat the edge pixel: a flat picture stays flat, with no dark rim.
TEST(GaussianBlur, LeavesAFlatPictureUnchangedUpToItsEdges)
{
    for (qreal sigma : {2.0, 30.0}) {
        QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
        const QRgb flat = qPremultiply(qRgba(200, 100, 50, 128));
        image.fill(flat);
        const QImage blurred = gaussianBlur(image, sigma);
        for (QPoint p : {QPoint(0, 0), QPoint(119, 89), QPoint(60, 0), QPoint(60, 45)}) {
            const QRgb pixel = blurred.pixel(p);
            EXPECT_NEAR(qAlpha(pixel), qAlpha(flat), 1) << sigma << " at " << p.x() << "," << p.y();
            EXPECT_NEAR(qRed(pixel), qRed(flat), 1) << sigma << " at " << p.x() << "," << p.y();
            EXPECT_NEAR(qGreen(pixel), qGreen(flat), 1) << sigma << " at " << p.x() << "," << p.y();
        }
    }
}

TEST(GaussianBlur, KeepsSizeAndPixelRatioAndPassesEmptyAndZeroRadiusThrough)
{
    EXPECT_TRUE(gaussianBlur(QImage(), 8).isNull());

    QImage image = blackImage({30, 20});
    image.setPixel(5, 5, qRgb(255, 0, 0));
    image.setDevicePixelRatio(2);
    for (qreal sigma : {0.0, -3.0, 2.0, 40.0}) {
        const QImage blurred = gaussianBlur(image, sigma);
        EXPECT_EQ(blurred.size(), image.size()) << sigma;
        EXPECT_EQ(blurred.devicePixelRatio(), 2) << sigma;
        EXPECT_EQ(blurred.format(), QImage::Format_ARGB32_Premultiplied) << sigma;
    }
    EXPECT_EQ(gaussianBlur(image, 0).pixel(5, 5), qRgb(255, 0, 0));

    // A picture far smaller than the blur still comes back whole.
    const QImage tiny = gaussianBlur(blackImage({1, 1}), 50);
    EXPECT_EQ(tiny.size(), QSize(1, 1));
}

} // namespace
