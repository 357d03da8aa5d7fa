#pragma once

#include "BramwickUICore/Text/FontsAsked.h"

#include <QString>

namespace DodiZavudiApp {

// The fonts the last start drew with, made ready while the next start waits for its core: a font's
// first use at a size (its engine, its glyphs) would otherwise cost the first page's paint.
namespace FontWarmUp {

// Where a start keeps its fonts for the next: in the user's caches, as the fonts can be asked again.
QString keptPath();
// The fonts kept at `path`; none when there are none or they do not read as fonts.
QList<BramwickUICore::FontAsked> kept(const QString& path);
// Keeps `fonts` at `path` for the next start; a start that cannot write them starts cold next time.
void keep(const QString& path, const QList<BramwickUICore::FontAsked>& fonts);
// Measures and draws a line in each font, one font a turn of the event loop, so that the core's
// answers wait little for it.
void warm(QList<BramwickUICore::FontAsked> fonts);

} // namespace FontWarmUp

} // namespace DodiZavudiApp
