#include "BramwickUICore/Colour/ColorConstructors.h"

#include <algorithm>
#include <cctype>

namespace BramwickUICore {

QColor colorHex(quint32 rgb, double alpha)
{
    return colorRGBA((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

QColor colorRGBA(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r / 255), float(g / 255), float(b / 255), float(qBound(0.0, a, 1.0)));
}

QColor colorHexString(const QString& text)
{
    const QStringView digits = text.startsWith(QLatin1Char('#')) ? QStringView(text).mid(1) : QStringView(text);
    bool ok = false;
    const uint value = digits.size() <= 8 ? digits.toUInt(&ok, 16) : 0;
    const bool hexOnly = std::all_of(digits.begin(), digits.end(), [](QChar c) { return isxdigit(c.toLatin1()); });
    if (!ok || !hexOnly)
        return colorHex(0);
    // Eight digits carry their alpha in the low byte, as every other colour string of the system does.
    if (digits.size() == 8)
        return colorHex(value >> 8, (value & 0xFF) / 255.0);
    return colorHex(value & 0xFFFFFF);
}

} // namespace BramwickUICore
