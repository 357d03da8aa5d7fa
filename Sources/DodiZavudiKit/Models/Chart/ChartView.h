#pragma once

#include "DodiZavudiKit/Foundation/OneInPlaceList.h"
#include "DodiZavudiKit/Models/Chart/ChartGeometry.h"
#include "DodiZavudiKit/Models/Chart/ChartLegendItem.h"
#include "DodiZavudiKit/Models/Chart/ChartTickAnchor.h"
#include "DodiZavudiKit/Models/Chart/ChartTopic.h"
#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"
#include "DodiZavudiKit/Models/Chart/FocusRange.h"
#include "DodiZavudiKit/Models/Chart/HeatmapView.h"
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"

#include <variant>

namespace DodiZavudiKit {

// The symbol of a chart card; an unknown text reads as pulse.
enum class ChartIcon { moon, steps, flame, body, pulse };

template <> struct RawTexts<ChartIcon> {
    static constexpr std::array<std::pair<ChartIcon, std::u16string_view>, 5> table{{
        {ChartIcon::moon, u"moon"},
        {ChartIcon::steps, u"steps"},
        {ChartIcon::flame, u"flame"},
        {ChartIcon::body, u"body"},
        {ChartIcon::pulse, u"pulse"},
    }};
};

template <> struct Decoder<ChartIcon> {
    template <JSONSource V> static ChartIcon decode(const V& value)
    {
        return fromRaw<ChartIcon>(decodeString(value)).value_or(ChartIcon::pulse);
    }
};

enum class ChartSeriesKind { area, line, bar, band, refBand, refLine };

template <> struct RawTexts<ChartSeriesKind> {
    static constexpr std::array<std::pair<ChartSeriesKind, std::u16string_view>, 6> table{{
        {ChartSeriesKind::area, u"area"},
        {ChartSeriesKind::line, u"line"},
        {ChartSeriesKind::bar, u"bar"},
        {ChartSeriesKind::band, u"band"},
        {ChartSeriesKind::refBand, u"refBand"},
        {ChartSeriesKind::refLine, u"refLine"},
    }};
};

// A closed range of doubles, lower ≤ upper.
struct ChartDomain {
    double lower = 0;
    double upper = 1;
    bool operator==(const ChartDomain&) const = default;
};

// One series of a tab, one value per x position; a kind outside the six throws UnknownKind before
// anything else is read.
struct ChartSeries {
    QString key;
    QString name;
    QString color;
    ChartSeriesKind kind = ChartSeriesKind::line;
    std::optional<QString> stack;
    double strokeWidth = 0;
    bool dots = false;
    bool hidden = false;
    QList<std::optional<double>> values;
    std::optional<QList<std::optional<double>>> low;
    std::optional<QList<std::optional<double>>> high;
    bool dashed = false;
    double opacity = 1;
    double fillOpacity = 1;

    const QString& id() const { return key; }

    bool isReference() const { return kind == ChartSeriesKind::refBand || kind == ChartSeriesKind::refLine; }
    // Present values in index order; none for reference series. With a window, only lower…upper.
    QList<ChartValuePoint> drawnPoints(const std::optional<FocusRange>& window = std::nullopt) const;
    QList<ChartBandPoint> bandPoints(const std::optional<FocusRange>& window = std::nullopt) const;
    // The one constant line or band of a reference series, from its first element.
    std::optional<ChartBandPoint> referenceBounds() const;

    template <JSONSource V> static ChartSeries decode(const V& value);
    bool operator==(const ChartSeries&) const = default;
};

// One x position of a tab.
struct ChartPoint {
    // One row of a chart tooltip.
    struct Row {
        QString name;
        QString color;
        QString text;

        template <JSONSource V> static Row decode(const V& value);
        bool operator==(const Row&) const = default;
    };

    QString day;
    QString date;
    OneInPlaceList<Row> rows;

    template <JSONSource V> static ChartPoint decode(const V& value);
    bool operator==(const ChartPoint&) const = default;
};

struct ChartXTick {
    qint64 index = 0;
    QString text;
    ChartTickAnchor anchor = ChartTickAnchor::middle;

    template <JSONSource V> static ChartXTick decode(const V& value);
    bool operator==(const ChartXTick&) const = default;
};

struct ChartYTick {
    double y = 0;
    QString text;

    template <JSONSource V> static ChartYTick decode(const V& value);
    bool operator==(const ChartYTick&) const = default;
};

// A figure with its label, or a plain text; a present "text" makes the plain text.
struct ChartFooterItem {
    struct Stat {
        QString label;
        QString value;
        std::optional<QString> extra;
        bool operator==(const Stat&) const = default;
    };

    std::variant<Stat, QString> content;

    const Stat* stat() const { return std::get_if<Stat>(&content); }
    const QString* text() const { return std::get_if<QString>(&content); }

    template <JSONSource V> static ChartFooterItem decode(const V& value);
    bool operator==(const ChartFooterItem&) const = default;
};

struct ChartHeadline {
    QString label;
    QString value;

    template <JSONSource V> static ChartHeadline decode(const V& value);
    bool operator==(const ChartHeadline&) const = default;
};

struct ChartWeekdayCell {
    QString label;
    qint64 level = 0;
    QString tone;
    QString title;

    template <JSONSource V> static ChartWeekdayCell decode(const V& value);
    bool operator==(const ChartWeekdayCell&) const = default;
};

struct ChartTypeBar {
    QString label;
    QString value;
    double ratio = 0;
    QString color;

    template <JSONSource V> static ChartTypeBar decode(const V& value);
    bool operator==(const ChartTypeBar&) const = default;
};

// The data of one tab, everything computed and formatted by the core.
struct ChartTab {
    QString id;
    QString label;
    std::optional<QString> meta;
    std::optional<DashboardKPI::Help> help;
    QList<ChartFooterItem> footer;
    QList<ChartLegendItem> legend;
    QList<ChartXTick> xTicks;
    bool zeroLine = false;
    std::optional<double> zeroY;
    QList<ChartSeries> series;
    ChartDomain yDomain;
    QList<ChartPoint> points;
    std::optional<QList<ChartWeekdayCell>> weekdayStrip;
    std::optional<QList<ChartTypeBar>> typeBars;
    std::optional<QString> legendNote;
    std::optional<ChartHeadline> headline;
    QList<ChartYTick> yTicks;

    qint64 pointCount() const;
    bool hasBars() const;
    ChartDomain xDomain(const std::optional<FocusRange>& window = std::nullopt) const;
    double xFraction(qint64 index, const std::optional<FocusRange>& window = std::nullopt) const;
    // The nearest position to x (halves away from zero), clamped to the tab or the applying window.
    std::optional<qint64> index(double x, const std::optional<FocusRange>& window = std::nullopt) const;
    std::optional<qint64> index(const std::optional<QString>& day) const;
    double barBaseline() const { return zeroY.value_or(0); }
    QList<QString> barGroups() const;
    QList<ChartBarSegment> barSegments() const;
    QHash<QString, ChartBarSlot> barSlots(double plotWidth,
                                          const std::optional<FocusRange>& window = std::nullopt) const;

    template <JSONSource V> static ChartTab decode(const V& value);
    bool operator==(const ChartTab&) const = default;

private:
    // A window counts only when it was made for this tab's positions.
    bool applies(const std::optional<FocusRange>& window) const;
    QList<const ChartSeries*> drawnBars() const;
};

// The chart of a chart section.
struct ChartView {
    ChartIcon icon = ChartIcon::pulse;
    QString tone;
    std::optional<ChartTopic> topic;
    QString defaultTab;
    QList<ChartTab> tabs;
    std::optional<QList<ChartWeekdayCell>> weekdayStrip;
    std::optional<HeatmapView> heatmap; // its tabs are keyed by this chart's tab ids
    std::optional<QList<WorkoutListEntry>> recent;

    bool showsTabBar() const { return tabs.size() > 1; }

    // The tab with that id, else the default tab, else the first; none without tabs.
    std::optional<ChartTab> tab(const std::optional<QString>& selected) const;

    template <JSONSource V> static ChartView decode(const V& value);
    bool operator==(const ChartView&) const = default;
};

} // namespace DodiZavudiKit
