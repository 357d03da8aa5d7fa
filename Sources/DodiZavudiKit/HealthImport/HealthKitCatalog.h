#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace DodiZavudiKit {

// The health-store types the phone build imports, their units and the rule that assigns samples to days.
namespace HealthKitCatalog {

enum class Kind { additive, dayOfEnd, dayOfStart, sleep };

struct Entry {
    QString identifier;
    std::optional<QString> hkUnit;
    std::optional<QString> exportUnit;
    Kind kind;

    bool isCategory() const { return !hkUnit.has_value(); }
    bool operator==(const Entry&) const = default;
};

struct StatisticType {
    QString identifier;
    QString unit;
};

const QList<Entry>& entries();
const QList<StatisticType>& workoutStatisticTypes();
std::optional<Entry> entry(const QString& identifier);

} // namespace HealthKitCatalog

} // namespace DodiZavudiKit
