#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// A place in the training area: home, a sport page or one workout.
struct TrainingLevel {
    enum class Kind { home, sport, workout };

    Kind kind = Kind::home;
    QString id; // the sport id, or the workout's start
    std::optional<QString> sport;

    static TrainingLevel home() { return {}; }
    bool operator==(const TrainingLevel&) const = default;
};

} // namespace DodiZavudiKit
