// The demo health data: ten years of a person's days, built from a fixed seed.
(function (lh) {
  "use strict";

  const { dateOfNumber, dayKey, dayNumberOf, dayRandom, localMinuteKey } = lh;

  // ---------------------------------------------------------------- a person's days

  // A day's values come from its own seeded numbers and from episodes seeded per week (travel, holidays,
  // illness) and per six-week block (training phase), so a day keeps its values whatever today is. Only
  // the last days before today follow the present: a tense stretch of evenings and a scale left at home.
  const SPORTS = ["running", "cycling", "walking", "strength", "swimming"];
  const SPEED_KMH = { running: 10.8, cycling: 26, walking: 5.2, strength: 0, swimming: 2.4 };
  const AVG_HR = { running: 148, cycling: 136, walking: 108, strength: 118, swimming: 130 };
  const MINUTES = { running: [30, 45], cycling: [45, 105], walking: [40, 80], strength: [35, 25], swimming: [30, 20] };
  const INDOOR_SHARE = { running: 0.15, cycling: 0.25, walking: 0, strength: 1, swimming: 1 };
  const WORKOUT_CHANCE = { build: 0.72, base: 0.55, easy: 0.3 };
  const TENSE_DAYS = [1, 4];   // days before today
  const SCALE_AWAY_DAYS = 12;
  const WEIGHED_AT_HOME_DAYS = 14;   // before the scale went away: at home, weighed on every scale day

  const round1 = (value) => Math.round(value * 10) / 10;
  const weekOf = (number) => Math.floor((number + 3) / 7);   // weeks from Monday

  function episodes(number, back) {
    const week = (salt) => dayRandom(weekOf(number), 5000 + salt);
    const date = dateOfNumber(number);
    const yearDay = number - dayNumberOf(new Date(date.getFullYear(), 0, 1));
    const summer = date.getMonth() === 6 || date.getMonth() === 7;
    const travel = week(1) < 0.05;
    const phaseDraw = dayRandom(Math.floor(number / 42), 6000);
    return {
      travel,
      holiday: !travel && (week(2) < 0.05 || (summer && week(3) < 0.3)),
      ill: !travel && week(4) < 0.035,
      phase: phaseDraw < 0.35 ? "build" : phaseDraw < 0.8 ? "base" : "easy",
      logging: dayRandom(Math.floor(number / 56), 7000) < 0.45,
      tense: back >= TENSE_DAYS[0] && back <= TENSE_DAYS[1],
      scaleAway: back < SCALE_AWAY_DAYS,
      weighedAtHome: back >= SCALE_AWAY_DAYS && back < SCALE_AWAY_DAYS + WEIGHED_AT_HOME_DAYS,
      season: Math.cos(2 * Math.PI * (yearDay - 196) / 365.25),   // 1 in mid-July, -1 in mid-January
    };
  }

  function pickSport(draw, times, season) {
    const weights = {
      running: 0.34,
      cycling: 0.18 + 0.14 * season,
      walking: 0.12 + (times.holiday ? 0.3 : 0),
      strength: 0.2 - 0.08 * season,
      swimming: 0.08 + 0.05 * season,
    };
    const total = SPORTS.reduce((sum, sport) => sum + weights[sport], 0);
    let left = draw * total;
    return SPORTS.find((sport) => (left -= weights[sport]) < 0) || "running";
  }

  function demoWorkouts(date, number, r, times) {
    const weekday = date.getDay();
    let chance = times.ill ? 0 : WORKOUT_CHANCE[times.phase] * (weekday === 1 ? 0.35 : 1) * (times.travel ? 0.4 : 1);
    const count = r(20) >= chance ? 0 : times.phase === "build" && r(21) < 0.16 ? 2 : 1;
    const workouts = [];
    for (let index = 0; index < count; index++) {
      const s = (salt) => r(40 + index * 20 + salt);
      const sport = pickSport(s(1), times, times.season);
      const morning = count === 2 ? index === 0 : s(2) < 0.3;
      const long = (weekday === 0 || weekday === 6) && sport !== "strength" && s(3) < 0.4;
      const minutes = Math.round(MINUTES[sport][0] + s(4) * MINUTES[sport][1] * (long ? 1.8 : 1));
      const startAt = new Date(date.getFullYear(), date.getMonth(), date.getDate(), morning ? 6 : 17, morning ? 30 + Math.floor(s(5) * 80) : 15 + Math.floor(s(5) * 120)).getTime();
      const indoor = s(6) < INDOOR_SHARE[sport];
      const distanceKm = Math.round(SPEED_KMH[sport] * (minutes / 60) * (0.9 + s(7) * 0.2) * 100) / 100;
      workouts.push({
        id: "demo-" + dayKey(date) + (index ? "-" + (index + 1) : ""),
        start: localMinuteKey(startAt),
        sport,
        startAt,
        end: startAt + minutes * 60000,
        minutes,
        distanceKm,
        route: !indoor && distanceKm > 0,
        climbM: !indoor && distanceKm > 0 ? Math.round(distanceKm * (sport === "cycling" ? 9 : 6) * (0.4 + s(8))) : 0,
        avgHr: Math.round(AVG_HR[sport] + (s(9) - 0.5) * 18 + (long ? -4 : 0)),
        kcal: Math.round(minutes * (sport === "walking" ? 4.5 : 7 + s(10) * 4)),
      });
    }
    return workouts;
  }

  function demoDay(date, back) {
    const number = dayNumberOf(date);
    const r = (salt) => dayRandom(number, salt);
    const times = episodes(number, back);
    const { travel, holiday, ill, phase, tense, season } = times;
    const weekend = date.getDay() === 0 || date.getDay() === 6;
    const workouts = demoWorkouts(date, number, r, times);
    const workoutKcal = workouts.reduce((sum, workout) => sum + workout.kcal, 0);
    const nightMissed = (travel && r(30) < 0.55) || r(31) < 0.035;
    const worn = !(r(32) < 0.025 || (travel && r(33) < 0.35));
    const sleepMinutes = Math.round(425 - 22 * season + (weekend ? 35 : 0) + (ill ? 45 : 0) - (tense ? 35 : 0) + (r(1) - 0.5) * 100);
    const bedtime = new Date(date.getFullYear(), date.getMonth(), date.getDate() - 1, 22, 10 + Math.floor(r(2) * 80) + (weekend ? 40 : 0) + (tense ? 50 : 0));
    const sleep = nightMissed ? null : { start: bedtime.getTime(), end: bedtime.getTime() + (sleepMinutes + 25) * 60000, minutes: sleepMinutes };
    const phaseShift = phase === "build" ? 1 : phase === "easy" ? -1 : 0;
    const restingHr = Math.round(55 + 2.2 * Math.sin(number / 700) - 1.6 * phaseShift + (ill ? 6.5 : 0) + (travel ? 2 : 0) + (tense ? 6 : 0) + (r(5) - 0.5) * 4);
    const hrvMs = Math.round(50 + 7 * Math.sin(number / 650 + 1) - 3.5 * phaseShift - (ill ? 15 : 0) - (tense ? 17 : 0) - (travel ? 5 : 0) + (r(6) - 0.5) * 14);
    const steps = Math.max(Math.round(6800 + 2600 * season + (weekend ? 1200 : 0) + (holiday ? 3800 : 0) + (travel ? 2400 : 0) - (ill ? 4200 : 0) + r(3) * 4200
      + workouts.reduce((sum, workout) => sum + (workout.sport === "running" || workout.sport === "walking" ? workout.minutes * 120 : 0), 0)), 600);
    // The recent weeks always hold weigh-ins, so the body figures have data whatever today is.
    const scaleDay = [1, 4, 6].includes(date.getDay());
    const weighed = !times.scaleAway && (times.weighedAtHome ? scaleDay : !travel && !holiday && r(35) < (scaleDay ? 0.8 : 0.04));
    const logged = times.logging && r(36) < 0.85;
    return {
      day: dayKey(date),
      number,
      worn,
      sleep,
      deepMinutes: sleep ? Math.round(sleepMinutes * (0.13 + r(15) * 0.08 - (tense ? 0.04 : 0))) : null,
      remMinutes: sleep ? Math.round(sleepMinutes * (0.18 + r(16) * 0.06)) : null,
      steps: worn ? steps : null,
      activeKcal: worn ? Math.round(230 + steps * 0.022 + workoutKcal * 0.7 + r(4) * 120) : null,
      restingHr: worn || sleep ? restingHr : null,
      hrvMs: sleep && r(34) >= 0.08 ? Math.max(hrvMs, 12) : null,
      weightKg: weighed ? round1(76.2 + 2.4 * Math.sin(number / 900) - 0.9 * season - (ill ? 0.7 : 0) - 0.3 * phaseShift + (r(7) - 0.5) * 0.8) : null,
      bodyFatPct: weighed ? round1(19 + 1.6 * Math.sin(number / 900) - 0.6 * season + (r(14) - 0.5) * 0.8) : null,
      intakeKcal: logged ? Math.round(2100 + (weekend ? 300 : 0) + workoutKcal * 0.5 + (r(37) - 0.5) * 600) : null,
      proteinG: logged ? Math.round(95 + (r(38) - 0.5) * 50) : null,
      workouts,
    };
  }

  const MEASUREMENTS_PER_WORKOUT = 5;
  const DEMO_SPAN_DAYS = 3653;   // ten years: dashboards keep years of history and must stay fast with it

  const demoCache = { today: null, zone: null, days: [], first: 0, source: null };   // changed in place: other parts hold it

  // Days and their times are local: another time zone makes other days (its offsets now and half a year
  // ago tell it from the one before, summer time included).
  const zoneOf = (now) => now.getTimezoneOffset() + "|" + new Date(now.getTime() - 182 * 86400000).getTimezoneOffset();

  const counted = new WeakMap();   // per list of days, which does not change once built

  // A day's present measurements and a few per workout, read by name and counted as numbers: a lookup by
  // a key held in a list, or a sum of booleans, costs many times as much before the code is fast.
  const measurementsOf = (day) => (day.sleep === null ? 0 : 1) + (day.deepMinutes === null ? 0 : 1) + (day.remMinutes === null ? 0 : 1)
    + (day.steps === null ? 0 : 1) + (day.activeKcal === null ? 0 : 1) + (day.restingHr === null ? 0 : 1) + (day.hrvMs === null ? 0 : 1)
    + (day.weightKg === null ? 0 : 1) + (day.bodyFatPct === null ? 0 : 1) + (day.intakeKcal === null ? 0 : 1) + (day.proteinG === null ? 0 : 1)
    + day.workouts.length * MEASUREMENTS_PER_WORKOUT;

  // The span ends today; it is built again on the next day or in another time zone. A host may ask for a
  // shorter span. Its days are counted as they are made: a loop of its own over ten years costs a
  // first answer milliseconds while its code is still slow.
  function builtDemo() {
    const today = new Date();
    const span = Number.isInteger(lh.host.demoDays) && lh.host.demoDays > 0 ? Math.min(lh.host.demoDays, DEMO_SPAN_DAYS) : DEMO_SPAN_DAYS;
    const days = [];
    let measurements = 0;
    for (let back = span - 1; back >= 0; back--) {
      const day = demoDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - back), back);
      measurements += measurementsOf(day);
      days.push(day);
    }
    counted.set(days, measurements);
    return days;
  }

  // The clock and the zone are read once per stretch of work, until its promise callbacks run: an answer
  // asks for the days thousands of times, and so draws on one history even when midnight passes during it.
  let clock = null;

  function readClock() {
    if (clock === null) {
      const now = new Date();
      clock = { today: dayNumberOf(now), zone: zoneOf(now) };
      Promise.resolve().then(() => { clock = null; });
    }
    return clock;
  }

  // The days every figure is drawn from: the demo's, or those a phone import stored (each import a new source).
  function demoDays() {
    const source = lh.state.healthData === "demo" ? "demo" : lh.state.healthData === "imported" ? lh.state.appleDays : null;
    if (source === null) return [];
    const { today, zone } = readClock();
    if (demoCache.today !== today || demoCache.zone !== zone || demoCache.source !== source) {
      const days = source === "demo" ? builtDemo() : lh.importedDays();
      Object.assign(demoCache, { today, zone, days, first: days.length ? days[0].number : 0, source });
    }
    return demoCache.days;
  }

  // The stored day of a day number, or null outside the data (or for no number).
  function dayAt(number) {
    if (number === null) return null;
    const days = demoDays();
    const index = number - demoCache.first;
    return index >= 0 && index < days.length ? days[index] : null;
  }

  // The values the data holds: each present measurement of a day, and a few per workout.
  function measurementCount(days) {
    if (!counted.has(days)) {
      let count = 0;
      for (let index = 0; index < days.length; index++) count += measurementsOf(days[index]);
      counted.set(days, count);
    }
    return counted.get(days);
  }

  Object.assign(lh, { DEMO_SPAN_DAYS, SPORTS, dayAt, demoCache, demoDays, measurementCount });
})(globalThis.__lhCoreParts);
