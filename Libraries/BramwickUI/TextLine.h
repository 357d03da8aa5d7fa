#pragma once

#include "BramwickUICore/CSSFont.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace BramwickUI {

using BramwickUICore::CSSFont;

// One line of css text painted straight into a control: the height of its line box, its width, and
// painting it centred in a box (elided at the tail when it does not fit).
namespace TextLine {
qreal height(const CSSFont& css);
qreal width(const CSSFont& css, const QString& text);
void paint(QPainter& painter, const CSSFont& css, const QRectF& box, const QString& text, const QColor& color,
           Qt::Alignment alignment = Qt::AlignLeft);
} // namespace TextLine

} // namespace BramwickUI
