#pragma once

namespace DodiZavudiUI {

// Gives a series chart to assistive technology: named by its title, described by its series, period,
// last value and figures, valued by the point under the cursor, adjustable as the arrow keys are, and
// holding its points as children, so that the cursor's point is reported as the focused child while
// the arrows move it.
void installSeriesChartAccessible();

} // namespace DodiZavudiUI
