/*
 * Decodes the sections of the dashboard and answers questions about them, such as their id, spoken
 * text and sort order. DashboardSectionView::decode() reads the id, picks the matching section
 * type and stores the result as its payload; id() later derives the same text from the payload's
 * type. The two therefore have to be changed together. Day table rows are sorted by
 * DayTableSortValue and read out through accessibilityLabel().
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardSectionView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// Relies on every ChartSectionID having a raw text that also names a DashboardSectionID; a new
// chart case has to be added to both enums, since the optional is dereferenced unchecked.
DashboardSectionID sectionID(ChartSectionID chart) { return *fromRaw<DashboardSectionID>(rawValue(chart)); }

ChartSection ChartSection::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<ChartSectionID>(u"id"_s), r.required<QString>(u"title"_s), r.required<bool>(u"halfWidth"_s),
            r.required<ChartView>(u"chart"_s)};
}

TrainingSection::Chip TrainingSection::Chip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s), r.required<QString>(u"tooltip"_s)};
}

TrainingSection TrainingSection::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s), r.required<QString>(u"spoken"_s), r.required<QList<Chip>>(u"chips"_s)};
}

SourcesSection SourcesSection::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s), r.required<QList<QString>>(u"lines"_s), r.required<QString>(u"rule"_s),
            r.required<QString>(u"disclaimer"_s)};
}

// Normalizing here lets equal texts compare equal however they were composed: é as one character
// and as e plus a combining accent become the same value.
DayTableSortValue::DayTableSortValue(QString text) : m_value(text.normalized(QString::NormalizationForm_C)) {}

bool DayTableSortValue::operator==(const DayTableSortValue& other) const { return m_value == other.m_value; }

bool DayTableSortValue::operator<(const DayTableSortValue& other) const
{
    if (number() && other.number())
        return *number() < *other.number();
    // In a mixed pair the number comes first: 10 < "2" holds and "2" < 10 does not. This keeps the
    // order consistent for a column holding both.
    if (number() || other.number())
        return number() != nullptr;
    // UTF-16 units would put characters beyond the basic plane before some of it.
    return text()->toUcs4() < other.text()->toUcs4();
}

DayTableSortValue DayTableSortValue::decode(const JSONValue& value)
{
    // A number is tried first; whatever else arrives has to decode as a string.
    if (const std::optional<double> number = value.ifNumber())
        return DayTableSortValue(*number);
    return DayTableSortValue(decodeString(value));
}

DayTableSection::Column DayTableSection::Column::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"key"_s), r.required<QString>(u"label"_s), r.required<bool>(u"sortable"_s)};
}

DayTableSection::Cell DayTableSection::Cell::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"key"_s), r.required<QString>(u"text"_s), r.optional<DayTableSortValue>(u"sort"_s)};
}

std::optional<QString> DayTableSection::Row::workoutsTip(bool truncated) const
{
    // The tip appears when it adds something: the full text differs from the short one, or the
    // short one was cut off on screen. Equal texts shown in full give no tip.
    if (workoutsFull && (*workoutsFull != workoutsShort || truncated))
        return workoutsFull;
    return std::nullopt;
}

const DayTableSection::Cell* DayTableSection::Row::cell(const QString& key) const
{
    // The first cell with the key wins. The pointer leads into this row's cells and must not
    // outlive them.
    for (const Cell& cell : cells)
        if (cell.key == key)
            return &cell;
    return nullptr;
}

DayTableSection::Row DayTableSection::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"day"_s), r.required<QString>(u"label"_s), r.required<QList<Cell>>(u"cells"_s),
            r.required<QString>(u"workoutsShort"_s), r.optional<QString>(u"workoutsFull"_s)};
}

QString DayTableSection::accessibilityLabel(const Row& row) const
{
    QStringList labelled;
    // Walks the columns rather than the cells, so the spoken order follows the table head. The
    // result reads like "Steps: 8200, Workouts: Run".
    for (const Column& column : columns) {
        std::optional<QString> value;
        // Workouts are spoken from the row's full text, not from the cell. In other columns a cell
        // without a sort value is passed over, even if it has text.
        if (column.key == workoutsKey) {
            value = row.workoutsFull;
        } else if (const Cell* cell = row.cell(column.key); cell && cell->sort) {
            value = cell->text;
        }
        if (value && !value->isEmpty())
            labelled.append(column.label + u": "_s + *value);
    }
    return labelled.join(u", "_s);
}

DayTableSection DayTableSection::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s), r.required<QString>(u"subtitle"_s),
            r.required<QList<Column>>(u"columns"_s), r.required<QList<Row>>(u"rows"_s),
            r.optional<QList<QString>>(u"compactColumns"_s)};
}

QString DashboardSectionView::id() const
{
    return std::visit(
        [](const auto& section) -> QString {
            using T = std::decay_t<decltype(section)>;
            // The last branch takes whatever type is left, so a new payload type without a branch
            // of its own would report itself as sources.
            if constexpr (std::is_same_v<T, ChartSection>)
                return rawValue(section.id);
            else if constexpr (std::is_same_v<T, TrainingSection>)
                return u"training"_s;
            else if constexpr (std::is_same_v<T, EmptyPeriodHint>)
                return emptyChartsID;
            else if constexpr (std::is_same_v<T, DayTableSection>)
                return u"dayTable"_s;
            else
                return u"sources"_s;
        },
        m_payload);
}

// Empty when the id text names no DashboardSectionID.
std::optional<DashboardSectionID> DashboardSectionView::sectionID() const { return fromRaw<DashboardSectionID>(id()); }

bool DashboardSectionView::isHalfWidth() const
{
    // Charts alone carry the flag; for another payload the pointer is null and the answer is
    // false.
    const ChartSection* chart = as<ChartSection>();
    return chart && chart->halfWidth;
}

DashboardSectionView DashboardSectionView::decode(const JSONValue& value)
{
    // The id is read first, on its own, because it decides which decoder gets the whole object.
    const QString id = ObjectReader(value).required<QString>(u"id"_s);
    if (fromRaw<ChartSectionID>(id))
        return DashboardSectionView(ChartSection::decode(value));
    if (id == u"training"_s)
        return DashboardSectionView(TrainingSection::decode(value));
    if (id == emptyChartsID)
        return DashboardSectionView(EmptyPeriodHint::decode(value));
    if (id == u"dayTable"_s)
        return DashboardSectionView(DayTableSection::decode(value));
    if (id == u"sources"_s)
        return DashboardSectionView(SourcesSection::decode(value));
    // A separate error lets a caller tell a section of unknown kind, which it may skip, from a
    // known one that is malformed.
    throw UnknownKind();
}

} // namespace DodiZavudiKit
