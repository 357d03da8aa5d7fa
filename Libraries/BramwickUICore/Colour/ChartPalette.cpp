/*
 * Maps a palette choice to its list of series colours and picks one by index. The lists are built
 * anew on each call from the current look, so nothing here needs refreshing when the look is set.
 */
#include "BramwickUICore/Colour/ChartPalette.h"

#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Colour/BWPalette.h"

namespace BramwickUICore {

QString rawValue(ChartPalette palette)
{
    switch (palette) {
    case ChartPalette::colourful:
        return QStringLiteral("colourful");
    case ChartPalette::colourBlindSafe:
        return QStringLiteral("colourBlindSafe");
    case ChartPalette::gray:
        return QStringLiteral("gray");
    }
    return {};
}

std::optional<ChartPalette> chartPaletteFromRaw(const QString& raw)
{
    // A new palette has to be added to this list as well as to the switch above, or its raw string
    // will not be recognised.
    for (ChartPalette palette : {ChartPalette::colourful, ChartPalette::colourBlindSafe, ChartPalette::gray}) {
        if (rawValue(palette) == raw)
            return palette;
    }
    return std::nullopt;
}

QList<DynamicColor> colors(ChartPalette palette)
{
    switch (palette) {
    case ChartPalette::colourful:
        return {BW::teal(), BW::blue(), BW::amber(), BW::violet(), BW::pink(), BW::lime(), BW::orange(), BW::yellow()};
    case ChartPalette::colourBlindSafe:
        return BWPalette::colourBlindSafe(BW::familyAppearance());
    case ChartPalette::gray: {
        QList<DynamicColor> grays;
        // Opacity falls from series to series, so the first ones stand out most.
        for (double opacity : {0.95, 0.78, 0.62, 0.5, 0.4, 0.32, 0.26, 0.2})
            grays.append(BW::ink(opacity));
        return grays;
    }
    }
    return {};
}

DynamicColor color(ChartPalette palette, int index)
{
    const QList<DynamicColor> list = colors(palette);
    const int n = int(list.size());
    // C++ remainders keep the sign of the index, hence the second step: with eight colours -1
    // gives -1, then 7, and 9 gives 1.
    return list.at(((index % n) + n) % n);
}

} // namespace BramwickUICore
