/*
 * Builds the orbit's display lines and accessible names from the model's states and the host's
 * strings. A member's label includes its state text, and the centre hint asks for the own name
 * only when its template has a place for it.
 */
#include "BramwickUI/Family/FamilyOrbitTexts.h"

namespace BramwickUI::FamilyOrbitTexts {

QString stateText(const FamilyOrbitState& state, const FamilyOrbitStrings& strings)
{
    switch (state.kind) {
    case FamilyOrbitState::Kind::attention:
        // A detail that is set wins over the general word, even if it is an empty string.
        return state.detail.value_or(strings.attention);
    case FamilyOrbitState::Kind::running:
        return state.detail.value_or(strings.running);
    case FamilyOrbitState::Kind::closed:
        return strings.closed;
    }
    // Reached only by a kind outside the three cases above.
    return strings.closed;
}

QString accessibilityLabel(const FamilyOrbitMember& member, const FamilyOrbitStrings& strings)
{
    return member.name + QStringLiteral(", ") + stateText(member.state, strings);
}

QString lumoAccessibilityLabel(bool running, const FamilyOrbitStrings& strings)
{
    return strings.lumoName + QStringLiteral(", ") + (running ? strings.running : strings.closed);
}

std::optional<QString> ownName(const FamilyOrbitModel& model, const std::optional<QString>& given)
{
    if (given)
        return given;
    for (const FamilyOrbitMember& member : model.members)
        if (member.app == model.own)
            return member.name;
    return std::nullopt;
}

std::optional<QString> centerHint(const FamilyOrbitStrings& strings, const FamilyOrbitModel& model,
                                  const std::optional<QString>& given)
{
    if (!strings.centerHint)
        return std::nullopt;
    // A hint without a placeholder is shown even when the own name is unknown; one with a
    // placeholder is then left out rather than shown unfilled.
    if (!FamilyOrbitStrings::hasPlaceholder(*strings.centerHint))
        return strings.centerHint;
    const std::optional<QString> name = ownName(model, given);
    if (!name)
        return std::nullopt;
    return FamilyOrbitStrings::fill(*strings.centerHint, *name);
}

} // namespace BramwickUI::FamilyOrbitTexts
