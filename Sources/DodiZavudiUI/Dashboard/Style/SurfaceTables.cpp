/*
 * Looks up a surface's colour by its CSS key and parses the text on each call. Three surfaces have
 * a table, built once and kept as strings; the others yield no colour, which the caller has to
 * handle.
 */
#include "DodiZavudiUI/Dashboard/Style/SurfaceTables.h"

#include <QHash>

namespace DodiZavudiUI {

using DodiZavudiKit::SurfaceChoice;

namespace {

using Table = QHash<QString, QString>;

// Values are matched to keys by position alone, so each list needs all twelve in this order: the
// fourth value is always --hd-border. A longer list would read past the keys.
Table table(std::initializer_list<const char*> values)
{
    static const char* const keys[] = {"--hd-bg",   "--hd-card", "--hd-card-2", "--hd-border", "--hd-text",  "--hd-muted",
                                       "--hd-tone", "--hd-line", "--hd-panel",  "--hd-well",   "--hd-route", "--hd-thumb"};
    Table result;
    int i = 0;
    for (const char* value : values)
        result.insert(QString::fromLatin1(keys[i++]), QString::fromLatin1(value));
    return result;
}

const Table* tableFor(SurfaceChoice surface)
{
    // Static tables are built on the first call and live until the program ends, so the returned
    // pointers stay valid.
    static const Table neutral = table({"#1c1d21", "#2e3036", "#34363d", "rgba(255, 255, 255, 0.09)", "#f1f1f4",
                                        "#a6a7af", "#a6a7af", "rgba(255, 255, 255, 0.09)", "#34363d", "#26282d",
                                        "#24262b", "#f1f1f4"});
    static const Table graphite = table({"#23201d", "#35322d", "#3d3934", "rgba(255, 228, 200, 0.12)", "#f4f0ea",
                                         "#b3a99c", "#b3a99c", "rgba(255, 228, 200, 0.12)", "#3d3934", "#2e2b27",
                                         "#2b2824", "#f4f0ea"});
    static const Table clear = table({"#12161d", "#222936", "#2a3342", "#3c4a60", "#f7f8fb", "#a7b3c6", "#a7b3c6",
                                      "#3c4a60", "#2a3342", "#1b2230", "#181d27", "#f7f8fb"});
    switch (surface) {
    case SurfaceChoice::neutral: return &neutral;
    case SurfaceChoice::graphite: return &graphite;
    case SurfaceChoice::clear: return &clear;
    case SurfaceChoice::light:
    case SurfaceChoice::dark: return nullptr;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

} // namespace

std::optional<DodiZavudiKit::HexColor> SurfaceTables::color(SurfaceChoice surface, const QString& key)
{
    const Table* found = tableFor(surface);
    if (!found || !found->contains(key))
        return std::nullopt;
    return DodiZavudiKit::HexColor::parse(found->value(key));
}

} // namespace DodiZavudiUI
