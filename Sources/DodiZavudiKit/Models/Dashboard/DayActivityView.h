#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// One measure of a day hour by hour: bar 0 is the hour from 00:00, bar 23 the hour from 23:00.
struct DayActivityView {
    struct Tip {
        QString clock;
        QString value;

        static Tip decode(const JSONValue& value);
        bool operator==(const Tip&) const = default;
    };

    // No ratio: the hour has no value, so no bar and no hover.
    struct Bar {
        std::optional<double> ratio;
        std::optional<Tip> tip;

        static Bar decode(const JSONValue& value);
        bool operator==(const Bar&) const = default;
    };

    struct Tick {
        qint64 hour = 0;
        QString text;

        static Tick decode(const JSONValue& value);
        bool operator==(const Tick&) const = default;
    };

    struct BarSlot {
        double x = 0;
        double width = 0;
        bool operator==(const BarSlot&) const = default;
    };

    QString name;
    QString color;
    QList<Bar> bars;
    QList<Tick> ticks;
    std::optional<QString> empty;

    static double hourWidth(double plotWidth);
    static double hourCenter(qint64 hour, double plotWidth);
    // A tenth of the slot kept free on each side, whole points above one point, at most 12 wide.
    static BarSlot barSlot(qint64 hour, double plotWidth);
    // The hour whose bar is under x; none outside the plot or over an hour without a value.
    std::optional<qint64> hour(double x, double plotWidth) const;

    static DayActivityView decode(const JSONValue& value);
    bool operator==(const DayActivityView&) const = default;
};

} // namespace DodiZavudiKit
