/*
 * Presents the rows of a painted table to assistive technology, although they are not widgets of
 * their own. A factory gives each DayTableRows widget a list interface, which makes one button
 * interface per row on first request and registers it with Qt. A row interface holds only the
 * widget and an index and asks the widget for label, place and state at each call. Its press
 * action goes through DayTableRows::select(), as a mouse press on the row does.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayTableAccessible.h"

#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

// Bound to a position, not to a day: after a sort or reload the same interface speaks for
// whichever day now stands at its index. If the table has become shorter, or the widget is gone,
// it turns invalid and gives empty answers.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(DayTableRows* rows, int index) : m_rows(rows), m_index(index) {}

    bool isValid() const override { return m_rows && m_index < m_rows->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_rows ? m_rows->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_rows.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_rows->accessibleLabel(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_rows->rowRect(m_index);
        return QRect(m_rows->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        if (isValid()) {
            state.selectable = true;
            // Selected means the row of the marked day, focused the row with the keyboard cursor;
            // the two can be different rows.
            state.selected = m_rows->isMarked(m_index);
            state.focused = m_rows->hasFocus() && m_rows->focusedRow() == m_index;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_rows->select(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<DayTableRows> m_rows;
    int m_index;
};

// The rows widget: one child per row, each registered once and kept for the widget's life.
class RowsAccessible : public QAccessibleWidget {
public:
    explicit RowsAccessible(DayTableRows* rows) : QAccessibleWidget(rows, QAccessible::List), m_rows(rows) {}
    ~RowsAccessible() override
    {
        // The row interfaces have no QObject whose end would remove them from Qt's cache, so they
        // are deleted here by their ids.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return m_rows->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Registered once per index, so repeated requests give the same interface, as
        // indexOfChild() needs to find it again by pointer.
        auto found = m_children.constFind(index);
        if (found == m_children.constEnd())
            found = m_children.insert(index, QAccessible::registerAccessibleInterface(new RowAccessible(m_rows, index)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, and only its height picks the row, since a row
        // spans the whole width.
        const std::optional<int> row = m_rows->rowAt(m_rows->mapFromGlobal(QPoint(x, y)).y());
        return row ? child(*row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return m_rows->hasFocus() && m_rows->focusedRow() ? child(*m_rows->focusedRow()) : nullptr;
    }

private:
    DayTableRows* m_rows;
    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface* rowsFactory(const QString&, QObject* object)
{
    if (auto* rows = qobject_cast<DayTableRows*>(object))
        return new RowsAccessible(rows);
    // Null lets Qt try its other factories for objects of other types.
    return nullptr;
}

} // namespace

void installDayTableAccessibility()
{
    // The static's initializer runs once, so repeated calls install one factory. Qt keeps the
    // interface it first made for an object, so this has to run before a rows widget is first
    // queried.
    static const bool installed = (QAccessible::installFactory(rowsFactory), true);
    Q_UNUSED(installed);
}

} // namespace DodiZavudiUI
