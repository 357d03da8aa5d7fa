#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace DodiZavudiUI {

// A colour the core sends as CSS text, as an sRGB colour with its own opacity; none when it does not parse.
std::optional<QColor> coreColor(const QString& text);
QColor coreColor(const QString& text, const QColor& fallback);

} // namespace DodiZavudiUI
