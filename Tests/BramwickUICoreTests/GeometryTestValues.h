#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <limits>

// What the geometry tests feed their shapes: the non-finite inputs every geometry must survive, and a colour.
namespace {

constexpr qreal inf = std::numeric_limits<qreal>::infinity();
constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();
const BramwickUICore::DynamicColor teal = BramwickUICore::DynamicColor::fixed(QColor("#0f766e"));

} // namespace
