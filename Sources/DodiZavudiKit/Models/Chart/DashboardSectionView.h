#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

#include <variant>

namespace DodiZavudiKit {

// The chart sections; they share their texts with the layout's DashboardSectionID.
enum class ChartSectionID { sleep, body, activity, nutrition, workoutChart, vitals };

template <> struct RawTexts<ChartSectionID> {
    static constexpr std::array<std::pair<ChartSectionID, std::u16string_view>, 6> table{{
        {ChartSectionID::sleep, u"sleep"},
        {ChartSectionID::body, u"body"},
        {ChartSectionID::activity, u"activity"},
        {ChartSectionID::nutrition, u"nutrition"},
        {ChartSectionID::workoutChart, u"workoutChart"},
        {ChartSectionID::vitals, u"vitals"},
    }};
};

DashboardSectionID sectionID(ChartSectionID chart);

struct ChartSection {
    ChartSectionID id = ChartSectionID::sleep;
    QString title;
    bool halfWidth = false;
    ChartView chart;

    template <JSONSource V> static ChartSection decode(const V& value);
    bool operator==(const ChartSection&) const = default;
};

struct TrainingSection {
    struct Chip {
        QString label;
        QString value;
        QString tooltip;

        template <JSONSource V> static Chip decode(const V& value);
        bool operator==(const Chip&) const = default;
    };

    QString title;
    QString spoken;
    QList<Chip> chips;

    template <JSONSource V> static TrainingSection decode(const V& value);
    bool operator==(const TrainingSection&) const = default;
};

struct SourcesSection {
    QString title;
    QList<QString> lines;
    QString rule;
    QString disclaimer;

    template <JSONSource V> static SourcesSection decode(const V& value);
    bool operator==(const SourcesSection&) const = default;
};

// A cell's value to sort by: numbers before texts; texts in code-point order, canonically equivalent
// texts equal.
class DayTableSortValue {
public:
    explicit DayTableSortValue(double number) : m_value(number) {}
    explicit DayTableSortValue(QString text);

    const double* number() const { return std::get_if<double>(&m_value); }
    const QString* text() const { return std::get_if<QString>(&m_value); }

    bool operator==(const DayTableSortValue& other) const;
    bool operator<(const DayTableSortValue& other) const;
    bool operator<=(const DayTableSortValue& other) const { return !(other < *this); }
    bool operator>(const DayTableSortValue& other) const { return other < *this; }
    bool operator>=(const DayTableSortValue& other) const { return !(*this < other); }

    template <JSONSource V> static DayTableSortValue decode(const V& value);

private:
    std::variant<double, QString> m_value; // texts are held in normalisation form C
};

struct DayTableSection {
    static inline const QString workoutsKey = QStringLiteral("workouts");

    struct Column {
        QString key;
        QString label;
        bool sortable = false;

        template <JSONSource V> static Column decode(const V& value);
        bool operator==(const Column&) const = default;
    };

    struct Cell {
        QString key;
        QString text;
        std::optional<DayTableSortValue> sort;

        template <JSONSource V> static Cell decode(const V& value);
        bool operator==(const Cell&) const = default;
    };

    struct Row {
        QString day;
        QString label;
        QList<Cell> cells;
        QString workoutsShort;
        std::optional<QString> workoutsFull;

        bool hasWorkouts() const { return workoutsFull.has_value(); }
        std::optional<QString> workoutsTip(bool truncated) const;
        // The first cell of that column, if any.
        const Cell* cell(const QString& key) const;

        template <JSONSource V> static Row decode(const V& value);
        bool operator==(const Row&) const = default;
    };

    QString title;
    QString subtitle;
    QList<Column> columns;
    QList<Row> rows;
    std::optional<QList<QString>> compactColumns;

    // What assistive technology reads for a row: "label: value" of each column that has a value.
    QString accessibilityLabel(const Row& row) const;

    template <JSONSource V> static DayTableSection decode(const V& value);
    bool operator==(const DayTableSection&) const = default;
};

// One section of the dashboard, chosen by its "id". An id that names no kind throws UnknownKind.
class DashboardSectionView {
public:
    using Payload = std::variant<TrainingSection, ChartSection, EmptyPeriodHint, DayTableSection, SourcesSection>;

    explicit DashboardSectionView(Payload payload) : m_payload(std::move(payload)) {}

    const Payload& payload() const { return m_payload; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_payload); }
    template <typename T> T* as() { return std::get_if<T>(&m_payload); }

    // The identity in lists and grids: the chart's id or the kind's text.
    QString id() const;
    // The layout section; none for the empty-period placeholder.
    std::optional<DashboardSectionID> sectionID() const;
    bool isHalfWidth() const;

    static inline const QString emptyChartsID = QStringLiteral("emptyCharts");

    template <JSONSource V> static DashboardSectionView decode(const V& value);
    bool operator==(const DashboardSectionView&) const = default;

private:
    Payload m_payload;
};

} // namespace DodiZavudiKit
