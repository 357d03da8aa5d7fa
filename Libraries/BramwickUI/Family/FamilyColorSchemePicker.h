#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/Family/FamilyPicker.h"

#include <QList>

#include <optional>

namespace BramwickUI {

enum class FamilyColorScheme { system, light, dark };

QString rawValue(FamilyColorScheme scheme);
// Exactly "system", "light" or "dark".
std::optional<FamilyColorScheme> familyColorSchemeFromRaw(const QString& raw);
const QList<FamilyColorScheme>& allFamilyColorSchemes();
// The scheme a window is forced into; none follows the system.
std::optional<BramwickTokens::ColorScheme> appearance(FamilyColorScheme scheme);

struct FamilyColorSchemeStrings {
    QString title;
    QString system;
    QString light;
    QString dark;

    static FamilyColorSchemeStrings german();
    static FamilyColorSchemeStrings english();
    bool operator==(const FamilyColorSchemeStrings&) const = default;
};

// A pop-up of system, light and dark, in that order, with the texts as given.
class FamilyColorSchemePicker : public FamilyPicker {
    Q_OBJECT

public:
    FamilyColorSchemePicker(FamilyColorScheme selection, const FamilyColorSchemeStrings& strings, bool disabled,
                            QWidget* parent = nullptr);

    FamilyColorScheme selection() const;
    void setSelection(FamilyColorScheme scheme);

Q_SIGNALS:
    // The user chose a scheme.
    void chosen(FamilyColorScheme scheme);
};

} // namespace BramwickUI
