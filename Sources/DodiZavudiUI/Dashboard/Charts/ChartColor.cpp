/*
 * Turns a colour text into a QColor, giving back the caller's fallback when parsing fails.
 */
#include "DodiZavudiUI/Dashboard/Charts/ChartColor.h"

#include "DodiZavudiKit/Foundation/HexColor.h"

namespace DodiZavudiUI {

QColor chartColor(const QString& text, const QColor& fallback)
{
    const auto parsed = DodiZavudiKit::HexColor::parse(text);
    if (!parsed)
        return fallback;
    // Channels are passed as fractions, where 1.0 is full strength.
    return QColor::fromRgbF(float(parsed->red), float(parsed->green), float(parsed->blue), float(parsed->alpha));
}

} // namespace DodiZavudiUI
