/*
 * Holds one decoded "training.home" answer as plain values, from the strip and lists to the
 * heatmap. Each nested struct has its own static decode, so an answer is built from parts that
 * read themselves. The defaulted comparisons go member by member, so two answers are equal only if
 * their nested parts are equal too.
 */
#pragma once

#include "DodiZavudiKit/Models/Chart/ChartFocusStats.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Chart/HeatmapView.h"
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit {

// The answer of "training.home": all sports of the period. Which parts show follows from which
// fields are present. Strict, except that further blocks of unknown kinds are left out.
struct TrainingHomeView {
    struct LatestHead {
        QString title;
        std::optional<QString> sport;
        WorkoutHeadView head;

        static LatestHead decode(const JSONValue& value);
        bool operator==(const LatestHead&) const = default;
    };

    struct Cumulative {
        ChartTab tab;
        QList<ChartFocusStats::CumulativeLine> lines;

        static Cumulative decode(const JSONValue& value);
        bool operator==(const Cumulative&) const = default;
    };

    struct All {
        QList<WorkoutListKpi> kpis;
        // Optional, unlike the lists beside it: an absent part stays distinct from one that is
        // present with an empty `lines`.
        std::optional<Cumulative> cumulative;
        QList<ChartTypeBar> typeBars;
        QList<SportBlock> blocks;

        static All decode(const JSONValue& value);
        bool operator==(const All&) const = default;
    };

    std::optional<TrainingSection> training;
    std::optional<WorkoutListEntry> latest;
    std::optional<LatestHead> latestHead;
    QList<QString> tabs;
    QList<WorkoutListEntry> list;
    std::optional<QString> listNote;
    std::optional<All> all;
    HeatmapView heatmap;
    QHash<QString, QString> dayOf;
    QHash<QString, QString> firstByDay;
    std::optional<QString> empty;

    static TrainingHomeView decode(const JSONValue& value);
    // List members compare in order, while the two QHash members compare by content, so the order
    // in which their keys were inserted does not matter.
    bool operator==(const TrainingHomeView&) const = default;
};

} // namespace DodiZavudiKit
