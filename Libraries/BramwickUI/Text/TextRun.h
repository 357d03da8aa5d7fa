#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QPointF;

namespace BramwickUI {

// One run of text on a line, measured and drawn alike. With tabular digits every ASCII digit takes the
// advance of the font's widest digit, centred in it, so figures keep their columns while they change;
// the font's own tabular figures need font features that Qt 6.4 does not offer.
namespace TextRun {
qreal advance(const QFont& font, const QString& text, bool tabular);
// The text, or its longest head with an ellipsis that fits the width.
QString elided(const QFont& font, const QString& text, qreal width, bool tabular);
// The character boundary nearest to x, measured from the run's start.
int cursorAt(const QFont& font, const QString& text, qreal x, bool tabular);
void draw(QPainter& painter, const QFont& font, const QPointF& baseline, const QString& text, bool tabular);
} // namespace TextRun

} // namespace BramwickUI
