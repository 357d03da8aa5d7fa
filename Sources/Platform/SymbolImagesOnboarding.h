#pragma once

#include <QString>

#include <map>

namespace Platform {

// The onboarding's symbols, in the same form as the others: a 20-unit square, {stroke} for the stroke
// attributes and {c} for the colour.
const std::map<QString, QString>& onboardingSymbolDrawings();

} // namespace Platform
