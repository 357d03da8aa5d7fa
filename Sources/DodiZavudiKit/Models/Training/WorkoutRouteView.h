#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// A workout's route with its metric colourings and readouts along the way.
struct WorkoutRouteView {
    struct Metric {
        QString id;
        QString label;

        static Metric decode(const JSONValue& value);
        bool operator==(const Metric&) const = default;
    };

    struct Point {
        double x = 0;
        double y = 0;

        static Point decode(const JSONValue& value);
        bool operator==(const Point&) const = default;
    };

    struct Readout {
        QString time;
        QString distance;
        QString pace;
        std::optional<QString> hr;
        std::optional<QString> elevation;
        std::optional<QString> kcal;

        // The position as read aloud: the time, and the distance when there is one.
        QString spokenPosition() const;

        static Readout decode(const JSONValue& value);
        bool operator==(const Readout&) const = default;
    };

    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;

        static Rect decode(const JSONValue& value);
        bool operator==(const Rect&) const = default;
    };

    QString aria;
    QList<Metric> metrics;
    QString defaultMetric;
    QList<Point> points;
    QList<double> progress;
    QHash<QString, QList<QString>> colors;
    QHash<QString, QString> noPoints;
    QList<Readout> readouts;
    QString start;
    QString end;
    QString position;
    std::optional<Rect> mapRect;
    std::optional<QString> mapCredit;
    // Null elements are gaps.
    std::optional<QList<std::optional<double>>> seriesX;

    static WorkoutRouteView decode(const JSONValue& value);
    bool operator==(const WorkoutRouteView&) const = default;
};

// A number, or none for null.
QList<std::optional<double>> decodeNumbersOrGaps(const JSONValue& value);

} // namespace DodiZavudiKit
