/*
 * Holds a table of texts and serves it through Qt's model interface. setTable() compares the new
 * table with the held one and picks the mildest signal that fits: none, changed texts, or a reset.
 * Ragged input is allowed, as lookups by column fall back to an empty text.
 */
#include "DodiZavudiUI/Components/TextTableModel.h"

namespace DodiZavudiUI {

namespace {

int columnsOf(const TextTableModel::Table& table)
{
    // The widest line sets the width: 2 heads and a row of 3 texts make 3 columns, the third with
    // an empty head.
    qsizetype columns = table.heads.size();
    for (const QStringList& row : table.rows)
        columns = std::max(columns, row.size());
    return int(columns);
}

} // namespace

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::setTable(Table table)
{
    if (table == m_table)
        return;
    const int columns = columnsOf(table);
    if (columns != m_columns || table.rows.size() != m_table.rows.size()) {
        // Table and column count must change together between these two calls, since views drop
        // their indexes on a reset.
        beginResetModel();
        m_table = std::move(table);
        m_columns = columns;
        endResetModel();
        return;
    }
    // Both comparisons have to precede the move below, which overwrites the old table and empties
    // the new one.
    const bool headsChanged = table.heads != m_table.heads;
    const bool rowHeadsChanged = table.rowHeads != m_table.rowHeads;
    m_table = std::move(table);
    if (headsChanged && m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    if (rowHeadsChanged && rowCount() > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    // The whole body is reported, without finding out which cells differ.
    if (rowCount() > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1));
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_table.rows.at(index.row()).value(index.column());
    case Qt::AccessibleTextRole: {
        // Missing rows and columns both give an empty string here, which then falls back to the
        // shown text.
        const QString spoken = m_table.spoken.value(index.row()).value(index.column());
        return spoken.isEmpty() ? m_table.rows.at(index.row()).value(index.column()) : spoken;
    }
    case Qt::AccessibleDescriptionRole:
        return m_table.rowDescriptions.value(index.row());
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Vertical)
        return section >= 0 && section < rowCount() ? QVariant(m_table.rowHeads.value(section)) : QVariant();
    return section >= 0 && section < m_columns ? QVariant(m_table.heads.value(section)) : QVariant();
}

} // namespace DodiZavudiUI
