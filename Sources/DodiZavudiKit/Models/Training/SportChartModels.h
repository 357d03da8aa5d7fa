#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"

namespace DodiZavudiKit {

// A category chart of bars and lines, every position a fraction of the plot.
struct SportChartView {
    enum class Kind { bar, line };

    struct Series {
        QString key;
        QString name;
        QString color;
        Kind kind = Kind::bar;
        Kind axis = Kind::bar;
        QList<std::optional<double>> values;
        bool stacked = false;
        bool rounded = false;
        bool dots = false;
        std::optional<double> strokeWidth;
        bool connectNulls = false;

        // The key, name and colour come first, so only a series with all three can be skipped for
        // its kind or axis.
        static Series decode(const JSONValue& value);
        bool operator==(const Series&) const = default;
    };

    struct Tip {
        // The same row as a dashboard chart's tooltip.
        using Row = ChartPoint::Row;

        QString date;
        QList<Row> rows;

        static Tip decode(const JSONValue& value);
        bool operator==(const Tip&) const = default;
    };

    struct LegendItem {
        QString name;
        QString color;
        Kind kind = Kind::bar;

        static LegendItem decode(const JSONValue& value);
        bool operator==(const LegendItem&) const = default;
    };

    struct Reference {
        double at = 0;
        QString label;

        static Reference decode(const JSONValue& value);
        bool operator==(const Reference&) const = default;
    };

    // Categories from … to, both included; not clamped here.
    struct Span {
        qint64 from = 0;
        qint64 to = 0;
        QString label;

        static Span decode(const JSONValue& value);
        bool operator==(const Span&) const = default;
    };

    double height = 0;
    QList<QString> labels;
    QList<Series> series;
    QList<Tip> tips;
    QList<LegendItem> legend;
    std::optional<Reference> reference;
    QList<Span> spans;

    static SportChartView decode(const JSONValue& value);
    bool operator==(const SportChartView&) const = default;
};

template <> struct RawTexts<SportChartView::Kind> {
    static constexpr std::array<std::pair<SportChartView::Kind, std::u16string_view>, 2> table{{
        {SportChartView::Kind::bar, u"bar"},
        {SportChartView::Kind::line, u"line"},
    }};
};

// A scatter plot of points given as fractions of the plot.
struct SportScatterView {
    struct Point {
        double x = 0;
        double y = 0;

        static Point decode(const JSONValue& value);
        bool operator==(const Point&) const = default;
    };

    struct Tick {
        double at = 0;
        QString label;

        static Tick decode(const JSONValue& value);
        bool operator==(const Tick&) const = default;
    };

    struct Tip {
        struct Row {
            QString name;
            std::optional<QString> value;

            static Row decode(const JSONValue& value);
            bool operator==(const Row&) const = default;
        };

        QString date;
        QList<Row> rows;

        static Tip decode(const JSONValue& value);
        bool operator==(const Tip&) const = default;
    };

    double height = 0;
    QString color;
    QList<Point> points;
    QList<Tick> xTicks;
    QList<Tick> yTicks;
    QList<Tip> tips;

    static SportScatterView decode(const JSONValue& value);
    bool operator==(const SportScatterView&) const = default;
};

// An elevation profile whose pieces are coloured by gradient band.
struct GradeProfileView {
    struct Point {
        double x = 0;
        double y = 0;
        qint64 band = 0;

        static Point decode(const JSONValue& value);
        bool operator==(const Point&) const = default;
    };

    struct LegendItem {
        QString name;
        QString color;

        static LegendItem decode(const JSONValue& value);
        bool operator==(const LegendItem&) const = default;
    };

    QList<Point> points;
    QList<QString> colors;
    QList<LegendItem> legend;
    QString start;
    QString end;
    QString low;
    QString high;

    // The band's colour text; none for a band outside the colours.
    std::optional<QString> color(qint64 band) const;

    static GradeProfileView decode(const JSONValue& value);
    bool operator==(const GradeProfileView&) const = default;
};

} // namespace DodiZavudiKit
