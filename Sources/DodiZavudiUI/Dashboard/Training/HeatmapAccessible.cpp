/*
 * Exposes the days of a heat map, which are painted and have no widgets of their own, to Qt
 * accessibility as children of one table element. Qt asks the installed factory for the heat map's
 * interface, which creates cell interfaces on demand and keeps their ids by grid position. A cell
 * stores its position, not its day, and looks the day up in the current weeks at each query, so it
 * can outlive a change of data.
 */
#include "DodiZavudiUI/Dashboard/Training/HeatmapAccessible.h"

#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

using DodiZavudiKit::HeatmapKeyboard;
using DodiZavudiKit::HeatmapPosition;

// The days of the grid in reading order of the columns: week by week, top to bottom.
QList<HeatmapPosition> dayPositions(const DodiZavudiKit::HeatmapWeeks& weeks)
{
    // Empty slots are skipped, so a child index is not a slot number. If the first week holds days
    // only in rows 2 to 6, its row 2 has index 0 and row 0 of the second week has index 5.
    QList<HeatmapPosition> found;
    for (qsizetype w = 0; w < weeks.size(); ++w)
        for (qsizetype d = 0; d < weeks[w].size() && d < 7; ++d)
            if (weeks[w][d])
                found.append({qint64(w), qint64(d)});
    return found;
}

class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CellAccessible(WorkoutHeatmap* heatmap, HeatmapPosition at) : m_heatmap(heatmap), m_at(at) {}

    // Empty once the heat map is gone or the position no longer holds a day; isValid turns false
    // in the same cases.
    std::optional<DodiZavudiKit::HeatmapCell> cell() const
    {
        return m_heatmap ? HeatmapKeyboard::cell(m_at, m_heatmap->weeks()) : std::nullopt;
    }
    bool isValid() const override { return cell().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_heatmap ? m_heatmap->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_heatmap.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const auto found = cell();
        return t == QAccessible::Name && found ? found->aria : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_heatmap)
            return {};
        // cellRect counts from the grid's corner; the origin shifts it into the canvas, and only
        // then can the canvas map it to the screen.
        const QRectF local = m_heatmap->grid().cellRect(m_at).translated(m_heatmap->canvas()->gridOrigin());
        return QRect(m_heatmap->canvas()->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }
    QAccessible::Role role() const override
    {
        const auto found = cell();
        // actionNames uses the same test, so an element is a button exactly when it offers the
        // press action.
        return found && found->inRange ? QAccessible::Button : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto found = cell();
        if (found) {
            state.selectable = true;
            // A found day implies that the heat map is alive, so m_heatmap needs no check of its
            // own here. Selection compares the day, focus compares the position.
            state.selected = m_heatmap->selectedDay() && *m_heatmap->selectedDay() == found->day;
            state.focused = m_heatmap->hasFocus() && m_heatmap->activeCell() == m_at;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action base is a second base class at its own address, so the pointer must be cast
        // to it before it leaves as void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        const auto found = cell();
        return found && found->inRange ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_heatmap)
            m_heatmap->selectCell(m_at);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<WorkoutHeatmap> m_heatmap;
    HeatmapPosition m_at;
};

// The heat map as a container of its days; the labels, months and empty slots are not in it.
class HeatmapAccessible : public QAccessibleWidget {
public:
    explicit HeatmapAccessible(WorkoutHeatmap* heatmap)
        : QAccessibleWidget(heatmap, QAccessible::Table), m_heatmap(heatmap)
    {
    }
    ~HeatmapAccessible() override
    {
        // Registering hands a cell to Qt's cache, which is why the map holds ids and the cells are
        // deleted through them.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(positions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<HeatmapPosition>& all = positions();
        if (index < 0 || index >= all.size())
            return nullptr;
        const HeatmapPosition at = all[index];
        // Looked up by position, not index: when new weeks shift the indexes, a cell already
        // handed out still stands for its position. The first request creates and registers it.
        auto found = m_children.constFind(at);
        if (found == m_children.constEnd())
            found = m_children.insert(at, QAccessible::registerAccessibleInterface(new CellAccessible(m_heatmap, at)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<HeatmapPosition>& all = positions();
        // Searches only the cells handed out so far. A cell whose position has since lost its day
        // is still in the map, but indexOf then gives -1.
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return int(all.indexOf(it.key()));
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF local = m_heatmap->canvas()->mapFromGlobal(QPoint(x, y)) - m_heatmap->canvas()->gridOrigin();
        const auto at = m_heatmap->grid().position(local);
        // Null in a gap or on an empty slot. Should the position be absent from the list, indexOf
        // gives -1, for which child returns null.
        return at ? child(int(positions().indexOf(*at))) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const auto at = m_heatmap->activeCell();
        return m_heatmap->hasFocus() && at ? child(int(positions().indexOf(*at))) : nullptr;
    }

private:
    const QList<HeatmapPosition>& positions() const
    {
        // Rebuilt only when the weeks differ from the last ones seen. The members are mutable
        // because Qt's const queries end up here.
        if (m_weeks != m_heatmap->weeks()) {
            m_weeks = m_heatmap->weeks();
            m_positions = dayPositions(m_weeks);
        }
        return m_positions;
    }

    WorkoutHeatmap* m_heatmap;
    mutable DodiZavudiKit::HeatmapWeeks m_weeks;
    mutable QList<HeatmapPosition> m_positions;
    mutable QHash<HeatmapPosition, QAccessible::Id> m_children;
};

QAccessibleInterface* heatmapFactory(const QString&, QObject* object)
{
    if (auto* heatmap = qobject_cast<WorkoutHeatmap*>(object))
        return new HeatmapAccessible(heatmap);
    // Null tells Qt that this factory does not handle the object, so other factories get their
    // turn.
    return nullptr;
}

} // namespace

void installHeatmapAccessibility()
{
    // A static local is initialised once, so repeated calls install the factory a single time; the
    // comma expression turns the void call into a value.
    static const bool installed = (QAccessible::installFactory(heatmapFactory), true);
    Q_UNUSED(installed);
}

} // namespace DodiZavudiUI
