#pragma once

#include "DodiZavudiKit/Foundation/HexColor.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"

#include <optional>

namespace DodiZavudiUI {

// The dark window surfaces' CSS colour tables, read by the dashboard palette. Stands in for the
// training models' surface palettes until they land; the keys and values are theirs.
struct SurfaceTables {
    // The parsed entry for the key; none for a surface without a table (light, dark) or a missing key.
    static std::optional<DodiZavudiKit::HexColor> color(DodiZavudiKit::SurfaceChoice surface, const QString& key);
};

} // namespace DodiZavudiUI
