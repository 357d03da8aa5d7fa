#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace Platform {

// Our own drawings for the system symbol names the kit uses, as SVG in a 20-unit square. The stroke
// follows the font weight the symbol is set in, and the whole drawing takes one colour.
class SymbolImages {
public:
    static bool has(const QString& name);
    static QStringList names();
    // The drawing as SVG text; empty for an unknown name.
    static QByteArray svg(const QString& name, int fontWeight, const QColor& color);
    // The symbol set in a font of pointSize: a square of that size. Unknown names give a null image.
    static QImage image(const QString& name, qreal pointSize, int fontWeight, const QColor& color,
                        qreal devicePixelRatio = 1);
    // Draws the symbol into the square centred in rect; unknown names draw nothing.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name, int fontWeight, const QColor& color);
};

} // namespace Platform
