/*
 * Presents rows that a widget paints itself to assistive technology as the children of a list. The
 * factory gives a widget that is also a PaintedRows a RowsAccessible, which creates a
 * RowAccessible for a row when it is first asked for. Both read labels, places and selection from
 * the PaintedRows at the time of the call. Rows are known by key, not by index, so an interface
 * stays with its row when the order changes.
 */
#include "DodiZavudiUI/Components/PaintedRows.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

// One painted row, which looks up its index anew for each query. A negative index means that the
// key or the widget is gone, and isValid() is then false.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(QWidget* widget, PaintedRows* rows, QString key)
        : m_widget(widget), m_rows(rows), m_key(std::move(key))
    {
    }

    // The guarded widget pointer is tested first because m_rows is a plain pointer into the same
    // object and dangles once the widget is destroyed.
    int index() const { return m_widget ? m_rows->rowIndex(m_key) : -1; }
    bool isValid() const override { return index() >= 0; }
    // No QObject stands behind a painted row, so window() and parent() answer through the widget.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_rows->accessibleLabel(index()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_rows->rowRect(index());
        // Only the corner is mapped from widget to screen coordinates; the size stays as it is.
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return m_rows->rowRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        const int row = index();
        if (row < 0)
            return state;
        // An empty answer means that the row cannot be selected at all; false means that it can be
        // but is not.
        if (const std::optional<bool> selected = m_rows->rowSelected(row)) {
            state.selectable = true;
            state.selected = *selected;
        }
        state.focused = m_widget->hasFocus() && m_rows->focusedRow() == row;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action base has its own address inside the object, and the void
        // pointer returned carries no type to correct it later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // A client may still hold the interface after its row has gone, so the row is looked up
        // again before it is activated.
        if (name == pressAction() && isValid())
            m_rows->activateRow(index());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    PaintedRows* m_rows;
    QString m_key;
};

// The rows widget: one child per row, each registered once and kept for the widget's life.
class RowsAccessible : public QAccessibleWidget {
public:
    RowsAccessible(QWidget* widget, PaintedRows* rows) : QAccessibleWidget(widget, QAccessible::List), m_rows(rows) {}
    ~RowsAccessible() override
    {
        // Registered interfaces belong to Qt's accessibility cache, so they are deleted through
        // their ids.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return m_rows->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const QString key = m_rows->rowKey(index);
        auto found = m_children.constFind(key);
        // Created at the first request and found by key afterwards, so repeated calls return the
        // same interface. Two rows with equal keys would share one.
        if (found == m_children.constEnd())
            found = m_children.insert(
                key, QAccessible::registerAccessibleInterface(new RowAccessible(widget(), m_rows, key)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares pointers without casting, so an interface that is not one of these rows gives
        // -1.
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return m_rows->rowIndex(it.key());
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Only the height counts: a point is turned from screen to widget coordinates and its x is
        // ignored.
        const std::optional<int> row = m_rows->rowAt(widget()->mapFromGlobal(QPoint(x, y)).y());
        return row ? child(*row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // The focused row is reported only while the widget itself has the keyboard focus.
        return widget()->hasFocus() && m_rows->focusedRow() ? child(*m_rows->focusedRow()) : nullptr;
    }

private:
    PaintedRows* m_rows;
    mutable QHash<QString, QAccessible::Id> m_children;
};

QAccessibleInterface* rowsFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* rows = dynamic_cast<PaintedRows*>(widget))
        return new RowsAccessible(widget, rows);
    // Null tells Qt to go on to the other factories, so other widgets keep their usual interfaces.
    return nullptr;
}

} // namespace

PaintedRows::PaintedRows()
{
    // A static local is initialised once, so the factory is installed with the first PaintedRows
    // and not again. The comma expression supplies the value, as installFactory() returns none.
    static const bool installed = (QAccessible::installFactory(rowsFactory), true);
    Q_UNUSED(installed);
}

} // namespace DodiZavudiUI
