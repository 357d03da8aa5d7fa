#pragma once

namespace DodiZavudiUI {

// Gives the painted rows of the workout lists to assistive technology: one button per row, named by
// its texts, whose press opens the workout.
void installWorkoutRowsAccessibility();

} // namespace DodiZavudiUI
