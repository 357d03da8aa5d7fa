/*
 * Presents a table that a widget paints itself as an accessible table whose children are cells.
 * tableFactory gives a widget that is also a PaintedTable a TableAccessible, which makes its
 * CellAccessible children when first asked for and keeps them by row and column, with row -1 for
 * the heads. A cell holds just its widget and place and goes back through the table's interface
 * when called, so text, state and rectangle are read fresh from the model and the widget.
 * ChildLayout turns places into child numbers and back, both for tree queries and for focus
 * events, so the two agree.
 */
#include "DodiZavudiUI/Components/PaintedTable.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

using Cell = PaintedTable::Cell;

// The table's children: the column heads (when the model has any), then the cells row by row.
struct ChildLayout {
    int rows;
    int columns;
    bool heads;

    // Heads count as present once one column has a non-empty label; the loop stops there, and
    // columns without a label still get a head child.
    static ChildLayout of(const QAbstractItemModel& model)
    {
        const int columns = model.columnCount();
        bool heads = false;
        for (int c = 0; c < columns && !heads; ++c)
            heads = !model.headerData(c, Qt::Horizontal).toString().isEmpty();
        return {model.rowCount(), columns, heads};
    }
    int count() const { return (heads ? columns : 0) + rows * columns; }
    // The child index of a cell; a row of -1 is the head line.
    int index(int row, int column) const { return row < 0 ? column : (heads ? columns : 0) + row * columns + column; }
    // The inverse of index(). With heads and 3 columns, the cell in row 1, column 2 has index 3 +
    // 1 * 3 + 2 = 8; back from 8, body is 5, and 5 / 3 and 5 % 3 give row 1 and column 2.
    std::optional<std::pair<int, int>> at(int index) const
    {
        if (index < 0 || index >= count() || columns == 0)
            return std::nullopt;
        if (heads && index < columns)
            return std::pair(-1, index);
        const int body = index - (heads ? columns : 0);
        return std::pair(body / columns, body % columns);
    }
};

class CellAccessible;

class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TableAccessible(QWidget* widget, PaintedTable* table);
    ~TableAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : QAccessibleWidget::interface_cast(type);
    }

    const QAbstractItemModel& model() const { return m_table->tableModel(); }
    PaintedTable* table() const { return m_table; }
    ChildLayout layout() const { return ChildLayout::of(model()); }
    QAccessibleInterface* item(int row, int column) const;

    // QAccessibleInterface
    int childCount() const override { return layout().count(); }
    QAccessibleInterface* child(int index) const override
    {
        const auto at = layout().at(index);
        return at ? item(at->first, at->second) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const ChildLayout shape = layout();
        for (int r = 0; r < shape.rows; ++r)
            for (int c = 0; c < shape.columns; ++c)
                if (m_table->cellRect({r, c}).contains(local))
                    return item(r, c);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<Cell> focused = m_table->focusedCell();
        return widget()->hasFocus() && focused ? item(focused->row, focused->column) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Row -1 is refused here although item() takes it: heads are reached as children or
        // through a cell's columnHeaderCells().
        return row >= 0 && row < model().rowCount() && column >= 0 && column < model().columnCount() ? item(row, column) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const ChildLayout shape = layout();
        for (int r = 0; r < shape.rows; ++r)
            for (int c = 0; c < shape.columns; ++c)
                if (m_table->isCellSelected({r, c}))
                    cells.append(item(r, c));
        return cells;
    }
    QString columnDescription(int column) const override { return model().headerData(column, Qt::Horizontal).toString(); }
    QString rowDescription(int row) const override
    {
        return model().index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    }
    int columnCount() const override { return model().columnCount(); }
    int rowCount() const override { return model().rowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int r = 0; r < model().rowCount(); ++r)
            if (isRowSelected(r))
                rows.append(r);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        const int columns = model().columnCount();
        for (int c = 0; c < columns; ++c)
            if (!m_table->isCellSelected({row, c}))
                return false;
        // With no columns the loop finds no unselected cell; this keeps such a row from counting
        // as selected.
        return columns > 0;
    }
    // Selection follows what the table's own keys and clicks do; assistive technology presses cells.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    PaintedTable* m_table;
    // Ids of the cells made so far, by row and column. Mutable because const queries fill it
    // through item(); the destructor deletes what is registered here.
    mutable QHash<std::pair<int, int>, QAccessible::Id> m_children;
};

// One cell or column head, tied to a place and not to its content: after the model changes, the
// same object speaks for whatever then stands at that row and column. The place or the widget may
// be gone by the time of a call, so check isValid() or the table pointer before reading through
// it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    CellAccessible(QWidget* widget, int row, int column) : m_widget(widget), m_row(row), m_column(column) {}

    TableAccessible* tableAccessible() const
    {
        // The cast relies on tableFactory having made the widget's interface. The QPointer turns
        // null when the widget is destroyed, and the cell then has no table and reports itself
        // invalid.
        return m_widget ? static_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(m_widget.data())) : nullptr;
    }
    bool isHead() const { return m_row < 0; }

    bool isValid() const override
    {
        const TableAccessible* table = tableAccessible();
        // No lower bound is tested, as -1 is the valid row of a head. A cell beyond a shrunken
        // model turns invalid but stays registered, and is valid again if the model grows back.
        return table && m_row < table->model().rowCount() && m_column < table->model().columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return tableAccessible(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel& model = tableAccessible()->model();
        if (isHead())
            return t == QAccessible::Name ? model.headerData(m_column, Qt::Horizontal).toString() : QString();
        const QModelIndex index = model.index(m_row, m_column);
        if (t == QAccessible::Name)
            return index.data(Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const TableAccessible* table = tableAccessible();
        // A head takes its left edge and width from row 0 of its column, so cellRect() is asked
        // for row 0 even when the model has no rows.
        QRect local = table->table()->cellRect({std::max(m_row, 0), m_column});
        if (isHead())
            local = QRect(local.left(), 0, local.width(), 0);
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return isHead() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || isHead())
            return state;
        const PaintedTable* table = tableAccessible()->table();
        state.selectable = true;
        state.selected = table->isCellSelected({m_row, m_column});
        state.focusable = true;
        const std::optional<Cell> focused = table->focusedCell();
        // An empty optional equals no Cell, so nothing is focused when the table names no focused
        // cell.
        state.focused = m_widget->hasFocus() && focused == Cell{m_row, m_column};
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && !isHead())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        const TableAccessible* table = tableAccessible();
        if (!table || isHead() || !table->layout().heads)
            return {};
        return {table->item(-1, m_column)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableAccessible(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // isValid() also proves that the table pointer is not null, so it has to come before the
        // press. What pressCell() returns is dropped, as doAction() has no result.
        if (name == pressAction() && isValid())
            tableAccessible()->table()->pressCell({m_row, m_column});
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    int m_row;
    int m_column;
};

// The connection is to the model that tableModel() returns at this moment. Its lambda holds the
// widget and not this object, and the widget as context ends the connection when it is destroyed.
TableAccessible::TableAccessible(QWidget* widget, PaintedTable* table) : QAccessibleWidget(widget, QAccessible::Table), m_table(table)
{
    // The cells stay registered by place; a reset tells readers to read the table anew.
    QObject::connect(&model(), &QAbstractItemModel::modelReset, widget, [widget] {
        QAccessibleTableModelChangeEvent reset(widget, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    });
}

// Registering gave the cells to Qt's accessibility cache, which would keep them after the table's
// interface is gone; deleting by id frees both the cell and its registration.
TableAccessible::~TableAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

// Makes the cell on first request and hands out the same one afterwards, so a reader meets one
// stable element per place. The place is not checked here: callers are to pass one within the
// model, or row -1 for a head.
QAccessibleInterface* TableAccessible::item(int row, int column) const
{
    const std::pair key(row, column);
    auto found = m_children.constFind(key);
    if (found == m_children.constEnd())
        found = m_children.insert(key, QAccessible::registerAccessibleInterface(new CellAccessible(widget(), row, column)));
    return QAccessible::accessibleInterface(*found);
}

// Searches only the cells already made, which is enough because item() is their one source. A cell
// whose place has dropped out of the model gives -1.
int TableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child) {
            const ChildLayout shape = layout();
            return it.key().first < shape.rows && it.key().second < shape.columns ? shape.index(it.key().first, it.key().second) : -1;
        }
    return -1;
}

QAccessibleInterface* tableFactory(const QString&, QObject* object)
{
    // Both casts let null through, so an object that is no widget, or a widget that is no
    // PaintedTable, ends in null. The dynamic_cast crosses from QWidget to a sibling base class.
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* table = dynamic_cast<PaintedTable*>(widget))
        return new TableAccessible(widget, table);
    return nullptr;
}

} // namespace

PaintedTable::PaintedTable()
{
    // The static's initialiser runs once per process, so many tables install the factory a single
    // time; the comma expression just gives it a value.
    static const bool installed = (QAccessible::installFactory(tableFactory), true);
    Q_UNUSED(installed);
}

void PaintedTable::reportFocusedCell(QWidget* widget, Cell cell) const
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent moved(widget, QAccessible::Focus);
    // The event names the cell by child number, which must be counted as TableAccessible counts
    // it: with heads and 3 columns, cell (0, 1) is child 4.
    moved.setChild(ChildLayout::of(tableModel()).index(cell.row, cell.column));
    QAccessible::updateAccessibility(&moved);
}

} // namespace DodiZavudiUI
