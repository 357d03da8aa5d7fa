/*
 * Backs the unit pickers: lists the options of a dimension, labels them, reads the effective unit
 * and puts a picked option back into the choices. Raw texts link the steps, since what options
 * returns can go to optionLabel for display and to withOption for storing. HealthUnits has a unit
 * for each dimension, while UnitChoices may leave some unset.
 */
#include "DodiZavudiKit/Models/Settings/UnitDimension.h"

namespace DodiZavudiKit {

namespace {

// Follows allCases, so a unit added to an enum appears in its picker without a change here.
template <RawTextEnum E> QStringList rawTexts()
{
    QStringList texts;
    for (const E item : allCases<E>())
        texts.append(rawValue(item));
    return texts;
}

} // namespace

QStringList UnitDimensions::options(UnitDimension dimension)
{
    switch (dimension) {
    case UnitDimension::distance:
        return rawTexts<DistanceUnit>();
    case UnitDimension::weight:
        return rawTexts<WeightUnit>();
    case UnitDimension::temperature:
        return rawTexts<TemperatureUnit>();
    case UnitDimension::height:
        return rawTexts<HeightUnit>();
    case UnitDimension::volume:
        return rawTexts<VolumeUnit>();
    }
    return {};
}

QString UnitDimensions::optionLabel(const QString& option)
{
    // Built on the first call and kept for later ones.
    static const QHash<QString, QString> labels{
        {QStringLiteral("km"), QStringLiteral("km \u00B7 min/km")},
         {QStringLiteral("mi"), QStringLiteral("mi \u00B7 min/mi")},
          {QStringLiteral("st"), QStringLiteral("st + lb")},
           {QStringLiteral("c"), QStringLiteral("\u00B0C")},
            {QStringLiteral("f"), QStringLiteral("\u00B0F")},
             {QStringLiteral("ftin"), QStringLiteral("ft + in")},
              {QStringLiteral("floz"), QStringLiteral("fl oz (US)")},
             };
    // The second argument is the fallback, so a text such as "kg", which has no entry, comes back
    // unchanged.
    return labels.value(option, option);
}

QString UnitDimensions::value(const HealthUnits& units, UnitDimension dimension)
{
    switch (dimension) {
    case UnitDimension::distance:
        return rawValue(units.distance);
    case UnitDimension::weight:
        return rawValue(units.weight);
    case UnitDimension::temperature:
        return rawValue(units.temperature);
    case UnitDimension::height:
        return rawValue(units.height);
    case UnitDimension::volume:
        return rawValue(units.volume);
    }
    return {};
}

UnitChoices UnitDimensions::withOption(UnitChoices choices, UnitDimension dimension, const QString& option)
{
    // The choices are a copy, so the caller has to take the returned value. A text that the unit
    // enum lacks gives none, which clears this dimension and leaves the other four alone.
    switch (dimension) {
    case UnitDimension::distance:
        choices.distance = fromRaw<DistanceUnit>(option);
        break;
    case UnitDimension::weight:
        choices.weight = fromRaw<WeightUnit>(option);
        break;
    case UnitDimension::temperature:
        choices.temperature = fromRaw<TemperatureUnit>(option);
        break;
    case UnitDimension::height:
        choices.height = fromRaw<HeightUnit>(option);
        break;
    case UnitDimension::volume:
        choices.volume = fromRaw<VolumeUnit>(option);
        break;
    }
    return choices;
}

bool UnitDimensions::hasAnyChoice(const UnitChoices& choices)
{
    // Asks whether a unit is set, not which one, so a choice equal to the default still counts.
    return choices.distance || choices.weight || choices.temperature || choices.height || choices.volume;
}

} // namespace DodiZavudiKit
