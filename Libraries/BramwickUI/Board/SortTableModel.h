#pragma once

#include "BramwickUI/Board/BWColumn.h"

#include <QAbstractTableModel>

namespace BramwickUI {

// The shown lines of a sortable table: one per shown row, followed by a detail line for an expanded
// row. Cells are the columns' texts, read by row index when painted.
class SortTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Line {
        int row = 0;
        bool detail = false;
        bool operator==(const Line&) const = default;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void reset(QList<BWColumn> columns, QList<Line> lines);
    const QList<Line>& lines() const { return m_lines; }
    const QList<BWColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<BWColumn> m_columns;
    QList<Line> m_lines;
};

} // namespace BramwickUI
