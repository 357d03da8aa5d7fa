// The phone's import: records of the health store, replaced day by day, and the profile values it holds.
(function (lh) {
  "use strict";

  const { commitState, emit, hasOwn, invalidParams, isObject, isText, numberOfKey } = lh;

  // ---------------------------------------------------------------- records to day values

  const STEPS = "HKQuantityTypeIdentifierStepCount";
  const RESTING_HR = "HKQuantityTypeIdentifierRestingHeartRate";
  const BODY_MASS = "HKQuantityTypeIdentifierBodyMass";
  const SLEEP = "HKCategoryTypeIdentifierSleepAnalysis";
  const ASLEEP_PREFIX = "HKCategoryValueSleepAnalysisAsleep";
  const POUND_KG = 0.45359237;

  // "2026-12-17 06:30:00 +0100": the local day and the instant of an export date, or null.
  function exportDate(value) {
    const match = isText(value) ? /^(\d{4}-\d{2}-\d{2}) (\d{2}):(\d{2}):(\d{2}) ([+-])(\d{2})(\d{2})$/.exec(value) : null;
    if (!match || numberOfKey(match[1]) === null) return null;
    const offsetMinutes = (match[5] === "-" ? -1 : 1) * (Number(match[6]) * 60 + Number(match[7]));
    const [year, month, day] = match[1].split("-").map(Number);
    const ms = Date.UTC(year, month - 1, day, Number(match[2]), Number(match[3]), Number(match[4])) - offsetMinutes * 60000;
    return { day: match[1], ms };
  }

  // A sleep belongs to the day it ends on, weighings and resting heart rate too; everything else to its start.
  function recordDay(record) {
    const attrs = record.attrs;
    const endsTheDay = record.tag === "record" && [SLEEP, RESTING_HR, BODY_MASS].includes(attrs.type);
    const at = exportDate(endsTheDay ? attrs.endDate : attrs.startDate);
    return at ? at.day : null;
  }

  const finite = (value) => typeof value === "number" && Number.isFinite(value);

  function kilograms(attrs) {
    if (!finite(attrs.value)) return null;
    if (attrs.unit === "kg") return attrs.value;
    if (attrs.unit === "lb") return attrs.value * POUND_KG;
    return null;
  }

  // The values a day's records give: the measurements the dashboard draws, null where none was recorded.
  function dayValues(records) {
    const values = { records: records.length, steps: null, sleep: null, deepMinutes: null, remMinutes: null, restingHr: null, weightKg: null };
    let restingAt = -Infinity;
    let weighedAt = -Infinity;
    for (const record of records) {
      const attrs = record.attrs;
      if (record.tag !== "record") continue;
      if (attrs.type === STEPS && finite(attrs.value)) {
        values.steps = (values.steps || 0) + attrs.value;
      } else if (attrs.type === RESTING_HR && finite(attrs.value)) {
        const at = exportDate(attrs.endDate);
        if (at && at.ms >= restingAt) [restingAt, values.restingHr] = [at.ms, Math.round(attrs.value)];
      } else if (attrs.type === BODY_MASS && kilograms(attrs) !== null) {
        const at = exportDate(attrs.endDate);
        if (at && at.ms >= weighedAt) [weighedAt, values.weightKg] = [at.ms, Math.round(kilograms(attrs) * 10) / 10];
      } else if (attrs.type === SLEEP && isText(attrs.value) && attrs.value.startsWith(ASLEEP_PREFIX)) {
        const start = exportDate(attrs.startDate);
        const end = exportDate(attrs.endDate);
        if (!start || !end || end.ms <= start.ms) continue;
        const minutes = (end.ms - start.ms) / 60000;
        const sleep = values.sleep || { start: start.ms, end: end.ms, minutes: 0 };
        values.sleep = { start: Math.min(sleep.start, start.ms), end: Math.max(sleep.end, end.ms), minutes: sleep.minutes + minutes };
        if (attrs.value === ASLEEP_PREFIX + "Deep") values.deepMinutes = (values.deepMinutes || 0) + minutes;
        if (attrs.value === ASLEEP_PREFIX + "REM") values.remMinutes = (values.remMinutes || 0) + minutes;
      }
    }
    if (values.steps !== null) values.steps = Math.round(values.steps);
    if (values.sleep) values.sleep.minutes = Math.round(values.sleep.minutes);
    for (const key of ["deepMinutes", "remMinutes"]) if (values[key] !== null) values[key] = Math.round(values[key]);
    return values;
  }

  // ---------------------------------------------------------------- the stored days

  // The stored days as the dashboard's days: every calendar day from the first imported one to today.
  function importedDays() {
    const stored = lh.state.appleDays || {};
    const numbers = Object.keys(stored).map(numberOfKey).filter((number) => number !== null);
    if (!numbers.length) return [];
    const now = new Date();
    const today = Math.round(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / 86400000);
    const first = Math.min(...numbers);
    const last = Math.max(today, ...numbers);
    const days = [];
    for (let number = first; number <= last; number++) {
      const key = lh.keyOfNumber(number);
      const values = hasOwn(stored, key) ? stored[key] : null;
      const steps = values ? values.steps : null;
      days.push({
        day: key,
        number,
        worn: steps !== null,
        sleep: values ? values.sleep : null,
        deepMinutes: values ? values.deepMinutes : null,
        remMinutes: values ? values.remMinutes : null,
        steps,
        activeKcal: null,
        restingHr: values ? values.restingHr : null,
        hrvMs: null,
        weightKg: values ? values.weightKg : null,
        bodyFatPct: null,
        intakeKcal: null,
        proteinG: null,
        workouts: [],
      });
    }
    return days;
  }

  // A stored day as the state file keeps it; anything else makes the file damaged.
  function readAppleDays(value) {
    if (value === undefined || value === null) return {};
    if (!isObject(value)) return null;
    const nullableNumber = (entry) => entry === null || finite(entry);
    const sleepValid = (sleep) => sleep === null || (isObject(sleep) && finite(sleep.start) && finite(sleep.end) && finite(sleep.minutes));
    const days = {};
    for (const [key, day] of Object.entries(value)) {
      const valid = numberOfKey(key) !== null && isObject(day) && Number.isInteger(day.records) && sleepValid(day.sleep)
        && ["steps", "deepMinutes", "remMinutes", "restingHr", "weightKg"].every((name) => nullableNumber(day[name]));
      if (!valid) return null;
      days[key] = { records: day.records, steps: day.steps, sleep: day.sleep, deepMinutes: day.deepMinutes, remMinutes: day.remMinutes, restingHr: day.restingHr, weightKg: day.weightKg };
    }
    return days;
  }

  // ---------------------------------------------------------------- methods

  const isRecord = (record) => isObject(record) && (record.tag === "record" || record.tag === "workout") && isObject(record.attrs);

  // Replaces the stored records of exactly the given days; records of other days are not kept.
  function importAppleDays(params) {
    const { days, records, timeZone, notify } = params;
    if (!Array.isArray(days) || !days.every((day) => numberOfKey(day) !== null) || !Array.isArray(records) || !records.every(isRecord)
      || !isText(timeZone) || typeof notify !== "boolean") {
      throw invalidParams();
    }
    const wanted = new Set(days);
    const byDay = new Map([...wanted].map((day) => [day, []]));
    for (const record of records) {
      const day = recordDay(record);
      if (day !== null && byDay.has(day)) byDay.get(day).push(record);
    }
    const stored = Object.assign({}, lh.state.appleDays);
    let written = 0;
    let removed = 0;
    for (const [day, dayRecords] of byDay) {
      if (hasOwn(stored, day)) removed += stored[day].records;
      delete stored[day];
      if (dayRecords.length) stored[day] = dayValues(dayRecords);
      written += dayRecords.length;
    }
    commitState({ appleDays: stored, healthData: "imported" });   // the first import ends the demo
    if (notify) emit("health.dataChanged", {});
    return { days: wanted.size, written, removed };
  }

  const PROFILE_KEYS = ["birthYear", "sex", "heightCm"];

  // Only the three values the health store holds, each checked as a profile value; null when malformed.
  function readAppleProfile(value) {
    if (value === undefined || value === null) return {};
    const patch = isObject(value) && Object.keys(value).every((key) => PROFILE_KEYS.includes(key)) ? lh.readProfilePatch(value) : null;
    if (!patch || (patch.birthYear !== undefined && patch.birthYear !== null && !Number.isInteger(patch.birthYear))) return null;
    return Object.fromEntries(Object.entries(patch).filter(([, entry]) => entry !== null));
  }

  // Birth year, sex and height as the health store holds them; a missing one is no longer source-backed.
  function importAppleProfile(params) {
    const profile = readAppleProfile(Object.fromEntries(PROFILE_KEYS.filter((key) => hasOwn(params, key)).map((key) => [key, params[key]])));
    if (!profile) throw invalidParams();
    commitState({ appleProfile: profile });
    emit("settings.changed", { kind: "profile" });
    return {};
  }

  Object.assign(lh, { importAppleDays, importAppleProfile, importedDays, readAppleDays, readAppleProfile });
})(globalThis.__lhCoreParts);
