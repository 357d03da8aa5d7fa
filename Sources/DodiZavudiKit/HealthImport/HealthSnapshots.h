/*
 * Holds samples, workouts and the profile as plain value types that can be copied, compared and
 * sorted without going back to the store. Sources fill them, SliceContent filters, counts and
 * orders them, and the record mapper turns them into export records. Optional fields tell a
 * missing reading from a real zero.
 */
#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// Plain copies of what the health store gives; instants become local texts only in the record mapper.

struct HealthSampleSnapshot {
    QString type;
    QString source;
    QDateTime start;
    QDateTime end;
    // The demo source sets value and unit for a quantity and no category; its sleep segments carry
    // the stage in category and have neither value nor unit.
    std::optional<double> value;
    std::optional<QString> unit;
    std::optional<QString> category;

    // QDateTime compares instants, so the same moment given in two time zones counts as equal.
    bool operator==(const HealthSampleSnapshot&) const = default;
};

struct HealthWorkoutSnapshot {
    // Each figure can be missing on its own: the demo heart rate has an average of 146 and a
    // maximum of 168 but no sum. One unit applies to all three.
    struct Statistic {
        QString type;
        std::optional<double> average;
        std::optional<double> maximum;
        std::optional<double> sum;
        QString unit;
        bool operator==(const Statistic&) const = default;
    };
    struct Metadata {
        std::optional<bool> indoor;
        std::optional<double> elevationAscendedCm;
        std::optional<double> lapLengthM;
        std::optional<qint64> swimmingLocation;
        bool operator==(const Metadata&) const = default;
    };
    struct RoutePoint {
        double lat = 0;
        double lon = 0;
        std::optional<double> ele;
        QDateTime at;
        bool operator==(const RoutePoint&) const = default;
    };
    struct HeartRateSample {
        QDateTime at;
        double bpm = 0;
        QString source;
        bool operator==(const HeartRateSample&) const = default;
    };
    struct Event {
        enum class Kind { lap, segment };
        Kind kind = Kind::lap;
        QDateTime start;
        double durationS = 0;
        std::optional<qint64> strokeStyle;
        bool operator==(const Event&) const = default;
    };
    struct StrokeCount {
        QDateTime start;
        QDateTime end;
        double count = 0;
        bool operator==(const StrokeCount&) const = default;
    };

    quint64 activityType = 0;
    QString source;
    QDateTime start;
    QDateTime end;
    // Stored beside start and end, not derived from them, so code that fills or changes a snapshot
    // must keep the three in step.
    double durationS = 0;
    std::optional<double> distanceM;
    std::optional<double> energyKcal;
    QList<Statistic> stats;
    Metadata metadata;
    QList<HeartRateSample> heartRate;
    QList<RoutePoint> route;
    QList<Event> events;
    QList<StrokeCount> strokeCounts;
    std::optional<QString> device;
    std::optional<QString> productType;

    // Compares numbers exactly and lists in order, so the same route points in another order make
    // a different workout.
    bool operator==(const HealthWorkoutSnapshot&) const = default;

    // "<<HKDevice>, manufacturer:…, model:…, hardware:…>" of the parts that are not empty.
    static std::optional<QString> deviceText(const std::optional<QString>& manufacturer,
                                             const std::optional<QString>& model,
                                             const std::optional<QString>& hardware);
};

struct HealthProfileSnapshot {
    std::optional<qint64> birthYear;
    std::optional<QString> sex;
    std::optional<double> heightCm;

    bool operator==(const HealthProfileSnapshot&) const = default;

    JSONValue encode() const;
    static HealthProfileSnapshot decode(const JSONValue& value);
};

} // namespace DodiZavudiKit
