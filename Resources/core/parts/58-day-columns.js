// The stored days' values as columns: one typed array per value, NaN where a day lacks it, filled in one
// pass over a list of days. Figures, charts and the day table read thousands of days per answer, and a
// column costs neither a call per day nor a boxed number per value.
(function (lh) {
  "use strict";

  const COLUMN_NAMES = ["sleepMinutes", "deepMinutes", "steps", "activeKcal", "workoutMinutes", "distanceKm", "weightKg",
    "bodyFatPct", "restingHr", "hrvMs", "intakeKcal", "proteinG"];

  // NaN marks a day without the value.
  const isMissing = (value) => value !== value;
  const orMissing = (value) => value === null ? NaN : value;

  const filled = new WeakMap();   // per list of days, which does not change once built

  // The columns of a list of days, filled at least from index `from` to the newest day. They are filled
  // from the newest day back as far as asked: every period ends today, and a short one reads only its
  // last days of ten years.
  function dayColumns(days, from) {
    let columns = filled.get(days);
    if (columns === undefined) {
      columns = { filledFrom: days.length, values: Object.fromEntries(COLUMN_NAMES.map((name) => [name, new Float64Array(days.length)])) };
      filled.set(days, columns);
    }
    const start = Math.max(from, 0);
    if (start < columns.filledFrom) {
      fill(columns.values, days, start, columns.filledFrom);
      columns.filledFrom = start;
    }
    return columns.values;
  }

  function fill(columns, days, start, end) {
    const { sleepMinutes, deepMinutes, steps, activeKcal, workoutMinutes, distanceKm, weightKg, bodyFatPct, restingHr, hrvMs, intakeKcal, proteinG } = columns;
    for (let index = start; index < end; index++) {
      const day = days[index];
      sleepMinutes[index] = day.sleep ? day.sleep.minutes : NaN;
      deepMinutes[index] = orMissing(day.deepMinutes);
      steps[index] = orMissing(day.steps);
      activeKcal[index] = orMissing(day.activeKcal);
      weightKg[index] = orMissing(day.weightKg);
      bodyFatPct[index] = orMissing(day.bodyFatPct);
      restingHr[index] = orMissing(day.restingHr);
      hrvMs[index] = orMissing(day.hrvMs);
      intakeKcal[index] = orMissing(day.intakeKcal);
      proteinG[index] = orMissing(day.proteinG);
      // Added up in the workouts' order from zero, as a day's own sum is.
      const workouts = day.workouts;
      let minutes = 0;
      let distance = 0;
      for (let k = 0; k < workouts.length; k++) {
        minutes += workouts[k].minutes;
        distance += workouts[k].distanceKm;
      }
      workoutMinutes[index] = minutes;
      distanceKm[index] = distance;
    }
  }

  Object.assign(lh, { dayColumns, isMissing });
})(globalThis.__lhCoreParts);
