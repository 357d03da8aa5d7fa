#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace BramwickUICore {

// The kit's named colours in their fixed order. `void` is spelt void_ in C++; its raw value stays "void".
// Kept as written: the formatter reflows this list differently on each pass.
// clang-format off
#define BRAMWICK_BW_NAMES(X) \
    X(page) X(void_) X(graphite) X(panel) X(line) X(grid) X(hoverFill) X(bone) X(mist) X(dim) X(axis) X(teal) \
    X(tealHover) X(blue) X(amber) X(green) X(orange) X(red) X(violet) X(pink) X(lime) X(yellow) X(tipFill) \
    X(tipLine) X(tipGlassFill) X(legendRingFill) X(sidebarFill) X(fieldFill)
// clang-format on

enum class BWName {
#define BRAMWICK_BW_CASE(name) name,
    BRAMWICK_BW_NAMES(BRAMWICK_BW_CASE)
#undef BRAMWICK_BW_CASE
};

QString rawValue(BWName name);
std::optional<BWName> bwNameFromRaw(const QString& raw);
const QList<BWName>& allBWNames();

} // namespace BramwickUICore
