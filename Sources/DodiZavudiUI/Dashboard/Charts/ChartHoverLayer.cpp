/*
 * Inverts the chart's linear x scale: a pointer location becomes a domain value, and the tab picks
 * the point for it. Hover and click share that lookup, so they agree on the point; anchorX runs
 * the scale forwards.
 */
#include "DodiZavudiUI/Dashboard/Charts/ChartHoverLayer.h"

namespace DodiZavudiUI {

std::optional<qint64> ChartHoverLayer::index(QPointF location) const
{
    const double x = location.x();
    const double y = location.y();
    // The negated test also turns away a NaN width, and it keeps the division below from zero.
    if (!(plotWidth > 0) || x < plotOrigin.x() || x > plotWidth + plotOrigin.x() || y < plotOrigin.y() ||
        y > plotHeight + plotOrigin.y())
        return std::nullopt;
    const auto domain = tab.xDomain(window);
    const double value = domain.lower + (x - plotOrigin.x()) / plotWidth * (domain.upper - domain.lower);
    const auto found = tab.index(value, window);
    if (!found || *found < 0 || *found >= tab.points.size())
        return std::nullopt;
    return found;
}

bool ChartHoverLayer::hover(State& state, std::optional<QPointF> location) const
{
    const auto found = location ? index(*location) : std::nullopt;
    // A point without rows clears the hover index, yet the result is still true.
    if (found && !tab.points[*found].rows.isEmpty()) {
        state.hoverIndex = found;
        state.pointerY = location->y();
    } else {
        state.hoverIndex.reset();
    }
    return found.has_value();
}

std::optional<QString> ChartHoverLayer::clickedDay(QPointF location) const
{
    const auto found = index(location);
    if (!found)
        return std::nullopt;
    return tab.points[*found].day;
}

double ChartHoverLayer::anchorX(qint64 index) const
{
    const auto domain = tab.xDomain(window);
    return plotWidth * ((double(index) - domain.lower) / (domain.upper - domain.lower)) + plotOrigin.x();
}

} // namespace DodiZavudiUI
