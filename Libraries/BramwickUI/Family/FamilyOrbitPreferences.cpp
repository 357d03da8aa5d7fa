/*
 * Reads and writes the orbit's arrangement as one stored string; the overloads without a store use
 * the family suite, and the reads all end in the same parser.
 */
#include "BramwickUI/Family/FamilyOrbitPreferences.h"

#include "BramwickUI/Family/FamilyPreferences.h"
#include "Platform/Defaults.h"

namespace BramwickUI::FamilyOrbitPreferences {

using BramwickUICore::FamilyOrbitArrangement;

QString suiteName() { return FamilyPreferences::suiteName(); }

QString key() { return FamilyPreferences::orbitArrangementKey; }

FamilyOrbitArrangement arrangement(const std::optional<QString>& raw)
{
    // An empty optional compares unequal to a string, so a missing value takes the circle branch
    // too. The comparison is case-sensitive.
    return raw == QLatin1String("attentionInside") ? FamilyOrbitArrangement::attentionInside
                                                   : FamilyOrbitArrangement::circle;
}

FamilyOrbitArrangement arrangement(const Platform::Defaults& defaults) { return arrangement(defaults.string(key())); }

FamilyOrbitArrangement arrangement() { return arrangement(FamilyPreferences::suite()); }

void setArrangement(FamilyOrbitArrangement chosen, Platform::Defaults& defaults)
{
    defaults.setString(key(), rawValue(chosen));
}

void setArrangement(FamilyOrbitArrangement chosen) { setArrangement(chosen, FamilyPreferences::suite()); }

} // namespace BramwickUI::FamilyOrbitPreferences
