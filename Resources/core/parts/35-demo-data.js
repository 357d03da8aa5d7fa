// The demo health data, built per day from a fixed seed.
(function (lh) {
  "use strict";

  const { DEMO_SEED, isText, pad2 } = lh;

  // ---------------------------------------------------------------- demo health data

  // One value per day from a fixed seed and the day's number, so a day keeps its values whatever today is.
  function dayRandom(dayNumber, salt) {
    let x = (DEMO_SEED ^ Math.imul(dayNumber + 1, 0x9e3779b1) ^ Math.imul(salt + 1, 0x85ebca6b)) >>> 0;
    x = Math.imul(x ^ (x >>> 16), 0x7feb352d) >>> 0;
    x = Math.imul(x ^ (x >>> 15), 0x846ca68b) >>> 0;
    return ((x ^ (x >>> 16)) >>> 0) / 4294967296;
  }

  function dayKey(date) {
    const pad = (n, width) => String(n).padStart(width, "0");
    return pad(date.getFullYear(), 4) + "-" + pad(date.getMonth() + 1, 2) + "-" + pad(date.getDate(), 2);
  }

  // Days are numbered by their local calendar date, so a number stays one calendar day across clock changes.
  const dayNumberOf = (date) => Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86400000);
  const dateOfNumber = (number) => {
    const utc = new Date(number * 86400000);
    return new Date(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate());
  };
  const keyOfNumber = (number) => dayKey(dateOfNumber(number));

  // The day number of a "YYYY-MM-DD" text, or null when it names no calendar day.
  function numberOfKey(key) {
    const match = isText(key) ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(key) : null;
    if (!match) return null;
    const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
    const number = Math.round(Date.UTC(year, month - 1, day) / 86400000);
    return keyOfNumber(number) === key ? number : null;
  }

  const localMinuteKey = (ms) => {
    const at = new Date(ms);
    return dayKey(at) + "T" + pad2(at.getHours()) + ":" + pad2(at.getMinutes());
  };

  const SPORTS = ["running", "cycling", "walking", "strength"];
  const SPEED_KMH = { running: 10.5, cycling: 26, walking: 5.2, strength: 0 };

  function demoDay(date) {
    const dayNumber = dayNumberOf(date);
    const r = (salt) => dayRandom(dayNumber, salt);
    const weekend = date.getDay() === 0 || date.getDay() === 6;
    const sleepMinutes = Math.round(400 + r(1) * 90 + (weekend ? 30 : 0));
    const bedtime = new Date(date.getFullYear(), date.getMonth(), date.getDate() - 1, 22, 15 + Math.floor(r(2) * 75));
    const day = {
      day: dayKey(date),
      number: dayNumber,
      steps: Math.round(5200 + r(3) * 7800 + (weekend ? 1500 : 0)),
      activeKcal: Math.round(280 + r(4) * 420),
      restingHr: Math.round(52 + r(5) * 8),
      hrvMs: Math.round(38 + r(6) * 30),
      weightKg: Math.round((74.5 + Math.sin(dayNumber / 45) * 1.2 + r(7) * 0.6) * 10) / 10,
      bodyFatPct: Math.round((18.5 + Math.sin(dayNumber / 60) * 1.5 + r(14) * 0.8) * 10) / 10,
      sleep: { start: bedtime.getTime(), end: bedtime.getTime() + (sleepMinutes + 25) * 60000, minutes: sleepMinutes },
      deepMinutes: Math.round(sleepMinutes * (0.13 + r(15) * 0.08)),
      remMinutes: Math.round(sleepMinutes * (0.18 + r(16) * 0.06)),
      workouts: [],
    };
    if (r(8) < 0.42) {
      const sport = SPORTS[Math.floor(r(9) * 4)];
      const minutes = Math.round(30 + r(10) * 60);
      const startAt = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 17, Math.floor(r(11) * 90)).getTime();
      day.workouts.push({
        id: "demo-" + day.day,
        start: localMinuteKey(startAt),
        sport,
        startAt,
        end: startAt + minutes * 60000,
        minutes,
        distanceKm: Math.round(SPEED_KMH[sport] * (minutes / 60) * (0.9 + r(12) * 0.2) * 100) / 100,
        avgHr: Math.round(120 + r(13) * 35),
        kcal: Math.round(minutes * (6 + r(17) * 5)),
      });
    }
    return day;
  }

  const MEASUREMENTS_PER_DAY = 8;
  const MEASUREMENTS_PER_WORKOUT = 5;
  const DEMO_SPAN_DAYS = 3653;   // ten years: dashboards keep years of history and must stay fast with it

  const demoCache = { today: null, days: [], first: 0 };   // changed in place: other parts hold it

  // The span ends today; it is built again once the date has moved on. A host may ask for a shorter span.
  function demoDays() {
    if (lh.state.healthData !== "demo") return [];
    const today = new Date();
    if (demoCache.today !== dayKey(today)) {
      const span = Number.isInteger(lh.host.demoDays) && lh.host.demoDays > 0 ? Math.min(lh.host.demoDays, DEMO_SPAN_DAYS) : DEMO_SPAN_DAYS;
      const days = [];
      for (let back = span - 1; back >= 0; back--) {
        days.push(demoDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - back)));
      }
      Object.assign(demoCache, { today: dayKey(today), days, first: days[0].number });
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

  function measurementCount(days) {
    return days.reduce((sum, day) => sum + MEASUREMENTS_PER_DAY + day.workouts.length * MEASUREMENTS_PER_WORKOUT, 0);
  }

  Object.assign(lh, { DEMO_SPAN_DAYS, SPORTS, dateOfNumber, dayAt, dayKey, dayNumberOf, dayRandom, demoCache,
    demoDays, keyOfNumber, measurementCount, numberOfKey });
})(globalThis.__lhCoreParts);
