/*
 * Offers the choice between following the system and forcing light or dark, and converts that
 * choice to and from its stored string and the token colour scheme. The list from
 * allFamilyColorSchemes() ties it together: its order gives the items their order, and combo box
 * indices are translated through it in both directions.
 */
#include "BramwickUI/Family/FamilyColorSchemePicker.h"

namespace BramwickUI {

QString rawValue(FamilyColorScheme scheme)
{
    switch (scheme) {
    case FamilyColorScheme::light:
        return QStringLiteral("light");
    case FamilyColorScheme::dark:
        return QStringLiteral("dark");
    case FamilyColorScheme::system:
        // Leaves the switch for the return below it, which also gives a result for a value outside
        // the enumerators.
        break;
    }
    return QStringLiteral("system");
}

std::optional<FamilyColorScheme> familyColorSchemeFromRaw(const QString& raw)
{
    // Searching through rawValue() keeps the spellings in one place. The match is exact and case
    // sensitive, so "Dark" or an empty string gives nullopt.
    for (FamilyColorScheme scheme : allFamilyColorSchemes()) {
        if (rawValue(scheme) == raw)
            return scheme;
    }
    return std::nullopt;
}

const QList<FamilyColorScheme>& allFamilyColorSchemes()
{
    // Position is meaning here: system is index 0, light 1 and dark 2 in the picker. A new scheme
    // must be added to this list to be offered or parsed.
    static const QList<FamilyColorScheme> all = {FamilyColorScheme::system, FamilyColorScheme::light,
                                                 FamilyColorScheme::dark};
    return all;
}

std::optional<BramwickTokens::ColorScheme> appearance(FamilyColorScheme scheme)
{
    switch (scheme) {
    case FamilyColorScheme::light:
        return BramwickTokens::ColorScheme::light;
    case FamilyColorScheme::dark:
        return BramwickTokens::ColorScheme::dark;
    case FamilyColorScheme::system:
        break;
    }
    return std::nullopt;
}

FamilyColorSchemeStrings FamilyColorSchemeStrings::german()
{
    static const FamilyColorSchemeStrings strings{QStringLiteral("Erscheinungsbild"), QStringLiteral("Wie der Mac"), QStringLiteral("Hell"), QStringLiteral("Dunkel")};
    return strings;
}

FamilyColorSchemeStrings FamilyColorSchemeStrings::english()
{
    static const FamilyColorSchemeStrings strings{
        QStringLiteral("Appearance"), QStringLiteral("Same as Mac"), QStringLiteral("Light"), QStringLiteral("Dark")};
    return strings;
}

FamilyColorSchemePicker::FamilyColorSchemePicker(FamilyColorScheme selection, const FamilyColorSchemeStrings& strings,
                                                 bool disabled, QWidget* parent)
    : FamilyPicker(parent)
{
    // A combo box has no visible title of its own, so the title is passed on as its accessible
    // name.
    setAccessibleName(strings.title);
    // The picker takes focus by the Tab key but not by a mouse click.
    setFocusPolicy(Qt::TabFocus);
    for (FamilyColorScheme scheme : allFamilyColorSchemes()) {
        const QString& text = scheme == FamilyColorScheme::system  ? strings.system
                              : scheme == FamilyColorScheme::light ? strings.light
                                                                   : strings.dark;
        addItem(text, rawValue(scheme));
    }
    // Setting the initial value does not emit chosen(), since that hangs on activated, which
    // QComboBox sends for user actions only. The same holds for later setSelection() calls.
    setSelection(selection);
    if (disabled)
        setEnabled(false);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT chosen(allFamilyColorSchemes().at(index));
    });
}

FamilyColorScheme FamilyColorSchemePicker::selection() const
{
    // With no current item the index is -1, and value() then falls back to system instead of
    // reading outside the list.
    return allFamilyColorSchemes().value(currentIndex(), FamilyColorScheme::system);
}

void FamilyColorSchemePicker::setSelection(FamilyColorScheme scheme)
{
    setCurrentIndex(int(allFamilyColorSchemes().indexOf(scheme)));
}

} // namespace BramwickUI
