/*
 * Holds the colour tables behind both looks and pairs them up. The legacy table supplies the fixed
 * colours and also the dark half of the family table, while the light table supplies the other
 * half as a colour word and an alpha. The tables are function-local statics, built on first use,
 * so one can be built from another without depending on initialisation order across source files.
 */
#include "BramwickUICore/Colour/BWPalette.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Colour/ColorConstructors.h"

namespace BramwickUICore::BWPalette {

namespace {
using namespace BramwickTokens;

QColor white(double opacity) { return colorHex(0xFFFFFF, opacity); }
QColor black(double opacity) { return colorHex(0x000000, opacity); }
// The light word keeps alpha in its low byte, so the shift turns 0x11223344 into 0x112233, the
// form colorHex takes.
constexpr quint32 lightWord(const TokenColor& token) { return token.light >> 8; }
} // namespace

// Changing an entry here alters the legacy look and the dark variant of the family look together.
const QHash<BWName, QColor>& legacy()
{
    static const QHash<BWName, QColor> table = {
        {BWName::page, colorHex(0x191A23)},
        {BWName::void_, colorHex(0x121214)},
        {BWName::graphite, colorHex(0x161618, 0.92)},
        {BWName::panel, colorHex(0x1A1A1C)},
        {BWName::line, white(0.12)},
        {BWName::grid, white(0.07)},
        {BWName::hoverFill, white(0.05)},
        {BWName::bone, colorHex(0xF4F4F5)},
        {BWName::mist, colorHex(0xD2D2DC, 0.72)},
        {BWName::dim, colorHex(0x8B8D91)},
        {BWName::axis, colorHex(0x7C7E82)},
        {BWName::teal, colorHex(0x3ECFB2)},
        {BWName::tealHover, colorHex(0x5FE0C4)},
        {BWName::blue, colorHex(0x6EA8FF)},
        {BWName::amber, colorHex(0xFFB454)},
        {BWName::green, colorHex(0x34D399)},
        {BWName::orange, colorHex(0xFB923C)},
        {BWName::red, colorHex(0xFF8A8A)},
        {BWName::violet, colorHex(0xC084FC)},
        {BWName::pink, colorHex(0xF472B6)},
        {BWName::lime, colorHex(0xA3E635)},
        {BWName::yellow, colorHex(0xFACC15)},
        {BWName::tipFill, colorHex(0x121214, 0.94)},
        {BWName::tipLine, white(0.08)},
        {BWName::tipGlassFill, colorHex(0x121214, 0.92)},
        {BWName::legendRingFill, colorHex(0x2A2A2E)},
        {BWName::sidebarFill, black(0.16)},
        {BWName::fieldFill, black(0.22)},
    };
    return table;
}

// Needs an entry for every name: family() reads it with value(), which returns a default
// LightEntry, opaque black, for a missing key. Entries built from tokens follow the token values,
// while the literal ones have to be changed by hand.
const QHash<BWName, LightEntry>& light()
{
    namespace FT = FamilyTokens;
    static const QHash<BWName, LightEntry> table = {
        {BWName::page, {lightWord(FT::surface), 1}},
        {BWName::void_, {lightWord(FT::surface), 1}},
        {BWName::graphite, {lightWord(FT::card), 1}},
        {BWName::panel, {lightWord(FT::card), 1}},
        {BWName::line, {0x000000, 0.08}},
        {BWName::grid, {text, 0.06}},
        {BWName::hoverFill, {text, 0.04}},
        {BWName::bone, {text, 1}},
        {BWName::mist, {lightWord(FT::textSecondary), 1}},
        {BWName::dim, {lightWord(FT::textSecondary), 0.85}},
        {BWName::axis, {lightWord(FT::textSecondary), 0.85}},
        {BWName::teal, {lightWord(FT::accent), 1}},
        {BWName::tealHover, {0x115E59, 1}},
        {BWName::blue, {0x1D4ED8, 1}},
        {BWName::amber, {0xB45309, 1}},
        {BWName::green, {0x047857, 1}},
        {BWName::orange, {0xC2410C, 1}},
        {BWName::red, {lightWord(FT::danger), 1}},
        {BWName::violet, {0x7E22CE, 1}},
        {BWName::pink, {0xBE185D, 1}},
        {BWName::lime, {0x4D7C0F, 1}},
        {BWName::yellow, {0xA16207, 1}},
        {BWName::tipFill, {lightWord(FT::card), 0.96}},
        {BWName::tipLine, {0x000000, 0.08}},
        {BWName::tipGlassFill, {lightWord(FT::card), 0.92}},
        {BWName::legendRingFill, {lightWord(FT::card2), 1}},
        {BWName::sidebarFill, {lightWord(FT::sidebar), 1}},
        {BWName::fieldFill, {lightWord(FT::card2), 1}},
    };
    return table;
}

const QHash<BWName, DynamicColor>& family()
{
    // The lambda runs once, at the first call, and fills the table before it becomes visible as
    // const. Walking allBWNames() gives each name in the list an entry.
    static const QHash<BWName, DynamicColor> table = [] {
        QHash<BWName, DynamicColor> built;
        for (BWName name : allBWNames()) {
            const LightEntry entry = light().value(name);
            built.insert(name, dynamic(legacy().value(name), entry.rgb, entry.alpha));
        }
        return built;
    }();
    return table;
}

DynamicColor dynamic(const QColor& dark, quint32 lightRgb, double alpha)
{
    return DynamicColor::following(dark, colorHex(lightRgb, alpha));
}

// The order matters: colourBlindSafe() picks out the entries at positions 3 and 7 by index, so
// inserting or moving a colour means changing those indices too.
const QList<QColor>& colourBlindSafeBase()
{
    static const QList<QColor> colours = {colorHex(0xE69F00), colorHex(0x56B4E9), colorHex(0x009E73),
                                          colorHex(0xF0E442), colorHex(0x0072B2), colorHex(0xD55E00),
                                          colorHex(0xCC79A7), colorHex(0xBBBBBB)};
    return colours;
}

// In the family look index 3 (0xF0E442) becomes 0xA16207 under a light appearance, and index 7
// (0xBBBBBB) becomes 0x8A8A8A; under a dark one both keep their base colour. The other six are
// fixed in either look, so series keep their positions when the look changes.
QList<DynamicColor> colourBlindSafe(bool familyLook)
{
    QList<DynamicColor> colours;
    for (qsizetype i = 0; i < colourBlindSafeBase().size(); ++i) {
        const QColor base = colourBlindSafeBase().at(i);
        if (familyLook && i == 3)
            colours.append(dynamic(base, 0xA16207, 1));
        else if (familyLook && i == 7)
            colours.append(dynamic(base, 0x8A8A8A, 1));
        else
            colours.append(DynamicColor::fixed(base));
    }
    return colours;
}

} // namespace BramwickUICore::BWPalette
