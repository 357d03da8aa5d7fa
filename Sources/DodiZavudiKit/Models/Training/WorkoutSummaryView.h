#pragma once

#include "DodiZavudiKit/Models/Chart/ChartLegendItem.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

namespace DodiZavudiKit {

struct WorkoutPartTitles {
    QString context;
    QString course;
    QString parts;
    QString environment;

    const QString& title(WorkoutPart part) const;

    static WorkoutPartTitles decode(const JSONValue& value);
    bool operator==(const WorkoutPartTitles&) const = default;
};

struct WorkoutHeadView {
    struct Tile {
        enum class Trend { up, down };

        QString label;
        QString value;
        std::optional<QString> unit;
        std::optional<QString> detail;
        std::optional<Trend> trend;

        static Tile decode(const JSONValue& value);
        bool operator==(const Tile&) const = default;
    };

    struct Minor {
        QString label;
        QString value;

        static Minor decode(const JSONValue& value);
        bool operator==(const Minor&) const = default;
    };

    struct Badge {
        enum class Icon { medal, bolt, mountain };

        std::optional<Icon> icon;
        std::optional<QString> strong;
        QString rest;

        // The non-empty parts, strong first, joined by a blank.
        QString text() const;

        static Badge decode(const JSONValue& value);
        bool operator==(const Badge&) const = default;
    };

    QString meta;
    QList<Tile> hero;
    QList<Minor> minor;
    QList<Badge> badges;

    static WorkoutHeadView decode(const JSONValue& value);
    bool operator==(const WorkoutHeadView&) const = default;
};

struct WorkoutSeriesView {
    struct Line {
        QString key;
        QString name;
        QString color;
        QList<std::optional<double>> values;
        bool connectNulls = false;

        static Line decode(const JSONValue& value);
        bool operator==(const Line&) const = default;
    };

    struct Point {
        double x = 0;
        QString date;
        QList<ChartPoint::Row> rows;

        static Point decode(const JSONValue& value);
        bool operator==(const Point&) const = default;
    };

    struct Tick {
        double x = 0;
        QString text;

        static Tick decode(const JSONValue& value);
        bool operator==(const Tick&) const = default;
    };

    QString title;
    QList<Line> lines;
    QList<Point> points;
    QList<Tick> xTicks;
    QList<ChartLegendItem> legend;
    std::optional<double> decouplingFrom;

    // Where the decoupling band starts (negative values raised to 0); none when no band is drawn.
    std::optional<double> decouplingStart() const;

    static WorkoutSeriesView decode(const JSONValue& value);
    bool operator==(const WorkoutSeriesView&) const = default;
};

// One workout as the core describes it; its start names it in requests.
struct WorkoutSummaryView {
    QString start;
    QString title;
    std::optional<QString> sport;
    QString line;
    std::optional<QString> sportLine;
    std::optional<WorkoutSeriesView> series;
    std::optional<WorkoutRouteView> route;
    std::optional<WorkoutHeadView> head;
    // Read strictly: a block of an unknown kind refuses the workout.
    std::optional<QList<SportBlock>> analysis;
    std::optional<QString> extrasKey;
    std::optional<WorkoutPartTitles> partTitles;

    // One distinct key per workout: the start, then "#2", "#3" … for repeats, skipping any key a
    // start text already holds.
    static QList<QString> keys(const QList<WorkoutSummaryView>& workouts);
    // The same keys for workouts given by their starts.
    static QList<QString> keys(const QList<QString>& starts);

    static WorkoutSummaryView decode(const JSONValue& value);
    bool operator==(const WorkoutSummaryView&) const = default;
};

} // namespace DodiZavudiKit
