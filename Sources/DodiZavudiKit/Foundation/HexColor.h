#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// A colour the core sends as text: "#rgb", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)" or "rgba(r, g, b, a)".
struct HexColor {
    QColor color;

    static std::optional<HexColor> parse(const QString& text);
    bool operator==(const HexColor&) const = default;
};

} // namespace DodiZavudiKit
