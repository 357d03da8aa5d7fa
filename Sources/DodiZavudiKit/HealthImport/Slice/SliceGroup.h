#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"

#include <QStringList>

#include <optional>
#include <set>

namespace DodiZavudiKit {

// The data groups a health slice can hold, in their fixed order.
enum class SliceGroup { heart, sleep, activity, workouts, body, vitals, glucose, nutrition };

template <> struct RawTexts<SliceGroup> {
    static constexpr std::array<std::pair<SliceGroup, std::u16string_view>, 8> table{{
        {SliceGroup::heart, u"heart"},
        {SliceGroup::sleep, u"sleep"},
        {SliceGroup::activity, u"activity"},
        {SliceGroup::workouts, u"workouts"},
        {SliceGroup::body, u"body"},
        {SliceGroup::vitals, u"vitals"},
        {SliceGroup::glucose, u"glucose"},
        {SliceGroup::nutrition, u"nutrition"},
    }};
};

using SliceGroups = std::set<SliceGroup>;

namespace SliceGroupTypes {

QStringList catalogIdentifiers(SliceGroup group);
QStringList statisticIdentifiers(SliceGroup group);
QList<HealthKitCatalog::Entry> catalogEntries(SliceGroup group);
// Only sample types count: a workout statistic type has no group.
std::optional<SliceGroup> group(const QString& identifier);
// Every identifier the groups need to read, without duplicates, sorted.
QStringList readIdentifiers(const SliceGroups& groups);

} // namespace SliceGroupTypes

} // namespace DodiZavudiKit
