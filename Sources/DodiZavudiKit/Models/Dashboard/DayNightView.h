/*
 * Holds a night's chart as plain data, ready to draw. The parts are independent lists and small
 * structs that decode fills from one JSON object, and a view scales their fractions to its own
 * size. Texts and colours arrive finished, so no formatting is needed here.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The night that led into a day: stage band, curves, scrub readouts and legend, all positioned by the
// core as fractions of the drawing area (x from the left, y from the top).
struct DayNightView {
    struct Layer {
        QString id;
        QString label;
        QString color;

        static Layer decode(const JSONValue& value);
        bool operator==(const Layer&) const = default;
    };

    // One piece of the stage band. With left 0.25 and width 0.5 on an area 400 wide it runs from
    // 100 to 300.
    struct Stage {
        double left = 0;
        double width = 0;
        QString color;

        static Stage decode(const JSONValue& value);
        bool operator==(const Stage&) const = default;
    };

    struct Point {
        double x = 0;
        // Measured downwards: 0 is the top edge and 1 the bottom, so a higher curve value normally
        // needs no flipping before drawing.
        double y = 0;

        static Point decode(const JSONValue& value);
        bool operator==(const Point&) const = default;
    };

    struct Line {
        QString id;
        QString color;
        // Label texts for the curve's range; the points are already scaled and don't depend on
        // them.
        QString max;
        QString min;
        QList<Point> points;

        static Line decode(const JSONValue& value);
        bool operator==(const Line&) const = default;
    };

    struct AreaTop {
        double one = 0;
        double two = 0;

        static AreaTop decode(const JSONValue& value);
        bool operator==(const AreaTop&) const = default;
    };

    // A curve's text at one moment, with the height at which it belongs.
    struct Readout {
        QString text;
        double y = 0;

        static Readout decode(const JSONValue& value);
        bool operator==(const Readout&) const = default;
    };

    struct StageReadout {
        QString label;
        QString color;

        static StageReadout decode(const JSONValue& value);
        bool operator==(const StageReadout&) const = default;
    };

    // What to show at one moment of the night; a readout without a value there is none.
    struct Scrub {
        QString clock;
        std::optional<Readout> hr;
        std::optional<Readout> hrv;
        std::optional<StageReadout> stage;

        static Scrub decode(const JSONValue& value);
        bool operator==(const Scrub&) const = default;
    };

    struct Names {
        QString hr;
        QString hrv;
        QString stage;

        static Names decode(const JSONValue& value);
        bool operator==(const Names&) const = default;
    };

    struct LegendItem {
        QString label;
        QString color;

        static LegendItem decode(const JSONValue& value);
        bool operator==(const LegendItem&) const = default;
    };

    QList<Layer> layers;
    QList<Stage> stages;
    QList<Line> lines;
    AreaTop areaTop;
    QList<Scrub> scrub;
    Names names;
    QList<LegendItem> legend;
    std::optional<QString> empty;

    static DayNightView decode(const JSONValue& value);
    // Compares member by member, with the fractions compared exactly, so a tiny change in one
    // point makes two nights unequal.
    bool operator==(const DayNightView&) const = default;
};

} // namespace DodiZavudiKit
