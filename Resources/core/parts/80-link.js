// The link methods.
(function (lh) {
  "use strict";

  const { DEMO_SPAN_DAYS, PROFILE_RANGES, dayAt, demoDays, invalidParams, measurementCount, numberOfKey,
    requireString, text } = lh;

  // ---------------------------------------------------------------- link methods

  function daySummary(day) {
    return {
      day: day.day,
      steps: day.steps,
      activeKcal: day.activeKcal,
      restingHr: day.restingHr,
      hrvMs: day.hrvMs,
      weightKg: day.weightKg,
      sleepMinutes: day.sleep ? day.sleep.minutes : null,   // a missed night is a gap
      workouts: day.workouts.map((workout) => ({ id: workout.id, sport: workout.sport, minutes: workout.minutes })),
    };
  }

  function findDay(params) {
    const number = numberOfKey(requireString(params, "day"));
    if (number === null) throw invalidParams();
    return dayAt(number);
  }

  function linkRange(params) {
    const count = params.days === undefined ? 7 : params.days;
    if (!Number.isInteger(count) || count < 1 || count > DEMO_SPAN_DAYS) throw invalidParams();
    return { days: demoDays().slice(-count).map(daySummary) };
  }

  function linkText(params) {
    const day = findDay(params);
    if (!day) return { text: text("main.link.noData") };
    const shown = (value) => value === null ? text("main.format.noValue") : value;
    return { text: text("main.link.daySummary", { day: day.day, steps: shown(day.steps), sleep: shown(day.sleep ? day.sleep.minutes : null), restingHr: shown(day.restingHr) }) };
  }

  function linkWorkout(params) {
    const id = requireString(params, "id");
    const day = id.startsWith("demo-") ? dayAt(numberOfKey(id.slice(5, 15))) : null;
    const workout = day ? day.workouts.find((candidate) => candidate.id === id) : null;
    if (!workout) throw invalidParams();
    const { sport, startAt, end, minutes, distanceKm, avgHr } = workout;
    return { id, sport, start: startAt, end, minutes, distanceKm, avgHr };
  }


  function linkMeasurements() {
    const days = demoDays();
    return { count: measurementCount(days), firstDay: days.length ? days[0].day : null, lastDay: days.length ? days[days.length - 1].day : null };
  }

  function linkProfile() {
    const profile = {};
    for (const key of Object.keys(PROFILE_RANGES).concat("sex")) profile[key] = lh.state.profile[key] === undefined ? null : lh.state.profile[key];
    return profile;
  }

  Object.assign(lh, { daySummary, findDay, linkMeasurements, linkProfile, linkRange, linkText, linkWorkout });
})(globalThis.__lhCoreParts);
