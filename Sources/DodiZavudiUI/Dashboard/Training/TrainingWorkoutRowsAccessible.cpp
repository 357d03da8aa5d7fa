/*
 * Builds the accessibility tree for the painted workout rows, which have no widgets of their own.
 * A factory registered with Qt wraps the list widget in one element, and that element creates a
 * child per row when it is first asked for. Children are stored by row key, and each looks up its
 * current index whenever it is queried. New data therefore needs no rebuilding here: a child
 * follows its row, or turns invalid when the row is gone.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutRowsAccessible.h"

#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutList.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

// One row, known by its key so it stays the same element when rows come and go around it.
class WorkoutRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    WorkoutRowAccessible(TrainingWorkoutRows* rows, QString key) : m_rows(rows), m_key(std::move(key)) {}

    // Searched anew on each call, since rows shift: a key at 1 in a, b, c is at 2 once a newer row
    // stands before a. The result is -1 when the key has gone or the widget has been destroyed.
    int index() const { return m_rows ? int(m_rows->keys().indexOf(m_key)) : -1; }
    bool isValid() const override { return index() >= 0; }
    // A row is no QObject, so Qt can't find this element through one; that is why the list
    // registers it by hand and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_rows ? m_rows->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_rows.data()); }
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
        // Assistive technology works in screen coordinates, while rowRect() is relative to the
        // widget.
        return QRect(m_rows->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = isValid() && m_rows->hasFocus() && m_rows->focusedRow() == index();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to come before the conversion to void*, because the action interface is the
        // second base class and its address differs from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_rows->open(index());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TrainingWorkoutRows> m_rows;
    QString m_key;
};

// The element of the whole list. It holds the ids of its children, while Qt's accessibility cache
// owns the registered objects behind them.
class WorkoutRowsAccessible : public QAccessibleWidget {
public:
    explicit WorkoutRowsAccessible(TrainingWorkoutRows* rows) : QAccessibleWidget(rows, QAccessible::List), m_rows(rows) {}
    ~WorkoutRowsAccessible() override
    {
        // Registered elements aren't freed along with the hash, so each is deleted through its id.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return m_rows->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Created on first request and reused afterwards, so a row keeps one identity for its
        // clients. An entry stays in the hash when its row disappears and serves again if the same
        // key comes back.
        const QString& key = m_rows->keys()[index];
        auto found = m_children.constFind(key);
        if (found == m_children.constEnd())
            found = m_children.insert(key, QAccessible::registerAccessibleInterface(new WorkoutRowAccessible(m_rows, key)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return int(m_rows->keys().indexOf(it.key()));
        // A child of another list isn't found and gives -1, as does an own child whose row is
        // gone.
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Only the height decides, since rows span the full width.
        const std::optional<int> row = m_rows->rowAt(m_rows->mapFromGlobal(QPoint(x, y)).y());
        return row ? child(*row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return m_rows->hasFocus() && m_rows->focusedRow() ? child(*m_rows->focusedRow()) : nullptr;
    }

private:
    TrainingWorkoutRows* m_rows;
    mutable QHash<QString, QAccessible::Id> m_children;
};

QAccessibleInterface* rowsFactory(const QString&, QObject* object)
{
    if (auto* rows = qobject_cast<TrainingWorkoutRows*>(object))
        return new WorkoutRowsAccessible(rows);
    // Null lets Qt go on to its other factories for objects that aren't workout rows.
    return nullptr;
}

} // namespace

void installWorkoutRowsAccessibility()
{
    // The static's initializer runs once, so repeated calls register the factory a single time.
    // installFactory() returns nothing, and the comma supplies the value to store.
    static const bool installed = (QAccessible::installFactory(rowsFactory), true);
    Q_UNUSED(installed);
}

} // namespace DodiZavudiUI
