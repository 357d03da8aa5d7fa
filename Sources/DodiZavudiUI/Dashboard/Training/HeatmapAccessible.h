#pragma once

namespace DodiZavudiUI {

// Gives the painted cells of the workout heat maps to assistive technology: one element per day,
// named by its text, a button with a press action inside the period, selected on the selected day.
void installHeatmapAccessibility();

} // namespace DodiZavudiUI
