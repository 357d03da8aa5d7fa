#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QList>
#include <QString>

#include <optional>

namespace BramwickUICore {

enum class ChartPalette { colourful, colourBlindSafe, gray };

QString rawValue(ChartPalette palette);
std::optional<ChartPalette> chartPaletteFromRaw(const QString& raw);

// The palette's eight series colours in the current look.
QList<DynamicColor> colors(ChartPalette palette);
// Any index picks a colour, negative ones counting from the end.
DynamicColor color(ChartPalette palette, int index);

} // namespace BramwickUICore
