#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <initializer_list>

namespace BramwickUI {

// What a drawing made of a backdrop, kept so that the same drawing over the same backdrop pixels, at
// the same place within a pixel, is copied instead of drawn again: glyphs, outlines, curves and
// see-through fills cost far more to draw than their pixels to compare and copy. Copying is exact, as
// the drawing blends with the same pixels in both; over other pixels, or through a painter that
// scales, fades or clips by more than whole pixels, it is drawn.
class KeptPixels {
public:
    // Draws within `area` of the painter's coordinates what `drawing` draws there, from kept pixels
    // where it can. `look` names all the drawing depends on besides its place: equal looks draw alike.
    void draw(QPainter& painter, const QRectF& area, const QByteArray& look,
              const std::function<void(QPainter&)>& drawing);
    // The look of a drawing that depends on these colours and its size alone.
    static QByteArray look(std::initializer_list<QColor> colors, const QSizeF& size);

private:
    struct Kept {
        QByteArray look;
        QPointF fraction;
        QPainter::RenderHints hints;
        QImage backdrop;
        QImage pixels;
    };

    bool drawKept(QPainter& painter, const QRectF& area, const QByteArray& look,
                  const std::function<void(QPainter&)>& drawing);

    QList<Kept> m_kept;
};

} // namespace BramwickUI
