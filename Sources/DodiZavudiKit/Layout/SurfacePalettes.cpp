/*
 * Holds the colour texts of the tinted surfaces and looks them up by surface and variable name.
 * The table is built once, on first use, and shared by `color` and `hasPalette`, so both agree on
 * which surfaces have a palette. Colour texts are parsed at each lookup, not when the table is
 * built.
 */
#include "DodiZavudiKit/Layout/SurfacePalettes.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Rows list one variable across all palettes for easy comparison; the loop turns them into
// palette, then name, then text. The palette keys must equal `rawValue` of their surfaces, or
// lookups miss them.
QHash<QString, QHash<QString, QString>> makeTable()
{
    struct Row {
        QString name;
        QString neutral;
        QString graphite;
        QString clear;
    };
    const Row rows[] = {
        {u"--hd-bg"_s, u"#1c1d21"_s, u"#23201d"_s, u"#12161d"_s},
        {u"--hd-card"_s, u"#2e3036"_s, u"#35322d"_s, u"#222936"_s},
        {u"--hd-card-2"_s, u"#34363d"_s, u"#3d3934"_s, u"#2a3342"_s},
        {u"--hd-border"_s, u"rgba(255, 255, 255, 0.09)"_s, u"rgba(255, 228, 200, 0.12)"_s, u"#3c4a60"_s},
        {u"--hd-text"_s, u"#f1f1f4"_s, u"#f4f0ea"_s, u"#f7f8fb"_s},
        {u"--hd-muted"_s, u"#a6a7af"_s, u"#b3a99c"_s, u"#a7b3c6"_s},
        {u"--hd-tone"_s, u"#a6a7af"_s, u"#b3a99c"_s, u"#a7b3c6"_s},
        {u"--hd-line"_s, u"rgba(255, 255, 255, 0.09)"_s, u"rgba(255, 228, 200, 0.12)"_s, u"#3c4a60"_s},
        {u"--hd-panel"_s, u"#34363d"_s, u"#3d3934"_s, u"#2a3342"_s},
        {u"--hd-well"_s, u"#26282d"_s, u"#2e2b27"_s, u"#1b2230"_s},
        {u"--hd-route"_s, u"#24262b"_s, u"#2b2824"_s, u"#181d27"_s},
        {u"--hd-thumb"_s, u"#f1f1f4"_s, u"#f4f0ea"_s, u"#f7f8fb"_s},
    };
    QHash<QString, QHash<QString, QString>> table;
    for (const Row& row : rows) {
        table[u"neutral"_s].insert(row.name, row.neutral);
        table[u"graphite"_s].insert(row.name, row.graphite);
        table[u"clear"_s].insert(row.name, row.clear);
    }
    return table;
}

} // namespace

const QHash<QString, QHash<QString, QString>>& SurfacePalettes::table()
{
    static const QHash<QString, QHash<QString, QString>> table = makeTable();
    return table;
}

// Gives nothing if the surface has no palette or the palette lacks the name, leaving the caller to
// choose another colour.
std::optional<HexColor> SurfacePalettes::color(SurfaceChoice surface, const QString& name)
{
    const auto palette = table().constFind(rawValue(surface));
    if (palette == table().constEnd())
        return std::nullopt;
    const auto text = palette->constFind(name);
    if (text == palette->constEnd())
        return std::nullopt;
    return HexColor::parse(*text);
}

bool hasPalette(SurfaceChoice surface) { return SurfacePalettes::table().contains(rawValue(surface)); }

SurfaceChoice surfaceChoiceOrDark(const QString& text)
{
    return fromRaw<SurfaceChoice>(text).value_or(SurfaceChoice::dark);
}

} // namespace DodiZavudiKit
