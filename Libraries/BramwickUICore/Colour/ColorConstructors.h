#pragma once

#include <QColor>
#include <QString>

namespace BramwickUICore {

// sRGB from 0xRRGGBB at an opacity.
QColor colorHex(quint32 rgb, double alpha = 1);
// sRGB from 0-255 components at an opacity.
QColor colorRGBA(double r, double g, double b, double a = 1);
// An optional "#", then hexadecimal: RRGGBB (fewer digits are the low bytes) or RRGGBBAA. Anything that
// does not parse is black.
QColor colorHexString(const QString& text);

} // namespace BramwickUICore
