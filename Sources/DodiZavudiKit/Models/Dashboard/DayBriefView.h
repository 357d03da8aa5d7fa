#pragma once

#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"
#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit {

// The core's summary of one day, in sections with facts, tips and the day's details.
struct DayBriefView {
    struct Fact {
        QString label;
        QString value;

        static Fact decode(const JSONValue& value);
        bool operator==(const Fact&) const = default;
    };

    struct Section {
        QString id;
        QString title;
        QList<Fact> facts;
        QList<QString> tips;
        std::optional<QString> empty;
        std::optional<DayNightView> night;
        std::optional<DayActivityView> activity;
        // Absent and null read as an empty list.
        QList<WorkoutSummaryView> workouts;

        static Section decode(const JSONValue& value);
        bool operator==(const Section&) const = default;
    };

    QString day;
    QString title;
    QString summary;
    QString closeLabel;
    QList<Section> sections;
    std::optional<QString> empty;
    QString disclaimer;

    bool hasWorkout() const;
    // Every section's workouts, in section order.
    QList<WorkoutSummaryView> allWorkouts() const;

    static DayBriefView decode(const JSONValue& value);
    bool operator==(const DayBriefView&) const = default;
};

} // namespace DodiZavudiKit
