/*
 * Serves colours and corner radii for one of two looks, chosen by a flag shared across the
 * process. With the flag off, colours are fixed pairs that look the same under any appearance;
 * with it on, they carry separate dark and light variants. The flag is read on each call, so a
 * colour fetched before it changes keeps its old look.
 */
#include "BramwickUICore/Colour/BW.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Colour/BWPalette.h"
#include "BramwickUICore/Colour/ColorConstructors.h"

namespace BramwickUICore::BW {

namespace {
bool familyLook = false;
}

bool familyAppearance() { return familyLook; }
void setFamilyAppearance(bool on) { familyLook = on; }

DynamicColor color(BWName name)
{
    if (familyLook)
        return BWPalette::family().value(name);
    return DynamicColor::fixed(BWPalette::legacy().value(name));
}

DynamicColor ink(double opacity)
{
    const QColor white = colorHex(0xFFFFFF, opacity);
    return familyLook ? BWPalette::dynamic(white, BWPalette::text, opacity) : DynamicColor::fixed(white);
}

DynamicColor level(int level)
{
    switch (level) {
    case 0:
        return green();
    case 1:
        return amber();
    default:
        return red();
    }
}

// Both limits are inclusive, and bad is tested first because a value past it usually passes warn
// too: with 70 and 90, 69 is green, 70 amber and 90 red.
DynamicColor level(double value, double warn, double bad)
{
    if (value >= bad)
        return red();
    if (value >= warn)
        return amber();
    return green();
}

DynamicColor pageColor()
{
    static const DynamicColor legacyPage = DynamicColor::fixed(colorHex(0x191A23));
    static const DynamicColor familyPage =
        BWPalette::dynamic(colorHex(0x191A23), BramwickTokens::FamilyTokens::surface.light >> 8, 1);
    return familyLook ? familyPage : legacyPage;
}

qreal cardRadius() { return familyLook ? 12 : 18; }
qreal tileRadius() { return familyLook ? 12 : 22; }

QColor printPaper() { return Qt::white; }
QColor printInk() { return QColor::fromRgbF(0.1f, 0.1f, 0.1f); }
QColor printSoft() { return QColor::fromRgbF(0.42f, 0.42f, 0.42f); }
QColor printRule() { return QColor::fromRgbF(0.85f, 0.85f, 0.85f); }

} // namespace BramwickUICore::BW
