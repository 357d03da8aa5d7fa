#pragma once

#include "BramwickUI/Environment.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiUI/Components/PaintedTable.h"
#include "DodiZavudiUI/Components/TextTableModel.h"

#include <QWidget>

namespace DodiZavudiUI {

// Tables inside it stretch their columns to the full width; set by a pair of section cards.
extern const BramwickUI::EnvironmentKey<bool> sportTableFills;

// One row of a sport table, painted; its table gives its cells to assistive technology.
class SportTableRow : public QWidget {
    Q_OBJECT

public:
    SportTableRow(QList<QString> cells, bool header, bool record, QWidget* parent = nullptr);

    void setColumns(QList<double> widths, QList<bool> trailing);
    int heightForWidths() const;
    const QList<QString>& cells() const { return m_cells; }
    bool record() const { return m_record; }
    static QFont font(bool header);
    // A column's share of the row, in the row's coordinates.
    QRect columnRect(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect(int column) const;

    QList<QString> m_cells;
    bool m_header;
    bool m_record;
    QList<double> m_widths;
    QList<bool> m_trailing;
};

// One table block: an optional header and body rows with measured columns, numeric columns on the
// trailing edge, a hairline under every row and one record row, whose label describes it to
// assistive technology, which reads the block as a table.
class SportTable : public QWidget, public PaintedTable {
    Q_OBJECT

public:
    explicit SportTable(DodiZavudiKit::SportBlock::Table table, QWidget* parent = nullptr);

    // The widths for an offered width, empty while it is not positive.
    QList<double> columnWidths(double width) const;
    QList<SportTableRow*> rows() const { return m_rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    const QAbstractItemModel& tableModel() const override { return m_model; }
    QRect cellRect(Cell cell) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int layOutRows(const QList<double>& widths, bool place);

    DodiZavudiKit::SportBlock::Table m_table;
    qint64 m_columns;
    QList<bool> m_trailing;
    QList<SportTableRow*> m_rows;
    TextTableModel m_model;
};

} // namespace DodiZavudiUI
