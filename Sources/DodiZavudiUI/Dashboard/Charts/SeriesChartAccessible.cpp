/*
 * Turns the increase and decrease actions of assistive technology into cursor steps on the chart,
 * leaving the rest to the base class.
 */
#include "DodiZavudiUI/Dashboard/Charts/SeriesChartAccessible.h"

#include "BramwickUI/AccessibleFactory.h"
#include "BramwickUI/Charts/ChartAccessible.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"

namespace DodiZavudiUI {

namespace {

class SeriesChartAccessible : public BramwickUI::ChartAccessible {
public:
    // The same chart fills both arguments, being a QWidget and a ChartPoints at once.
    explicit SeriesChartAccessible(SeriesChart* chart) : ChartAccessible(chart, chart), m_chart(chart) {}

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override
    {
        // Increase passes 1 and decrease -1; any other name falls through without effect.
        if (name == increaseAction() || name == decreaseAction())
            m_chart->accessibleAdjust(name == increaseAction() ? 1 : -1);
    }

private:
    SeriesChart* m_chart;
};

} // namespace

void installSeriesChartAccessible() { BramwickUI::installAccessibleFactory<SeriesChart, SeriesChartAccessible>(); }

} // namespace DodiZavudiUI
