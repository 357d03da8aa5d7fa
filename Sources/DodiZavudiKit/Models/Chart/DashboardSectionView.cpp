/*
 * Turns the JSON of one dashboard section into a typed payload and answers questions about it by
 * type. DashboardSectionView::decode reads the "id", picks the matching decoder and wraps its
 * result; id() later derives the same text from the payload, and sectionID() looks that text up
 * among the layout's sections. The texts in decode, in id() and in the layout's table must
 * therefore stay in step. The day table adds sort values, cell lookup and a spoken form of its
 * rows.
 */
#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// The lookup is dereferenced unchecked, so every ChartSectionID text must also be a
// DashboardSectionID text; a chart section added to one enum alone would make this undefined.
DashboardSectionID sectionID(ChartSectionID chart) { return *fromRaw<DashboardSectionID>(rawValue(chart)); }

template <JSONSource V> ChartSection ChartSection::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<ChartSectionID>(u"id"_s), r.template required<QString>(u"title"_s),
            r.template required<bool>(u"halfWidth"_s), r.template required<ChartView>(u"chart"_s)};
}

template <JSONSource V> TrainingSection::Chip TrainingSection::Chip::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s),
            r.template required<QString>(u"tooltip"_s)};
}

template <JSONSource V> TrainingSection TrainingSection::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // title and spoken are both QString and are filled by position, so these reads must keep the
    // field order.
    return {r.template required<QString>(u"title"_s), r.template required<QString>(u"spoken"_s),
            r.template required<QList<Chip>>(u"chips"_s)};
}

template <JSONSource V> SourcesSection SourcesSection::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"title"_s), r.template required<QList<QString>>(u"lines"_s),
            r.template required<QString>(u"rule"_s), r.template required<QString>(u"disclaimer"_s)};
}

// Normalising once here lets the comparisons work on plain characters: "é" as one code point and
// "e" with a combining accent become the same text.
DayTableSortValue::DayTableSortValue(QString text) : m_value(text.normalized(QString::NormalizationForm_C)) {}

// The variant compares the kind as well, so the number 5 and the text "5" differ.
bool DayTableSortValue::operator==(const DayTableSortValue& other) const { return m_value == other.m_value; }

bool DayTableSortValue::operator<(const DayTableSortValue& other) const
{
    // Two numbers compare by value, so 9 comes before 10; as texts, "10" would come first.
    if (number() && other.number())
        return *number() < *other.number();
    // Exactly one side is a number here, and it is the smaller one, so the answer is whether that
    // side is this one.
    if (number() || other.number())
        return number() != nullptr;
    // UTF-16 units would put characters beyond the basic plane before some of it.
    return text()->toUcs4() < other.text()->toUcs4();
}

template <JSONSource V> DayTableSortValue DayTableSortValue::decode(const V& value)
{
    // The number is tried first; a value that yields none has to decode as a text.
    if (const std::optional<double> number = value.ifNumber())
        return DayTableSortValue(*number);
    return DayTableSortValue(decodeValue<QString>(value));
}

template <JSONSource V> DayTableSection::Column DayTableSection::Column::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"key"_s), r.template required<QString>(u"label"_s),
            r.template required<bool>(u"sortable"_s)};
}

template <JSONSource V> DayTableSection::Cell DayTableSection::Cell::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"key"_s), r.template required<QString>(u"text"_s),
            r.template optional<DayTableSortValue>(u"sort"_s)};
}

std::optional<QString> DayTableSection::Row::workoutsTip(bool truncated) const
{
    // The full list is offered only when it tells more than the cell: when it differs from the
    // short text, or when the same text was cut off on screen.
    if (workoutsFull && (*workoutsFull != workoutsShort || truncated))
        return workoutsFull;
    return std::nullopt;
}

const DayTableSection::Cell* DayTableSection::Row::cell(const QString& key) const
{
    // A linear search; the pointer points into this row's cells and is valid only as long as they
    // are unchanged.
    for (const Cell& cell : cells)
        if (cell.key == key)
            return &cell;
    return nullptr;
}

template <JSONSource V> DayTableSection::Row DayTableSection::Row::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"day"_s), r.template required<QString>(u"label"_s),
            r.template required<QList<Cell>>(u"cells"_s), r.template required<QString>(u"workoutsShort"_s),
            r.template optional<QString>(u"workoutsFull"_s)};
}

// Walks the columns rather than the cells, so the parts follow column order and a cell whose key
// matches no column is not read. A row with 8000 steps and one run reads "Steps: 8000, Workouts:
// Run"; a row without values gives an empty text.
QString DayTableSection::accessibilityLabel(const Row& row) const
{
    QStringList labelled;
    for (const Column& column : columns) {
        std::optional<QString> value;
        // The workouts column takes its text from the row's own field, in full rather than in the
        // short form, and ignores any cell with that key.
        if (column.key == workoutsKey) {
            // A cell without a sort value is treated as having no value, so a placeholder text in
            // it is not read out.
            value = row.workoutsFull;
        } else if (const Cell* cell = row.cell(column.key); cell && cell->sort) {
            value = cell->text;
        }
        if (value && !value->isEmpty())
            labelled.append(column.label + u": "_s + *value);
    }
    return labelled.join(u", "_s);
}

template <JSONSource V> DayTableSection DayTableSection::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"title"_s), r.template required<QString>(u"subtitle"_s),
            r.template required<QList<Column>>(u"columns"_s), r.template required<QList<Row>>(u"rows"_s),
            r.template optional<QList<QString>>(u"compactColumns"_s)};
}

// Only a chart section carries its own id; the other kinds have one fixed text each, so two
// sections of the same such kind share an identity. The last branch stands for SourcesSection, and
// a new payload type would land there unless it gets its own branch.
QString DashboardSectionView::id() const
{
    return std::visit(
        [](const auto& section) -> QString {
            using T = std::decay_t<decltype(section)>;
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

// The placeholder's text names no layout section, so the lookup comes back empty for it.
std::optional<DashboardSectionID> DashboardSectionView::sectionID() const { return fromRaw<DashboardSectionID>(id()); }

bool DashboardSectionView::isHalfWidth() const
{
    // Only charts can be half width; every other payload gives a null pointer here and so false.
    const ChartSection* chart = as<ChartSection>();
    return chart && chart->halfWidth;
}

template <JSONSource V> DashboardSectionView DashboardSectionView::decode(const V& value)
{
    // The id is read through a temporary reader; the decoder chosen below then opens the same
    // value again and reads all its fields itself.
    const QString id = ObjectReaderOf(value).template required<QString>(u"id"_s);
    // One test covers every chart kind, since ChartSection decodes its id again; a new chart id
    // needs no further branch here.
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
    throw UnknownKind();
}

DZ_DECODE_FROM_BOTH_SOURCES(ChartSection);
DZ_DECODE_FROM_BOTH_SOURCES(TrainingSection::Chip);
DZ_DECODE_FROM_BOTH_SOURCES(TrainingSection);
DZ_DECODE_FROM_BOTH_SOURCES(SourcesSection);
DZ_DECODE_FROM_BOTH_SOURCES(DayTableSortValue);
DZ_DECODE_FROM_BOTH_SOURCES(DayTableSection::Column);
DZ_DECODE_FROM_BOTH_SOURCES(DayTableSection::Cell);
DZ_DECODE_FROM_BOTH_SOURCES(DayTableSection::Row);
DZ_DECODE_FROM_BOTH_SOURCES(DayTableSection);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardSectionView);

} // namespace DodiZavudiKit
