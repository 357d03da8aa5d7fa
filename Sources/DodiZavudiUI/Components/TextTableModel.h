#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace DodiZavudiUI {

// The texts of a card's table as Qt's item model: one text per cell, a head label per column and
// per row, an optional description per row (what marks it, such as a record) and, where a cell is
// read out otherwise than it shows, the text read. Rows without a text for a column hold an empty
// one. A new table of the same shape changes the texts in place, so views and assistive technology
// keep their place; any other shape resets the model.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Table {
        QStringList heads;
        QList<QStringList> rows;
        QStringList rowDescriptions;
        QStringList rowHeads;
        // Per row and column; an empty or missing text reads the shown one.
        QList<QStringList> spoken;
        bool operator==(const Table&) const = default;
    };

    explicit TextTableModel(QObject* parent = nullptr);

    void setTable(Table table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Table m_table;
    int m_columns = 0;
};

} // namespace DodiZavudiUI
