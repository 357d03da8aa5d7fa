#pragma once

#include "BramwickUICore/Text/CSSFont.h"

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace BramwickUI {

using BramwickUICore::CSSFont;

// One line of css text painted straight into a control: the height of its line box, its width, and
// painting it centred in a box (elided at the tail when it does not fit).
namespace TextLine {
qreal height(const CSSFont& css);
qreal width(const CSSFont& css, const QString& text);
// The line with the given padding on either side, rounded up to whole points.
QSize paddedSize(const CSSFont& css, const QString& text, qreal horizontal = 0, qreal vertical = 0);
void paint(QPainter& painter, const CSSFont& css, const QRectF& box, const QString& text, const QColor& color,
           Qt::Alignment alignment = Qt::AlignLeft);
} // namespace TextLine

} // namespace BramwickUI
