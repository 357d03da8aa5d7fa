#pragma once

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Colour/BWName.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QHash>
#include <QList>

namespace BramwickUICore {

// The kit's colour tables, each built once.
namespace BWPalette {

struct LightEntry {
    quint32 rgb = 0; // 0xRRGGBB
    double alpha = 1;
};

const QHash<BWName, QColor>& legacy();
const QHash<BWName, LightEntry>& light();
// Dark variant the legacy colour, light variant the light entry.
const QHash<BWName, DynamicColor>& family();

// The text token's light word without its alpha byte.
inline constexpr quint32 text = BramwickTokens::FamilyTokens::text.light >> 8;

// The appearance-following colour of a dark colour and a light 0xRRGGBB at an alpha.
DynamicColor dynamic(const QColor& dark, quint32 light, double alpha);

// The eight base colours of the colour-blind-safe series; in the family look two of them darken under
// a light appearance.
const QList<QColor>& colourBlindSafeBase();
QList<DynamicColor> colourBlindSafe(bool familyLook);

} // namespace BWPalette
} // namespace BramwickUICore
