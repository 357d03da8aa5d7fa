#pragma once

#include "BramwickUI/Family/FamilyOrbit.h"
#include "BramwickUI/Family/FamilyPicker.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

class FamilyNote;
class FamilyTextLine;
class FamilyToggleStyle;

struct FamilyAppearanceStrings {
    QString sectionTitle;
    QString livingLight;
    std::optional<QString> livingLightSystemOff;
    QString dayBandTitle;
    QString dayBandSlim;
    QString dayBandOff;

    static FamilyAppearanceStrings german();
    bool operator==(const FamilyAppearanceStrings&) const = default;
};

// A pop-up bound to one string key of the family suite: it shows the stored value (or the default),
// writes the user's choice at once and follows writes made elsewhere.
class FamilySuitePicker : public FamilyPicker {
    Q_OBJECT

public:
    struct Option {
        QString raw;
        QString text;
    };

    FamilySuitePicker(const QString& title, const QString& key, QList<Option> options,
                      std::function<QString(const std::optional<QString>&)> selected, QWidget* parent = nullptr);

private:
    void refresh();

    QString m_key;
    QList<Option> m_options;
    std::function<QString(const std::optional<QString>&)> m_selected;
};

// The orbit's arrangement, on "orbitArrangement": circle (the default) or attention inside.
FamilySuitePicker* familyOrbitArrangementPicker(const FamilyOrbitStrings& strings);

// The appearance all apps of the family share: the living light, the day band and the orbit's
// arrangement, each written straight into the family suite and following writes made elsewhere.
class FamilyAppearanceSection : public QWidget {
    Q_OBJECT

public:
    FamilyAppearanceSection(const FamilyAppearanceStrings& strings, const FamilyOrbitStrings& orbitStrings,
                            QWidget* parent = nullptr);

    // Shown while reduce transparency or increased contrast keeps the light off, when there is a text.
    static bool showsSystemNote(const FamilyAppearanceStrings& strings, bool reduceTransparency,
                                bool increasedContrast);

private:
    void refresh();

    FamilyAppearanceStrings m_strings;
    FamilyToggleStyle* m_light;
    FamilyNote* m_note;
};

} // namespace BramwickUI
