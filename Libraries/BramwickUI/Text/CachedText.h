#pragma once

#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace BramwickUI {

// Text drawn as QPainter::drawText(rect, flags, text) draws it, from layouts kept across paints:
// shaping a text costs more than drawing its glyphs, and most texts paint unchanged many times.
// A layout is kept per text, font, flags and rect size; the rect's place only moves the lines. What
// the painter lays out in ways of its own (mnemonics, tabs, length variants, forced justification,
// right-to-left text) it still draws itself.
namespace CachedText {
void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);
// QFontMetricsF(font).horizontalAdvance(text), measured once per text and font.
qreal advance(const QFont& font, const QString& text);
} // namespace CachedText

} // namespace BramwickUI
