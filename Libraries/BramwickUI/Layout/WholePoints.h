#pragma once

#include <QMargins>
#include <QtGlobal>

#include <cmath>

namespace BramwickUI {

// Qt layouts and widget geometry take whole points. A style size keeps its fraction, for painting
// to honour, and is rounded only here, where it meets a layout.
inline int wholePoints(qreal size) { return int(std::lround(size)); }
inline QMargins wholePoints(const QMarginsF& margins)
{
    return QMargins(wholePoints(margins.left()), wholePoints(margins.top()), wholePoints(margins.right()),
                    wholePoints(margins.bottom()));
}

} // namespace BramwickUI
