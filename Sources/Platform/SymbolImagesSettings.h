#pragma once

#include <QString>

#include <map>

namespace Platform {

// The drawings of the settings pages' sidebar symbols, in the same form as the other symbols: a
// 20-unit square, {stroke} for the stroke attributes and {c} for the colour.
const std::map<QString, QString>& settingsSymbolDrawings();

} // namespace Platform
