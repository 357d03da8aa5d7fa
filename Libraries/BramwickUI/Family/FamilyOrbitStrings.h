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

    // The template with the name put in for every "%1$@" and "%@", in one pass: the name is never read
    // as a template itself.
    static QString fill(const QString& hintTemplate, const QString& name);
    static bool hasPlaceholder(const QString& hintTemplate);

    bool operator==(const FamilyOrbitStrings&) const = default;
};

} // namespace BramwickUI
