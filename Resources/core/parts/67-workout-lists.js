// The workouts of a period as lists: newest first, linked to their calendar days, long lists cut.
(function (lh) {
  "use strict";

  const { ALL_SPORTS, daysBetween, demoCache, demoDays, formatNumberIn, text, workoutEntry } = lh;

  const LIST_LIMIT = 100;   // a list of ten years would be thousands of rows; the calendar reaches the rest

  // The period's workouts of a sport (or of all), newest first.
  function workoutsOf(period, sport) {
    return daysBetween(period.from, period.to).reverse().flatMap((day) => day.workouts.slice().reverse())
      .filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
  }

  // The period's `count` newest workouts, newest first, read back from its last day only as far as needed,
  // on the stored days themselves rather than a copy of the period's.
  function newestWorkouts(period, count) {
    const days = demoDays();   // first: it may build the days afresh
    const first = Math.max(period.from - demoCache.first, 0);
    const newest = [];
    for (let index = Math.min(period.to - demoCache.first, days.length - 1); index >= first && newest.length < count; index--) {
      const workouts = days[index].workouts;
      for (let k = workouts.length - 1; k >= 0 && newest.length < count; k--) newest.push(workouts[k]);
    }
    return newest;
  }

  // The links between workouts and calendar days, over all workouts even when the list is cut; the first
  // workout of a day is its earliest.
  function dayLinks(workouts) {
    const dayOf = {};
    const firstByDay = {};
    for (const workout of workouts.slice().reverse()) {
      const day = workout.start.slice(0, 10);
      dayOf[workout.start] = day;
      if (!firstByDay[day]) firstByDay[day] = workout.start;
    }
    return { dayOf, firstByDay };
  }

  // The newest workouts as list entries, with a note when older ones are left out.
  function workoutList(workouts, measures) {
    const shown = { list: workouts.slice(0, LIST_LIMIT).map((workout) => workoutEntry(workout, measures)) };
    if (workouts.length > LIST_LIMIT) {
      shown.listNote = text("main.workouts.listNote", { shown: formatNumberIn(LIST_LIMIT, 0), total: formatNumberIn(workouts.length, 0) });
    }
    return shown;
  }

  Object.assign(lh, { LIST_LIMIT, dayLinks, newestWorkouts, workoutList, workoutsOf });
})(globalThis.__lhCoreParts);
