/*
 * Holds one enlarged chart as plain values: the tab and tool choices, then optional parts for
 * statistics, workouts and sports. Each nested type that has its own JSON object brings a static
 * decode, and ChartFocusView::decode puts the tree together. Equality is memberwise throughout, so
 * two answers can be compared as a whole.
 */
#pragma once

#include "DodiZavudiKit/Models/Chart/ChartFocusRequest.h"
#include "DodiZavudiKit/Models/Chart/ChartFocusStats.h"
#include "DodiZavudiKit/Models/Training/SportFocusView.h"
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"

namespace DodiZavudiKit {

// The answer of "chart.focus": the enlarged view of one chart section.
struct ChartFocusView {
    struct TabChoice {
        QString id;
        QString label;

        static TabChoice decode(const JSONValue& value);
        bool operator==(const TabChoice&) const = default;
    };

    struct Tools {
        // An id other than "trend" and "cumulative" throws UnknownKind, so the option is left out.
        struct ViewOption {
            ChartFocusMode id = ChartFocusMode::trend;
            QString label;
            bool selected = false;

            static ViewOption decode(const JSONValue& value);
            bool operator==(const ViewOption&) const = default;
        };

        struct Smoothing {
            struct Option {
                // Kept as sent; no range is enforced here.
                qint64 window = 0;
                QString label;
                bool selected = false;

                static Option decode(const JSONValue& value);
                bool operator==(const Option&) const = default;
            };

            QString label;
            QList<Option> options;

            static Smoothing decode(const JSONValue& value);
            bool operator==(const Smoothing&) const = default;
        };

        // The baseline switch, or the reason (tooFew) why none is offered.
        struct Baseline {
            struct Toggle {
                QString label;
                bool on = false;
                std::optional<QString> note;
                bool operator==(const Toggle&) const = default;
            };

            // Toggle comes first, so a default-constructed Baseline holds an unlabelled switch
            // that is off, not a reason. Swapping the two would change that default.
            std::variant<Toggle, QString> content;

            // Null when the other alternative is held, so for any Baseline just one of toggle()
            // and tooFew() is non-null. The pointer goes into content and dies with it or when the
            // alternative changes.
            const Toggle* toggle() const { return std::get_if<Toggle>(&content); }
            const QString* tooFew() const { return std::get_if<QString>(&content); }

            static Baseline decode(const JSONValue& value);
            bool operator==(const Baseline&) const = default;
        };

        std::optional<QList<ViewOption>> views; // absent differs from empty
        std::optional<Smoothing> smoothing;
        std::optional<Baseline> baseline;

        static Tools decode(const JSONValue& value);
        bool operator==(const Tools&) const = default;
    };

    // The default is only a starting value; decode requires the section and overwrites it.
    ChartSectionID section = ChartSectionID::sleep;
    QString title;
    QList<TabChoice> tabs;
    ChartTab tab;
    Tools tools;
    bool zoomable = false;
    QString keysHint;
    // These three are independent of each other: decode neither demands one nor rules out several,
    // so test each before use.
    std::optional<ChartFocusStats> stats;
    std::optional<WorkoutExploreView> workouts;
    std::optional<SportFocusView> sport;

    static ChartFocusView decode(const JSONValue& value);
    bool operator==(const ChartFocusView&) const = default;
};

} // namespace DodiZavudiKit
