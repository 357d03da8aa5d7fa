/*
 * Gives tests fixed input as plain values, with no state kept between calls: the same count always
 * yields the same names and states in the same order.
 */
#pragma once

#include "BramwickUI/Family/FamilyOrbitModel.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"

#include <optional>

// German texts and a family of up to eight planets around this app, shared by the orbit's tests.
namespace OrbitFamily {

inline BramwickUI::FamilyOrbitStrings german()
{
    BramwickUI::FamilyOrbitStrings strings;
    strings.lumoName = QStringLiteral("Lumo");
    strings.closed = QStringLiteral("Geschlossen");
    strings.running = QStringLiteral("Läuft");
    strings.attention = QStringLiteral("Braucht dich");
    strings.familyButton = QStringLiteral("Familie zeigen");
    // QString::arg fills only numbered places such as %1, so %@ has to be replaced by other means.
    strings.centerHint = QStringLiteral("Zurück zu %@");
    return strings;
}

inline BramwickUI::FamilyOrbitModel family(int planets, std::optional<bool> lumoRunning = true)
{
    using BramwickTokens::FamilyApp;
    using BramwickUI::FamilyOrbitState;
    // The order matters, as a count takes from the front: family(3) already has one planet each
    // that needs attention, runs and is closed.
    const QList<BramwickUI::FamilyOrbitMember> all{
        {FamilyApp::fennow, "Fennow", FamilyOrbitState::attention("3 neue Einträge")},
        {FamilyApp::backTrail, "Backtrail", FamilyOrbitState::running()},
        {FamilyApp::ledra, "Ledra", FamilyOrbitState::closed()},
        {FamilyApp::horalind, "Horalind", FamilyOrbitState::attention()},
        {FamilyApp::fragmo, "Fragmo", FamilyOrbitState::running("Synchronisiert")},
        {FamilyApp::glimra, "Glimra", FamilyOrbitState::closed()},
        {FamilyApp::ranke, "Ranke", FamilyOrbitState::running()},
        {FamilyApp::steerhold, "Steerhold", FamilyOrbitState::closed()},
    };
    BramwickUI::FamilyOrbitModel model{
        FamilyApp::dodiZavudi, lumoRunning, {{FamilyApp::dodiZavudi, "Lumo Health", FamilyOrbitState::running()}}};
    // mid stops at the end of the list: family(0) holds this app alone, family(3) four members,
    // and family(20) all nine.
    model.members += all.mid(0, planets);
    return model;
}

} // namespace OrbitFamily
