#pragma once

#include "BramwickTokens/FamilyApp.h"

#include <QList>
#include <QString>

#include <optional>

namespace BramwickUI {

// How a family app is doing; the detail is the app's own short status line, if it gave one.
struct FamilyOrbitState {
    enum class Kind { attention, running, closed };
    Kind kind = Kind::closed;
    std::optional<QString> detail;

    static FamilyOrbitState attention(std::optional<QString> detail = std::nullopt)
    {
        return {Kind::attention, detail};
    }
    static FamilyOrbitState running(std::optional<QString> detail = std::nullopt) { return {Kind::running, detail}; }
    static FamilyOrbitState closed() { return {Kind::closed, std::nullopt}; }

    bool operator==(const FamilyOrbitState&) const = default;
};

struct FamilyOrbitMember {
    BramwickTokens::FamilyApp app = BramwickTokens::FamilyApp::lumoChat;
    QString name;
    FamilyOrbitState state;

    bool operator==(const FamilyOrbitMember&) const = default;
};

// What the orbit draws: the planets in the members' order, never the own app, which sits at the centre
// when the assistant's state is unknown.
struct FamilyOrbitModel {
    BramwickTokens::FamilyApp own = BramwickTokens::FamilyApp::dodiZavudi;
    std::optional<bool> lumoRunning;
    QList<FamilyOrbitMember> members;

    QList<FamilyOrbitMember> planets() const;

    bool operator==(const FamilyOrbitModel&) const = default;
};

} // namespace BramwickUI
