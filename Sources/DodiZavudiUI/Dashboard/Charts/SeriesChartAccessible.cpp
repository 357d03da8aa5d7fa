#include "DodiZavudiUI/Dashboard/Charts/SeriesChartAccessible.h"

#include "BramwickUI/AccessibleFactory.h"
#include "DodiZavudiKit/Chart/ChartDescription.h"
#include "DodiZavudiKit/Chart/ChartKeyboardCursor.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

using DodiZavudiKit::ChartKeyboardAccess;

class PointAccessible : public QAccessibleInterface {
public:
    PointAccessible(SeriesChart* chart, qint64 index) : m_chart(chart), m_index(index) {}

    bool isValid() const override { return m_chart && m_index < m_chart->tab().points.size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_chart.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? ChartKeyboardAccess::accessibilityValue(m_chart->tab().points[m_index])
                                                   : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The point's column of the chart.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const qint64 count = std::max<qint64>(1, m_chart->tab().points.size());
        const int width = std::max(1, int(m_chart->width() / count));
        const QPoint left = m_chart->mapToGlobal(QPoint(int(m_chart->width() * m_index / count), 0));
        return QRect(left, QSize(width, m_chart->height()));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = isValid() && m_chart->hasFocus() && m_chart->keyboardIndex() == m_index;
        return state;
    }

private:
    QPointer<SeriesChart> m_chart;
    qint64 m_index;
};

class SeriesChartAccessible : public QAccessibleWidget {
public:
    explicit SeriesChartAccessible(SeriesChart* chart) : QAccessibleWidget(chart, QAccessible::Chart), m_chart(chart) {}
    ~SeriesChartAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_points))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return m_chart->accessibleValue();
        if (t == QAccessible::Description && m_chart->accessibleDescription().isEmpty())
            return DodiZavudiKit::ChartDescription::of(m_chart->tab());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(m_chart->tab().points.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto found = m_points.constFind(index);
        if (found == m_points.constEnd())
            found = m_points.insert(index, QAccessible::registerAccessibleInterface(new PointAccessible(m_chart, index)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_points.constBegin(); it != m_points.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<qint64> index = m_chart->keyboardIndex();
        return m_chart->hasFocus() && index ? child(int(*index)) : nullptr;
    }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override
    {
        if (name == increaseAction() || name == decreaseAction())
            m_chart->accessibleAdjust(name == increaseAction() ? 1 : -1);
    }

private:
    SeriesChart* m_chart;
    mutable QHash<int, QAccessible::Id> m_points;
};

} // namespace

void installSeriesChartAccessible() { BramwickUI::installAccessibleFactory<SeriesChart, SeriesChartAccessible>(); }

} // namespace DodiZavudiUI
