/*
 * Supplies chart tabs to tests, either made up from formulas or decoded from recorded JSON
 * answers. The made-up ones take their series from series() and their points, ticks and domain
 * from tabOf(), then set the few fields that matter for the mark being shown. Their values come
 * from a sine, so each run draws the same chart. The recorded ones are read from the fixtures
 * folder and go through the kit's own decoders. The functions are inline so that several test
 * sources can include them.
 */
#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace ChartTest {

using namespace DodiZavudiKit;
using Values = QList<std::optional<double>>;

inline ChartSeries series(const QString& key, ChartSeriesKind kind, Values values, const QString& color = "#0ea5e9")
{
    ChartSeries s;
    s.key = key;
    s.name = key;
    s.color = color;
    s.kind = kind;
    s.strokeWidth = 2;
    s.values = std::move(values);
    return s;
}

// Points with one row each, on days "d0", "d1", ….
inline ChartTab tabOf(const QString& id, qsizetype count, QList<ChartSeries> list, ChartDomain y = {0, 10})
{
    ChartTab tab;
    tab.id = id;
    // Keys count from 0 and labels from 1, so "d6" is shown as "Day 7". Tests that select a day
    // use the key.
    for (qsizetype i = 0; i < count; ++i)
        tab.points.append({QStringLiteral("d%1").arg(i), QStringLiteral("Day %1").arg(i + 1),
                                          {{QStringLiteral("Value"), QStringLiteral("#0ea5e9"), QString::number(i)}}});
    tab.series = std::move(list);
    tab.yDomain = y;
    // The middle tick uses whole-number division: 30 points give ticks at 0, 14 and 29. The count
    // must be at least 1, or the last tick would fall at -1.
    tab.xTicks = {{0, QStringLiteral("Start"), ChartTickAnchor::start},
                   {(count - 1) / 2, QStringLiteral("Mid"), ChartTickAnchor::middle},
                    {count - 1, QStringLiteral("End"), ChartTickAnchor::end}};
    return tab;
}

// Values stay within the amplitude either side of the base. One full swing takes 6 pi, about 19
// points, and the phase shifts it in radians.
inline Values wave(qsizetype count, double base, double amplitude, double phase = 0)
{
    Values values;
    for (qsizetype i = 0; i < count; ++i)
        values.append(base + amplitude * std::sin(double(i) / 3 + phase));
    return values;
}

// Area with a band and a reference band, dotted and dashed lines, a step-goal line: every line mark.
inline ChartTab linesTab()
{
    constexpr qsizetype n = 30;
    ChartSeries weight = series("weight", ChartSeriesKind::area, wave(n, 72, 1.5), "#8b5cf6");
    weight.fillOpacity = 1;
    ChartSeries band = series("spread", ChartSeriesKind::band, {}, "#8b5cf6");
    band.values = wave(n, 72, 1.5);
    // Both edges swing in step with the weight line, 1.5 below and above it, so the band keeps an
    // even height of 3.
    band.low = wave(n, 70.5, 1.5);
    band.high = wave(n, 73.5, 1.5);
    ChartSeries trend = series("trend", ChartSeriesKind::line, wave(n, 71, 0.6, 1), "#f97316");
    trend.dashed = true;
    trend.dots = true;
    // A reference band has fixed edges, so one low and one high value are enough, unlike the
    // spread with its value per point.
    ChartSeries norm = series("norm", ChartSeriesKind::refBand, {70, 70}, "#22c55e");
    norm.low = Values{69};
    norm.high = Values{71};
    norm.opacity = 0.12;
    ChartSeries goal = series("goal", ChartSeriesKind::refLine, {74}, "#ef4444");
    goal.strokeWidth = 0.5;
    goal.opacity = 0.6;
    // The domain leaves room around every mark: the lowest edge reaches 69 and the highest 75.
    ChartTab tab = tabOf("weight", n, {norm, goal, band, weight, trend}, {68, 76});
    // Index 2 is the spread band in the list above, so reordering that list means changing the
    // index. Clearing its values leaves a band described by its low and high edges alone.
    tab.series[2].values.clear();
    return tab;
}

// Sleep stages stacked into one bar per night, beside translucent unstacked bars and a hidden line.
inline ChartTab stackedTab()
{
    constexpr qsizetype n = 14;
    ChartSeries deep = series("deep", ChartSeriesKind::bar, wave(n, 1.5, 0.4), "#1e3a8a");
    // Bars with the same stack key pile up in list order. The three peaks add up to at most 1.9 +
    // 4.1 + 1.9 = 7.9, inside the domain of 10.
    deep.stack = "sleep";
    ChartSeries core = series("core", ChartSeriesKind::bar, wave(n, 3.5, 0.6, 1), "#3b82f6");
    core.stack = "sleep";
    ChartSeries rem = series("rem", ChartSeriesKind::bar, wave(n, 1.6, 0.3, 2), "#93c5fd");
    rem.stack = "sleep";
    // Round brackets make n copies of 8.0; braces would make a list of two values.
    ChartSeries goal = series("need", ChartSeriesKind::bar, Values(n, 8.0), "#64748b");
    goal.fillOpacity = 0.25;
    ChartSeries score = series("score", ChartSeriesKind::line, wave(n, 7, 1), "#f59e0b");
    score.hidden = true;
    return tabOf("sleep", n, {deep, core, rem, goal, score}, {0, 10});
}

// Daily balance around a zero line, negative bars included.
inline ChartTab balanceTab()
{
    constexpr qsizetype n = 21;
    // The wave swings from -4 to 4, so bars go both ways from zero and stay inside the domain.
    ChartTab tab = tabOf("balance", n, {series("balance", ChartSeriesKind::bar, wave(n, 0, 4), "#14b8a6")}, {-5, 5});
    tab.zeroLine = true;
    tab.zeroY = 0;
    return tab;
}

// The chart tabs of an answer recorded from the stand-in core.
inline QList<ChartTab> recordedTabs(const QString& file)
{
    QFile source(TestSupport::fixturesDir() + QStringLiteral("/dashboard/") + file);
    source.open(QIODevice::ReadOnly);
    const JSONValue root = JSONValue::parse(source.readAll());
    QList<ChartTab> tabs;
    for (const JSONValue& section : *root.ifObject()->value(QStringLiteral("sections")).ifArray()) {
        const JSONValue chart = section.ifObject()->value(QStringLiteral("chart"));
        // Sections without a chart object are passed over. Tabs of several charts end up in one
        // list, in section order.
        if (chart.ifObject())
            tabs.append(ChartView::decode(chart).tabs);
    }
    return tabs;
}

// The focus views' tabs recorded from the stand-in core, by the answer's name.
inline QList<std::pair<QString, ChartTab>> recordedFocusTabs()
{
    QList<std::pair<QString, ChartTab>> tabs;
    const QDir folder(TestSupport::fixturesDir() + QStringLiteral("/answers"));
    // Sorted by name, so the order doesn't depend on the file system.
    for (const QString& name : folder.entryList({QStringLiteral("ChartFocusView*.json")}, QDir::Files, QDir::Name)) {
        QFile source(folder.filePath(name));
        source.open(QIODevice::ReadOnly);
        // Chops the five characters of ".json", leaving a name that can go straight into a
        // picture's file name.
        tabs.append({name.chopped(5), ChartFocusView::decode(JSONValue::parse(source.readAll())).tab});
    }
    return tabs;
}

} // namespace ChartTest
