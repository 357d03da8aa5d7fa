// A period's workouts added up, in all and per sport, as the training section and the workout chart's bars
// show them.
(function (lh) {
  "use strict";

  const { demoCache, demoDays } = lh;

  const kept = new WeakMap();   // per list of days, which does not change once built

  // The number and minutes of the workouts from day number `from` to `to`, in all and per sport in the
  // order the sports first appear; added up once per period, on the stored days themselves.
  function workoutTotals(from, to) {
    const days = demoDays();   // first: it may build the days afresh
    if (!kept.has(days)) kept.set(days, new Map());
    const periods = kept.get(days);
    const key = from + "|" + to;
    if (!periods.has(key)) periods.set(key, addedUp(days, Math.max(from - demoCache.first, 0), Math.min(to - demoCache.first, days.length - 1)));
    return periods.get(key);
  }

  function addedUp(days, first, last) {
    const totals = { count: 0, minutes: 0, bySport: new Map() };
    for (let index = first; index <= last; index++) {
      const workouts = days[index].workouts;
      for (let k = 0; k < workouts.length; k++) {
        const { sport, minutes } = workouts[k];
        let own = totals.bySport.get(sport);
        if (own === undefined) {
          own = { count: 0, minutes: 0 };
          totals.bySport.set(sport, own);
        }
        own.count++;
        own.minutes += minutes;
        totals.count++;
        totals.minutes += minutes;
      }
    }
    return totals;
  }

  Object.assign(lh, { workoutTotals });
})(globalThis.__lhCoreParts);
