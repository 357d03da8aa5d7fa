/*
 * Checks painted pixels against values worked out from formulas. A hard black and white edge is
 * frosted and compared with the Gaussian curve it should have become; then each backdrop kind is
 * painted on a transparent square and its colour and opacity are read back. The two meet in the
 * tint, the share of surface colour laid over what is beneath.
 */
#include "BramwickUI/Family/FamilyOrbitBackdrop.h"
#include "BramwickUI/Family/FamilyOrbitGlass.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace BramwickUI;

namespace {

// Black left of the middle, white right of it, opaque, at a device pixel ratio.
QImage step(QSize points, qreal ratio)
{
    // The painter works in points and scales by the ratio, so 240 by 40 at ratio 2 fills 480 by 80
    // pixels. The two rectangles together cover the image, which starts out uninitialised.
    QImage image(points * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, points.width() / 2.0, points.height()), Qt::black);
    painter.fillRect(QRectF(points.width() / 2.0, 0, points.width() / 2.0, points.height()), Qt::white);
    return image;
}

// Share of a normal distribution below x, that is the height of a blurred edge x deviations past
// it.
double normalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

TEST(FamilyOrbitGlass, FrostsByTwentyTwoPointsInDevicePixelsAndKeepsTheEdgesOpaque)
{
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage frosted = FamilyOrbitGlass::frosted(step(QSize(240, 40), ratio));
        ASSERT_EQ(frosted.size(), QSize(240, 40) * ratio);
        EXPECT_EQ(frosted.devicePixelRatio(), ratio);
        const int middle = int(120 * ratio);
        const int y = int(20 * ratio);
        // A Gaussian edge: one deviation (22 points) into the white it has risen to about 84 %.
        for (double points : {0.0, 11.0, 22.0, 44.0}) {
            const int x = middle + int(points * ratio);
            // The half takes the pixel's centre. At ratio 2 and 22 points, x is 284 and middle
            // 240: 44.5 / 44 is 1.01 deviations, a share of 0.844 and a grey of about 215.
            const double expected = 255 * normalCdf((x + 0.5 - middle) / (22 * ratio));
            EXPECT_NEAR(qGray(frosted.pixel(x, y)), expected, 8) << points;
        }
        // Past the border the edge pixels repeat: no fade to transparent or black at the corners.
        for (QPoint corner : {QPoint(0, 0), QPoint(frosted.width() - 1, frosted.height() - 1)})
            EXPECT_EQ(qAlpha(frosted.pixel(corner)), 255);
        // The right border lies 120 points from the edge, more than five deviations, so it stays
        // nearly white.
        EXPECT_GT(qGray(frosted.pixel(frosted.width() - 1, 0)), 245);
    }
    EXPECT_TRUE(FamilyOrbitGlass::frosted(QImage()).isNull());
}

TEST(FamilyOrbitBackdrop, EachKindOverTheSurfaceAndReduceTransparencyMakesThemAllOpaque)
{
    const QColor surface(0xF6, 0xF7, 0xF8);
    // Covering 80 by 80 scales this by 1.6 to 160 by 80. Fitted inside, it would be 80 by 40 and
    // leave the corner without red.
    QImage red(100, 50, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    // Red under 0.32 of the surface: 255 * 0.68 + 246 * 0.32 gives 252 for red; green and blue
    // come to 79.
    const auto mixed = [&](QColor under, double tint) {
        return QColor(qRound(under.red() * (1 - tint) + surface.red() * tint),
                      qRound(under.green() * (1 - tint) + surface.green() * tint),
                      qRound(under.blue() * (1 - tint) + surface.blue() * tint));
    };
    struct Case {
        const char* name;
        FamilyOrbitBackdrop backdrop;
        bool reduceTransparency;
        QColor colour;
        int alpha;
    };
    const Case cases[] = {
        // The wide picture fills the square, cut at the sides: red reaches the top corner.
        {"snapshot", FamilyOrbitBackdrop::snapshot(red), false, mixed(Qt::red, 0.32), 255},
        {"material", FamilyOrbitBackdrop::material(), false, surface, qRound(0.3 * 255)},
        {"tint", FamilyOrbitBackdrop::tint(), false, surface, qRound(0.32 * 255)},
        {"snapshot, reduce transparency", FamilyOrbitBackdrop::snapshot(red), true, surface, 255},
        {"material, reduce transparency", FamilyOrbitBackdrop::material(), true, surface, 255},
        {"tint, reduce transparency", FamilyOrbitBackdrop::tint(), true, surface, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage drawn(80, 80, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&drawn);
            c.backdrop.paint(painter, QRectF(0, 0, 80, 80), surface, c.reduceTransparency);
        }
        for (QPoint at : {QPoint(0, 0), QPoint(40, 40)}) {
            const QColor pixel = drawn.pixelColor(at);
            // Translucent pixels lose a little colour to premultiplied rounding.
            const int tolerance = c.alpha < 255 ? 4 : 2;
            EXPECT_NEAR(pixel.alpha(), c.alpha, 2);
            EXPECT_NEAR(pixel.red(), c.colour.red(), tolerance);
            EXPECT_NEAR(pixel.green(), c.colour.green(), tolerance);
            EXPECT_NEAR(pixel.blue(), c.colour.blue(), tolerance);
        }
    }
    EXPECT_EQ(FamilyOrbitGlass::tint(true), 1.0);
    EXPECT_EQ(FamilyOrbitGlass::tint(false), 0.32);
}

} // namespace
