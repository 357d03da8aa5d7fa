#pragma once

#include <QColor>
#include <QPen>

#include <initializer_list>

namespace BramwickUI {

// A butt-capped, miter-joined dashed pen whose dashes are given in points (QPen counts dashes in pen
// widths).
QPen dashedPen(const QColor& color, qreal width, std::initializer_list<qreal> dashPoints);

} // namespace BramwickUI
