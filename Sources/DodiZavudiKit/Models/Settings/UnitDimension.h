#pragma once

#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

namespace DodiZavudiKit {

// The five unit pickers of the settings.
enum class UnitDimension { distance, weight, temperature, height, volume };

template <> struct RawTexts<UnitDimension> {
    static constexpr std::array<std::pair<UnitDimension, std::u16string_view>, 5> table{{
        {UnitDimension::distance, u"distance"},
        {UnitDimension::weight, u"weight"},
        {UnitDimension::temperature, u"temperature"},
        {UnitDimension::height, u"height"},
        {UnitDimension::volume, u"volume"},
    }};
};

struct UnitDimensions {
    // The raw texts of the dimension's units, in case order.
    static QStringList options(UnitDimension dimension);
    // Fixed labels, not texts of the table; any text without one is its own label.
    static QString optionLabel(const QString& option);
    // The effective unit's raw text.
    static QString value(const HealthUnits& units, UnitDimension dimension);
    // The choices with the dimension set to the unit of that raw text, or cleared when none has it.
    static UnitChoices withOption(UnitChoices choices, UnitDimension dimension, const QString& option);
    static bool hasAnyChoice(const UnitChoices& choices);
};

} // namespace DodiZavudiKit
