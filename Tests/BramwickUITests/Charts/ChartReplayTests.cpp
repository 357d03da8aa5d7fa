/*
 * Checks replay() by drawing the same stroke twice, once through a ChartDrawing and once with a
 * plain QPainter, and comparing the two images by their alpha. blank() supplies equal transparent
 * canvases, finelyFlattened() prepares the reference line, and compare() counts the pixels that
 * differ and sums the coverage. Each case runs at device pixel ratios 1 and 2, and the ring is
 * also held against its calculated area.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Charts/ChartReplay.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"

#include <QPainter>

#include <cmath>

using namespace BramwickUI;
using namespace BramwickUICore;

namespace {

// The pixel size grows with the ratio while painting stays in 400 by 200 logical units. The
// transparent fill makes a pixel's alpha the coverage of the stroke alone.
QImage blank(qreal ratio)
{
    QImage image(QSize(400, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Flattens at 16 times the size and maps the points back, which shrinks the flattening error by
// the same factor. Closed polygons are closed again so that the stroker joins their ends instead
// of capping them.
QPainterPath finelyFlattened(const QPainterPath& path)
{
    const QTransform fine = QTransform::fromScale(16, 16);
    QPainterPath flat;
    for (const QPolygonF& polygon : path.toSubpathPolygons(fine)) {
        flat.addPolygon(fine.inverted().map(polygon));
        if (polygon.isClosed())
            flat.closeSubpath();
    }
    return flat;
}

struct Comparison {
    int drawn = 0;
    // Pixels covered in one picture and hardly in the other: more than edge smoothing tells apart.
    int apart = 0;
    // Sums of alpha, 255 for each fully covered pixel.
    double coverage = 0;
    double otherCoverage = 0;
};

// Walks device pixels, and both images must have the same size. Alphas of 255 and 100 differ by
// 155 and count as apart; 200 and 100 do not.
Comparison compare(const QImage& reference, const QImage& other)
{
    Comparison c;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const int a = qAlpha(reference.pixel(x, y));
            const int b = qAlpha(other.pixel(x, y));
            c.drawn += a > 0;
            c.apart += std::abs(a - b) > 128;
            c.coverage += a;
            c.otherCoverage += b;
        }
    return c;
}

// Strokes are replayed flattened, and clipped solid ones only where they reach the clip: what shows
// must be what stroking the curves themselves shows, clipped or not, dashed or not, open or closed.
TEST(ChartReplay, StrokesLookAsTheCurvesThemselvesWould)
{
    QList<QPointF> points;
    // The wave swings between y = 20 and y = 180, so a clip edge at y = 100 cuts it again and
    // again.
    for (int i = 0; i < 160; ++i)
        points.append({400.0 * i / 159, 100 - 80 * std::sin(i / 6.0)});
    const QPainterPath wave = ChartCurves::smoothCurve(points);
    QPainterPath ring;
    ring.addEllipse(QRectF(150, 40, 100, 100));
    struct Case {
        const char* name;
        QPainterPath path;
        ChartStroke stroke;
        std::optional<QRectF> clip;
    };
    const DynamicColor colour = BW::teal();
    const Case cases[] = {
        {"clipped above", wave, roundStroke(colour, 3), QRectF(0, 0, 400, 100)},
        {"clipped below", wave, roundStroke(colour, 3), QRectF(0, 100, 400, 100)},
        {"mitred and clipped", wave, {colour, 4, Qt::FlatCap, Qt::MiterJoin}, QRectF(0, 30, 400, 40)},
        {"dashed and clipped", wave, roundStroke(colour, 2, {6, 4}), QRectF(0, 0, 400, 100)},
        {"closed ring", ring, {colour, 6, Qt::FlatCap, Qt::MiterJoin}, std::nullopt},
    };
    QWidget widget;
    for (const Case& c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            ChartDrawing drawing;
            ChartShape shape = stroked(c.path, c.stroke);
            shape.clip = c.clip;
            drawing.shapes.append(shape);
            QImage replayed = blank(ratio);
            {
                // The inner scope ends the painter before the image is read.
                QPainter painter(&replayed);
                replay(painter, drawing, &widget);
            }
            QImage direct = blank(ratio);
            {
                QPainter painter(&direct);
                painter.setRenderHint(QPainter::Antialiasing);
                if (c.clip)
                    painter.setClipRect(*c.clip);
                QPen pen(resolved(colour, &widget), c.stroke.width, Qt::SolidLine, c.stroke.cap, c.stroke.join);
                // Qt's default miter limit is 2, which would cut sharp joins earlier than this.
                pen.setMiterLimit(10);
                // QPen measures dashes in pen widths: {6, 4} at width 2 becomes {3, 2}.
                if (!c.stroke.dash.isEmpty())
                    pen.setDashPattern({c.stroke.dash[0] / c.stroke.width, c.stroke.dash[1] / c.stroke.width});
                painter.setPen(pen);
                // Qt's own curve stroker is a few percent thin on curves: the reference is the line
                // flattened far finer than any screen needs. Dashes stay on the curve, as replayed.
                painter.drawPath(c.stroke.dash.isEmpty() ? finelyFlattened(c.path) : c.path);
            }
            const Comparison seen = compare(direct, replayed);
            // Stops on a nearly empty reference, which would prove nothing and could make the
            // division below one by zero.
            ASSERT_GT(seen.drawn, 500) << c.name;
            EXPECT_LE(seen.apart, seen.drawn / 200) << c.name << " at " << ratio;
            EXPECT_NEAR(seen.otherCoverage / seen.coverage, 1.0, 0.02) << c.name << " at " << ratio;
            if (c.path == ring) {
                // Circumference times width: 2π × 50 × 6 is about 1885 square points. Dividing the
                // alpha sum by 255 gives device pixels, and dividing by the squared ratio gives
                // points again.
                const double area = 2 * M_PI * 50 * c.stroke.width;
                EXPECT_NEAR(seen.otherCoverage / 255 / (ratio * ratio), area, 0.01 * area) << "the ring's true area";
            }
        }
    }
}

} // namespace
