/*
 * Holds the statistics shown with a focus chart as nested plain values, each with its own
 * decode(). Numbers and dates arrive as finished texts, so nothing here can be calculated with or
 * sorted by value. The decoders fill the structs by position, so moving a field means moving its
 * read as well.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The statistics of one range of a focus chart, formatted by the core.
struct ChartFocusStats {
    // One table of statistics: the column titles in head, then one row for each entry in rows.
    struct Table {
        struct Head {
            QString avg;
            QString median;
            QString min;
            QString max;

            static Head decode(const JSONValue& value);
            bool operator==(const Head&) const = default;
        };

        struct Row {
            // The texts of one row under the titles of Head; the dates and the coverage have no
            // title of their own there.
            struct Cells {
                QString avg;
                QString median;
                QString min;
                QString minDate;
                QString max;
                QString maxDate;
                QString coverage;

                static Cells decode(const JSONValue& value);
                bool operator==(const Cells&) const = default;
            };

            QString name;
            QString color;
            std::optional<Cells> cells; // none: no values in the range
            // A text separate from cells; decoding does not check that exactly one of the two is
            // set.
            std::optional<QString> empty;

            static Row decode(const JSONValue& value);
            bool operator==(const Row&) const = default;
        };

        Head head;
        QList<Row> rows;

        static Table decode(const JSONValue& value);
        bool operator==(const Table&) const = default;
    };

    struct CumulativeLine {
        QString text;
        // Decoding requires this key, so the default only serves values built in code.
        bool muted = false;

        static CumulativeLine decode(const JSONValue& value);
        bool operator==(const CumulativeLine&) const = default;
    };

    // The texts of a copy action: its label, the messages for success and failure, and in text the
    // content itself.
    struct Copy {
        QString label;
        QString copied;
        QString failed;
        QString text;

        static Copy decode(const JSONValue& value);
        bool operator==(const Copy&) const = default;
    };

    QString range;
    std::optional<QString> zoomHint;
    std::optional<Table> table;
    std::optional<QList<CumulativeLine>> cumulative; // absent differs from empty
    std::optional<Copy> copy;

    static ChartFocusStats decode(const JSONValue& value);
    bool operator==(const ChartFocusStats&) const = default;
};

} // namespace DodiZavudiKit
