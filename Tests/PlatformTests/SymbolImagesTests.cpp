/*
 * Renders symbols by name and checks the pixels, because a drawing can be valid SVG and still come
 * out blank or in the wrong colour. Two helpers reduce an image to a count of painted pixels and a
 * set of solid colours, which the first tests compare with the size, weight and colour they asked
 * for. Later tests probe single pixels to see that signs are cut out of filled shapes, and the
 * last one fixes what an unknown name gives.
 */
#include "Platform/SymbolImages.h"

#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Counts each pixel that is not fully transparent, so the faint ones along smoothed edges are
// included.
int paintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Collects the colours of fully opaque pixels only. Partly covered edge pixels are left out, since
// their stored colour can be off by rounding and would add entries to the set.
QSet<QRgb> opaqueColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    return colours;
}

TEST(SymbolImages, EveryUsedSymbolIsAValidDrawingThatPaintsInTheAskedColour)
{
    // The four lists are kept by hand: a symbol used elsewhere in the program is checked here only
    // once its name is added to one of them.
    const QStringList kitSymbols = {QStringLiteral("chevron.right"),
        QStringLiteral("chevron.down"),
            QStringLiteral("chevron.up.chevron.down"),
                QStringLiteral("magnifyingglass"),
                               QStringLiteral("xmark.circle.fill"),
                                              QStringLiteral("minus.circle"),
                                                             QStringLiteral("checkmark"),
                                                                            QStringLiteral("minus"),
                                                                                           QStringLiteral("plus")};
    const QStringList
        dashboardSymbols = {QStringLiteral("chevron.left"),
                                           QStringLiteral("gearshape"),
                                                          QStringLiteral("moon"),
                                                                         QStringLiteral("figure.walk"),
                                                                                        QStringLiteral("flame"),
                                                                                                       QStringLiteral("figure.stand"),
                                                                                                                      QStringLiteral("waveform.path.ecg")};
    const QStringList settingsSymbols = {QStringLiteral("checkmark.circle.fill"),
                                                        QStringLiteral("exclamationmark.triangle.fill")};
    const QStringList sportSymbols = {QStringLiteral("figure.run"),
        QStringLiteral("figure.outdoor.cycle"),
            QStringLiteral("figure.pool.swim"),
                QStringLiteral("figure.hiking"),
                    QStringLiteral("dumbbell.fill"),
                        QStringLiteral("figure.rower"),
                            QStringLiteral("figure.elliptical"),
                                QStringLiteral("figure.skiing.crosscountry"),
                                    QStringLiteral("figure.skiing.downhill"),
                                        QStringLiteral("figure.skating"),
                                            QStringLiteral("figure.stairs"),
                                                QStringLiteral("figure.highintensity.intervaltraining"),
                                                    QStringLiteral("figure.strengthtraining.functional"),
                                                        QStringLiteral("figure.jumprope"),
                                                            QStringLiteral("figure.boxing"),
                                                                QStringLiteral("figure.yoga"),
                                                                    QStringLiteral("figure.pilates"),
                                                                        QStringLiteral("figure.flexibility"),
                                                                            QStringLiteral("figure.dance"),
                                                                                QStringLiteral("figure.taichi"),
                                                                                    QStringLiteral("figure.soccer"),
                                                                                        QStringLiteral("figure.tennis"),
                                                                                            QStringLiteral("figure.basketball"),
                                                                                                QStringLiteral("figure.golf"),
                                                                                                    QStringLiteral("figure.climbing"),
                                                                                                        QStringLiteral("figure.surfing"),
                                                                                                            QStringLiteral("figure.equestrian.sports"),
                                                                                                                QStringLiteral("figure.mixed.cardio")};
    // The lists are joined into one run of 46 names, and the trace names the symbol that failed. A
    // missing symbol or a wrong image size ends the test at once, so names after it are not tried.
    for (const QString& name : kitSymbols + dashboardSymbols + settingsSymbols + sportSymbols) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(SymbolImages::has(name));
        // Checks the SVG text by itself, so a broken drawing is told apart from a fault in the
        // painting below.
        EXPECT_TRUE(QSvgRenderer(SymbolImages::svg(name, QFont::Normal, Qt::black)).isValid());
        // A size of 20 at scale 2 gives 40 by 40 pixels, 1600 in all.
        const QImage image = SymbolImages::image(name, 20, QFont::DemiBold, QColor(0x3E, 0xCF, 0xB2), 2);
        ASSERT_EQ(image.size(), QSize(40, 40));
        // A low bar that even a thin sign such as minus should pass, but a blank image does not.
        EXPECT_GT(paintedPixels(image), 20);
        // The set must hold exactly the asked colour, so a part drawn in a fixed colour fails, and
        // so does an image without a single opaque pixel.
        EXPECT_EQ(opaqueColours(image), QSet<QRgb>{QColor(0x3E, 0xCF, 0xB2).rgb()});
    }
}

TEST(SymbolImages, HeavierWeightsDrawBolderStrokes)
{
    // Name, size, colour and scale are the same in both calls, so a difference in painted pixels
    // can come only from the weight.
    const auto light = SymbolImages::image(QStringLiteral("minus"), 20, QFont::Light, Qt::black, 2);
    const auto heavy = SymbolImages::image(QStringLiteral("minus"), 20, QFont::Black, Qt::black, 2);
    EXPECT_GT(paintedPixels(heavy), paintedPixels(light));
}

TEST(SymbolImages, TheClearSymbolCutsItsCrossOutOfTheDisc)
{
    // Drawn at 40 pixels with no scale given. The centre, where the cross's strokes meet, must be
    // fully transparent so that the background shows through; a cross painted in another colour
    // would fail. The second point lies 12 pixels above the centre, on the solid disc.
    const QImage image = SymbolImages::image(QStringLiteral("xmark.circle.fill"), 40, QFont::Normal, Qt::black);
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 0);
    EXPECT_EQ(qAlpha(image.pixel(20, 8)), 255);
}

TEST(SymbolImages, TheOutcomeMarksCutTheirSignsOutOfTheFill)
{
    // A point on the sign, which must be transparent, and one on the shape around it, which must
    // be opaque. Checking both rules out an empty image as well as a shape filled without its
    // sign.
    struct Probe {
        const char* name;
        QPoint sign;
        QPoint fill;
    };
    // In a 40-pixel image, two pixels per unit of the drawing.
    const Probe probes[] = {{"checkmark.circle.fill", {23, 19}, {20, 4}},
                            {"exclamationmark.triangle.fill", {20, 19}, {12, 30}}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        const QImage image = SymbolImages::image(QString::fromLatin1(probe.name), 40, QFont::Normal, Qt::black);
        EXPECT_EQ(qAlpha(image.pixel(probe.sign)), 0);
        EXPECT_EQ(qAlpha(image.pixel(probe.fill)), 255);
    }
}

TEST(SymbolImages, UnknownNamesDrawNothing)
{
    // The known name gearshape is a prefix of this one, so names must match as a whole. Callers
    // get a null image or empty SVG data, not an exception or a substitute symbol, and can ask has
    // beforehand.
    EXPECT_FALSE(SymbolImages::has(QStringLiteral("gearshape.2")));
    EXPECT_TRUE(SymbolImages::image(QStringLiteral("gearshape.2"), 12, QFont::Normal, Qt::black).isNull());
    EXPECT_TRUE(SymbolImages::svg(QStringLiteral("gearshape.2"), QFont::Normal, Qt::black).isEmpty());
}

} // namespace
