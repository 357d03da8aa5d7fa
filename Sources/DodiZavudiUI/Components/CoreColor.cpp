/*
 * Turns colour strings into QColor through HexColor, alpha included; text that does not parse
 * gives an empty optional, or the caller's fallback in the second overload.
 */
#include "DodiZavudiUI/Components/CoreColor.h"

#include "DodiZavudiKit/Foundation/HexColor.h"

namespace DodiZavudiUI {

std::optional<QColor> coreColor(const QString& text)
{
    const std::optional<DodiZavudiKit::HexColor> parsed = DodiZavudiKit::HexColor::parse(text);
    if (!parsed)
        return std::nullopt;
    return QColor::fromRgbF(float(parsed->red), float(parsed->green), float(parsed->blue), float(parsed->alpha));
}

QColor coreColor(const QString& text, const QColor& fallback) { return coreColor(text).value_or(fallback); }

} // namespace DodiZavudiUI
