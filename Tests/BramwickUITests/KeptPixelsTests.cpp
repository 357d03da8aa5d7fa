#include "BramwickUI/KeptPixels.h"

#include "BramwickUI/Painting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using BramwickUI::KeptPixels;

struct KeptScene {
    QColor backdrop;
    QColor outline;
    QSizeF size;
    QPointF place;
    // A red line under the drawing, this far below its top (none when negative), or a painter that scales.
    int stripe = -1;
    bool scaled = false;
    // Filled with a gradient, which blends by device coordinates.
    bool gradient = false;
};

// An outlined box drawn onto a canvas, straight or through the kept pixels.
QImage outlinedBox(const KeptScene& scene, KeptPixels* kept)
{
    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(scene.backdrop);
    QPainter painter(&image);
    if (scene.stripe >= 0)
        painter.fillRect(QRectF(0, scene.place.y() + scene.stripe, 240, 1), Qt::red);
    if (scene.scaled)
        painter.scale(1.5, 1.5);
    painter.translate(scene.place);
    const QRectF area(QPointF(), scene.size);
    const auto box = [&](QPainter& p) {
        if (scene.gradient) {
            QLinearGradient fill(0, 3, 0, area.height());
            fill.setColorAt(0, scene.outline);
            fill.setColorAt(1, Qt::transparent);
            p.fillRect(area, fill);
        }
        BramwickUI::Painting::strokeInside(p, BramwickUI::Shape::rounded(8), area, 1, scene.outline);
    };
    if (!kept) {
        box(painter);
        return image;
    }
    kept->draw(painter, area, KeptPixels::look({scene.outline}, scene.size), box);
    return image;
}

// One keeper draws scene after scene, as a widget repainted in another look, size or place, over other
// pixels, or over see-through ones as in a layer, or filled with a gradient: each comes out as drawing it
// straight does.
TEST(KeptPixels, CopiesOnlyWhatDrawingGivesThere)
{
    const KeptScene scenes[] = {
        {Qt::white, QColor(200, 150, 0), {160, 40}, {10, 10}},
        {Qt::white, QColor(200, 150, 0), {160, 40}, {10, 10}},
        {Qt::white, QColor(200, 150, 0), {160, 40}, {30, 50}},
        {Qt::white, QColor(200, 150, 0), {160, 40}, {30.5, 50.25}},
        {QColor(28, 28, 30), QColor(200, 150, 0), {160, 40}, {30.5, 50.25}},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {160, 40}, {30.5, 50.25}},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}, 5},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}, 5},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}, 20},
        {QColor(28, 28, 30, 128), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}, 20},
        {QColor(28, 28, 30, 128), QColor(90, 60, 0, 128), {120, 60}, {30.5, 50.25}, 20},
        {QColor(28, 28, 30), QColor(90, 60, 0, 128), {120, 60}, {10, 10}, -1, true},
        {QColor(28, 28, 30), Qt::white, {160, 90}, {37, 21.5}, -1, false, true},
        {QColor(28, 28, 30), Qt::white, {160, 90}, {37, 21.5}, -1, false, true},
        {QColor(28, 28, 30), Qt::white, {200, 100}, {3, 17}, -1, false, true},
        {QColor(28, 28, 30), Qt::white, {150, 80}, {81, 29.75}, -1, false, true},
    };
    KeptPixels kept;
    for (const KeptScene& scene : scenes)
        EXPECT_EQ(outlinedBox(scene, &kept), outlinedBox(scene, nullptr))
            << scene.place.x() << ", " << scene.place.y() << " " << scene.size.width() << " x " << scene.size.height()
            << " stripe " << scene.stripe << " backdrop alpha " << scene.backdrop.alpha()
            << (scene.scaled ? " scaled" : "") << (scene.gradient ? " gradient" : "");
}

} // namespace
