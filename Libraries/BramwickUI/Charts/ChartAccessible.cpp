/*
 * Presents a chart's points to assistive technology as list items under the chart's own interface.
 * A child is made and registered with QAccessible the first time its index is asked for, and its
 * id is kept in m_children. Children hold no text or geometry but ask ChartPoints by index on each
 * call, so changed points need no rebuilding. When the cursor moves, reportChartCursor sends the
 * events that lead a reader back to these interfaces.
 */
#include "BramwickUI/Charts/ChartAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace BramwickUI {

namespace {

// One point of the chart, known by its index alone. It has no QObject of its own, so it borrows
// the chart for its window, parent and focus, and turns invalid when the chart is destroyed or the
// point count no longer covers its index.
class PointAccessible : public QAccessibleInterface {
public:
    PointAccessible(QWidget* chart, ChartPoints* points, int index) : m_chart(chart), m_points(points), m_index(index)
    {
    }

    // The guarded chart pointer is tested first, so the points are not asked once the widget is
    // gone.
    bool isValid() const override { return m_chart && m_index < m_points->accessiblePointCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_chart.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_points->accessiblePointText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The points answer in chart coordinates but accessibility works in screen ones; only the
        // corner needs mapping, the size carries over.
        const QRect local = m_points->accessiblePointRect(m_index);
        return QRect(m_chart->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = m_chart && m_chart->focusPolicy() != Qt::NoFocus;
        // An empty optional equals no index, so without a keyboard point no child claims the
        // focus.
        state.focused = isValid() && m_chart->hasFocus() && m_points->accessibleKeyboardPoint() == m_index;
        return state;
    }

private:
    QPointer<QWidget> m_chart;
    ChartPoints* m_points;
    int m_index;
};

} // namespace

ChartAccessible::ChartAccessible(QWidget* chart, ChartPoints* points)
    : QAccessibleWidget(chart, QAccessible::Chart), m_points(points)
{
}

ChartAccessible::~ChartAccessible()
{
    // Registration handed the children to QAccessible, so they are deleted through their ids.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

QString ChartAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return m_points->accessibleValue();
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return m_points->accessibleSummary();
    return QAccessibleWidget::text(t);
}

int ChartAccessible::childCount() const { return m_points->accessiblePointCount(); }

QAccessibleInterface* ChartAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Keyed by index, so repeated requests return the same interface. Entries beyond a shrunken
    // count stay stored but are refused by the range check above, and serve again if the count
    // grows back.
    auto found = m_children.constFind(index);
    if (found == m_children.constEnd())
        found = m_children.insert(
            index, QAccessible::registerAccessibleInterface(new PointAccessible(widget(), m_points, index)));
    return QAccessible::accessibleInterface(*found);
}

int ChartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() < childCount() ? it.key() : -1;
    return -1;
}

QAccessibleInterface* ChartAccessible::focusChild() const
{
    const std::optional<int> index = m_points->accessibleKeyboardPoint();
    return widget()->hasFocus() && index ? child(*index) : nullptr;
}

void reportChartCursor(QWidget* chart, const ChartPoints& points)
{
    QAccessibleValueChangeEvent changed(chart, points.accessibleValue());
    QAccessible::updateAccessibility(&changed);
    if (const std::optional<int> index = points.accessibleKeyboardPoint();
        index && chart->hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent moved(chart, QAccessible::Focus);
        // The event names the chart and a child index, which Qt resolves through the chart
        // interface's child().
        moved.setChild(*index);
        QAccessible::updateAccessibility(&moved);
    }
}

} // namespace BramwickUI
