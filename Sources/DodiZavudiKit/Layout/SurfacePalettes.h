#pragma once

#include "DodiZavudiKit/Foundation/HexColor.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"

#include <QHash>

namespace DodiZavudiKit {

// The colours the tinted surfaces put in place of the plain dark palette's, by colour variable.
struct SurfacePalettes {
    static const QHash<QString, QHash<QString, QString>>& table();
    static std::optional<HexColor> color(SurfaceChoice surface, const QString& name);
};

// Whether the surface has a table of its own.
bool hasPalette(SurfaceChoice surface);

// A stored surface text; one that names no surface gives dark.
SurfaceChoice surfaceChoiceOrDark(const QString& text);

} // namespace DodiZavudiKit
