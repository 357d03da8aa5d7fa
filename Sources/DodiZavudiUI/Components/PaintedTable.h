#pragma once

#include <QRect>

#include <optional>

class QAbstractItemModel;
class QWidget;

namespace DodiZavudiUI {

// A widget that paints a table itself from an item model and gives it to assistive technology as
// Qt's table: rows, columns, column heads and cells, each cell with its place, focus, selection and
// press action. Its accessible name is the table's caption. Widgets inherit it next to QWidget.
class PaintedTable {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };

    PaintedTable();
    virtual ~PaintedTable() = default;

    virtual const QAbstractItemModel& tableModel() const = 0;
    // Where a cell is painted, in the widget's coordinates.
    virtual QRect cellRect(Cell cell) const = 0;
    virtual std::optional<Cell> focusedCell() const { return std::nullopt; }
    virtual bool isCellSelected(Cell) const { return false; }
    // What a press on the cell does; false where it does nothing.
    virtual bool pressCell(Cell) { return false; }

protected:
    // Tells assistive technology that keyboard focus moved to a cell of the widget.
    void reportFocusedCell(QWidget* widget, Cell cell) const;
};

} // namespace DodiZavudiUI
