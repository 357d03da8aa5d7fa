#pragma once

#include <QString>

#include <optional>

namespace BramwickUI {

// The orbit's texts, as the host app passes them; the kit has none of its own.
struct FamilyOrbitStrings {
    QString lumoName;
    QString closed;
    QString running;
    QString attention;
    QString familyButton;
    QString arrangementTitle;
    QString arrangementCircle;
    QString arrangementAttentionInside;
    std::optional<QString> centerHint;

    // The hint under the centre with the own app's name put in for "%1$@" or "%@", as plain text.
    std::optional<QString> filledCenterHint(const QString& ownName) const;

    bool operator==(const FamilyOrbitStrings&) const = default;
};

} // namespace BramwickUI
