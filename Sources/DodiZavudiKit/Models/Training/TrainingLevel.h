#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// A place in the training area: home, a sport page or one workout. A workout may carry the sport page
// its path leads through.
struct TrainingLevel {
    enum class Kind { home, sport, workout };

    Kind kind = Kind::home;
    QString id; // the sport id, or the workout's start; empty for home
    std::optional<QString> sport;

    static TrainingLevel home() { return {}; }
    static TrainingLevel sportPage(QString sportID) { return {Kind::sport, std::move(sportID), std::nullopt}; }
    static TrainingLevel workout(QString start, std::optional<QString> through = std::nullopt)
    {
        return {Kind::workout, std::move(start), std::move(through)};
    }

    // One step up; none for home.
    std::optional<TrainingLevel> parent() const;
    // Whether both show the same page: workouts match by start alone.
    bool isSamePage(const TrainingLevel& other) const;

    bool operator==(const TrainingLevel&) const = default;
};

} // namespace DodiZavudiKit
