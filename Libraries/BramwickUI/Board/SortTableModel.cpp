/*
 * Feeds a table view by pairing a line with a column: the line gives the row index, the column's
 * cell function turns it into text, and both lists are swapped inside one model reset so that no
 * view sees new columns with old lines.
 */
#include "BramwickUI/Board/SortTableModel.h"

namespace BramwickUI {

void SortTableModel::reset(QList<BWColumn> columns, QList<Line> lines)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_lines = std::move(lines);
    endResetModel();
}

int SortTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int SortTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SortTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Line& line = m_lines[index.row()];
    const BWColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A detail line has no cell texts of its own.
        if (line.detail || !column.cell)
            return {};
        return column.cell(line.row);
    case Qt::TextAlignmentRole:
        return int(column.frameAlignment());
    default:
        return {};
    }
}

} // namespace BramwickUI
