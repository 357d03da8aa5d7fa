/*
 * Builds the small views from which the page's tests assemble their cases. A bare workout has only
 * its texts, and a test attaches a series, a route, blocks or part titles as it needs them. The
 * values are few and fixed so that expected results can be written out by hand.
 */
#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

// Small workouts for the page's tests: each piece is added only where a case asks for it.
namespace WorkoutPageFixtures {

using DodiZavudiKit::SportBlock;
using DodiZavudiKit::WorkoutPart;
using DodiZavudiKit::WorkoutSummaryView;

inline SportBlock note(const QString& text) { return {SportBlock::Note{text}}; }

// The body is one note derived from the title, so a section called Pace holds the note Pace body.
// Without a part the section belongs to no named group.
inline SportBlock section(const QString& title, std::optional<WorkoutPart> part)
{
    return {SportBlock::Section{title, std::nullopt, {note(title + QStringLiteral(" body"))}, part}};
}

inline DodiZavudiKit::WorkoutSeriesView series(const QString& title = QStringLiteral("Heart rate"))
{
    DodiZavudiKit::WorkoutSeriesView made;
    made.title = title;
    // Five points at 0, 0.25, 0.5, 0.75 and 1; dividing by 4.0 keeps the fractions that integer
    // division would lose. The line below must keep five values, one for each point.
    for (int i = 0; i < 5; ++i)
        made.points.append({i / 4.0, QStringLiteral("0:0%1").arg(i), {}});
    made.lines.append({QStringLiteral("hr"), QStringLiteral("Heart rate"), QStringLiteral("#e11d48"), {0.2, 0.4, 0.5, 0.7, 0.6}, false});
    return made;
}

// Three points along a line; the series positions are the progress halved, the last one missing.
inline DodiZavudiKit::WorkoutRouteView route()
{
    DodiZavudiKit::WorkoutRouteView made;
    made.aria = QStringLiteral("Route");
    made.metrics = {{QStringLiteral("plain"), QStringLiteral("Route")}};
    made.defaultMetric = QStringLiteral("plain");
    made.points = {{40, 140}, {320, 60}, {600, 140}};
    made.progress = {0, 0.5, 1};
    made.readouts = {
        {QStringLiteral("0:00"), QStringLiteral("0 km"), QStringLiteral("—")},
                        {QStringLiteral("10:00"), QStringLiteral("2 km"), QStringLiteral("5:00")},
                                        {QStringLiteral("20:00"), QStringLiteral("4 km"), QStringLiteral("5:00")}};
    made.start = QStringLiteral("Start");
    made.end = QStringLiteral("End");
    made.position = QStringLiteral("Position");
    // One entry per route point, like the progress and the readouts; change the four lists
    // together. The empty last entry is a route point with no place in the series.
    made.seriesX = QList<std::optional<double>>{0.0, 0.25, std::nullopt};
    return made;
}

// The titles are filled by position, in the order in which the plan lays out its groups.
inline DodiZavudiKit::WorkoutPartTitles partTitles()
{
    return {QStringLiteral("Context"), QStringLiteral("Course"), QStringLiteral("Parts"),
                                                                                QStringLiteral("Environment")};
}

// Series, route, analysis, head, extras key and part titles are left at their defaults, so a test
// sets just what it is about.
inline WorkoutSummaryView workout(const QString& start = QStringLiteral("2026-01-18T07:00"))
{
    WorkoutSummaryView made;
    made.start = start;
    made.title = QStringLiteral("Morning run");
    made.sport = QStringLiteral("running");
    made.line = QStringLiteral("Sun 18 Jan · 07:00 · 42 min");
    return made;
}

} // namespace WorkoutPageFixtures
