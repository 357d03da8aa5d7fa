// The dashboard's figures, periods, comparisons and chart buckets.
(function (lh) {
  "use strict";

  const { dateOfNumber, dayColumns, dayNumberOf, demoCache, demoDays, durationText, effectiveUnits, formatDay, formatNumberIn,
    invalidParams, isMissing, isObject, isText, keyOfNumber, numberOfKey, resolvedAppLocale, text, withUnit } = lh;

  // ---------------------------------------------------------------- measures

  const WEIGHT_PER_KG = { kg: 1, lb: 2.20462, st: 1 / 6.35029 };
  const DISTANCE_PER_KM = { km: 1, mi: 0.621371 };
  const workoutSum = (field) => (day) => day.workouts.reduce((sum, workout) => sum + workout[field], 0);

  // Every figure the dashboard shows, in the units the user reads: how a day gives it (null for a day
  // without it), how it reads, and whether a period adds its days up (else it averages the days that have it).
  // Its texts and figures stay true while the days, the locale and the units stay, so one table serves
  // every answer until one of them changes.
  let measuresMemo = { days: null, key: null, table: null };

  function measures() {
    const units = effectiveUnits();
    const days = demoDays();
    const key = resolvedAppLocale() + "|" + JSON.stringify(units);
    if (measuresMemo.days !== days || measuresMemo.key !== key) measuresMemo = { days, key, table: measureTable(units) };
    return measuresMemo.table;
  }

  function measureTable(units) {
    const weightFactor = WEIGHT_PER_KG[units.weight];
    const distanceFactor = DISTANCE_PER_KM[units.distance];
    const distanceKey = "main.format.distance." + units.distance;
    // `column`: where a day's value is stored (scaled by `factor` into the user's unit).
    const table = {
      sleep: { of: (day) => day.sleep ? day.sleep.minutes : null, column: "sleepMinutes", format: durationText, color: "#6f6cd9" },
      deepSleep: { of: (day) => day.deepMinutes, column: "deepMinutes", format: durationText, color: "#3f3ca8" },
      steps: { of: (day) => day.steps, column: "steps", format: (value) => formatNumberIn(value, 0), color: "#2fa36b" },
      activeKcal: { of: (day) => day.activeKcal, column: "activeKcal", format: (value) => withUnit("main.format.kcal", value, 0), color: "#e0833a" },
      workoutMinutes: { of: workoutSum("minutes"), column: "workoutMinutes", format: durationText, color: "#e86a33", adds: true },
      distance: { of: (day) => workoutSum("distanceKm")(day) * distanceFactor, column: "distanceKm", factor: distanceFactor, format: (value) => withUnit(distanceKey, value, 1), color: "#d9862b", adds: true },
      weight: { of: (day) => day.weightKg === null ? null : day.weightKg * weightFactor, column: "weightKg", factor: weightFactor, format: (value) => withUnit("main.format.weight." + units.weight, value, 1), color: "#2a9d9a" },
      bodyFat: { of: (day) => day.bodyFatPct, column: "bodyFatPct", format: (value) => withUnit("main.format.percent", value, 1), color: "#5bb5b0" },
      restingHr: { of: (day) => day.restingHr, column: "restingHr", format: (value) => withUnit("main.format.bpm", value, 0), color: "#d9475a" },
      hrv: { of: (day) => day.hrvMs, column: "hrvMs", format: (value) => withUnit("main.format.ms", value, 0), color: "#b0479e" },
      intake: { of: (day) => day.intakeKcal, column: "intakeKcal", format: (value) => withUnit("main.format.kcal", value, 0), color: "#c9733d" },
      protein: { of: (day) => day.proteinG, column: "proteinG", format: (value) => withUnit("main.format.grams", value, 0), color: "#8a6d3b" },
    };
    // Long periods repeat the same few values thousands of times; each is formatted once, and each figure
    // of a span of days is computed once.
    for (const measure of Object.values(table)) Object.assign(measure, { factor: measure.factor || 1, format: remembered(measure.format), figures: new Map(), values: null, scaledFrom: 0, valuesOf: null });
    return Object.assign(table, { units });
  }

  function remembered(format) {
    const texts = new Map();
    return (value) => {
      if (!texts.has(value)) texts.set(value, format(value));
      return texts.get(value);
    };
  }

  const measureName = (id) => text("main.measure." + id);

  // The stored days from day number `from` to `to`, both included.
  function daysBetween(from, to) {
    const days = demoDays();
    return days.slice(Math.max(from - demoCache.first, 0), Math.max(to - demoCache.first + 1, 0));
  }

  // Whether any stored day lies from day number `from` to `to`, without copying them out.
  function hasDaysBetween(from, to) {
    const count = demoDays().length;   // first: it may build the days afresh
    return Math.min(to, demoCache.first + count - 1) >= Math.max(from, demoCache.first);
  }

  // A period's figure: the sum or the mean of the days that have the measure, or null when none has it.
  function figure(measure, from, to) {
    const key = from * 100000 + to;   // unique: day numbers of any period lie within ±50,000
    if (!measure.figures.has(key)) measure.figures.set(key, computedFigure(measure, from, to));
    return measure.figures.get(key);
  }

  // A measure's values on the stored days from day number `from` to `to`: the values and the indexes to
  // read them from and up to, as daysBetween cuts the days. The values (NaN where a day lacks it) are the
  // days' column in the user's unit, kept per list of days for every figure of every period and, like the
  // column, worked out from the newest day back as far as asked.
  function valuesBetween(measure, from, to) {
    const days = demoDays();
    const start = Math.max(from - demoCache.first, 0);
    const end = Math.min(to - demoCache.first + 1, days.length);
    if (measure.valuesOf !== days) Object.assign(measure, { values: null, scaledFrom: days.length, valuesOf: days });
    if (start < end) {
      const column = dayColumns(days, start)[measure.column];
      if (measure.factor === 1) {
        measure.values = column;
      } else {
        if (measure.values === null) measure.values = new Float64Array(days.length);
        for (let index = start; index < measure.scaledFrom; index++) measure.values[index] = column[index] * measure.factor;
        measure.scaledFrom = Math.min(start, measure.scaledFrom);
      }
    }
    return { values: measure.values, start, end };
  }

  function computedFigure(measure, from, to) {
    let total = 0;
    let count = 0;
    const { values, start, end } = valuesBetween(measure, from, to);
    for (let index = start; index < end; index++) {
      const value = values[index];
      if (isMissing(value)) continue;
      total += value;
      count++;
    }
    if (count === 0) return null;
    return measure.adds ? total : total / count;
  }

  const valueText = (measure, value) => value === null ? text("main.format.noValue") : measure.format(value);

  const rounded = (value) => value === null ? null : Math.round(value * 10) / 10;

  // ---------------------------------------------------------------- periods and comparison

  const RANGE_CHOICES = [[7, "d7"], [14, "d14"], [30, "d30"], [90, "d90"], [365, "d365"], [-1, "year"], [0, "all"]];
  const COMPARE_KINDS = ["previous", "lastYear", "custom"];
  const MAX_PERIOD_DAYS = 36600;

  const todayNumber = () => dayNumberOf(new Date());

  // -1 is the year so far, 0 the whole history; any other count ends today.
  function readPeriod(days) {
    if (!Number.isInteger(days) || days < -1 || days > MAX_PERIOD_DAYS) throw invalidParams();
    const to = todayNumber();
    if (days > 0) return { days, from: to - days + 1, to };
    if (days === -1) return { days, from: dayNumberOf(new Date(new Date().getFullYear(), 0, 1)), to };
    return { days, from: demoDays().length ? demoCache.first : to, to };
  }

  function readCompare(compare) {
    if (compare === undefined || compare === null) return null;
    if (!isObject(compare) || !COMPARE_KINDS.includes(compare.kind)) throw invalidParams();
    for (const key of ["fromDay", "toDay"]) {
      if (compare[key] !== undefined && compare[key] !== null && !isText(compare[key])) throw invalidParams();
    }
    return compare;
  }

  const shiftYears = (number, years) => {
    const date = dateOfNumber(number);
    return dayNumberOf(new Date(date.getFullYear() + years, date.getMonth(), date.getDate()));
  };

  // The compared period of a kind, or null when the request does not name a usable one.
  function comparedRange(kind, period, request) {
    if (kind === "previous") return { from: 2 * period.from - period.to - 1, to: period.from - 1 };
    if (kind === "lastYear") return { from: shiftYears(period.from, -1), to: shiftYears(period.to, -1) };
    const from = request ? numberOfKey(request.fromDay) : null;
    const to = request ? numberOfKey(request.toDay) : null;
    return from !== null && to !== null && from <= to ? { from, to } : null;
  }

  const hasDataIn = (range) => range !== null && hasDaysBetween(range.from, range.to);
  const rangeText = (range) => text("main.format.range", { from: formatDay(range.from, "full"), to: formatDay(range.to, "full") });

  function compareAnswer(period, request, active) {
    const options = COMPARE_KINDS.map((kind) => {
      const range = comparedRange(kind, period, request && request.kind === kind ? request : null);
      const option = { kind, label: text("main.compare." + kind), disabled: kind !== "custom" && !hasDataIn(range) };
      if (range) Object.assign(option, { fromDay: keyOfNumber(range.from), toDay: keyOfNumber(range.to), hint: rangeText(range) });
      return option;
    });
    const answer = {
      dialog: { live: rangeText(period), liveFrom: keyOfNumber(period.from), liveTo: keyOfNumber(period.to), locale: resolvedAppLocale(), options },
    };
    if (active) {
      answer.active = { kind: request.kind, fromDay: keyOfNumber(active.from), toDay: keyOfNumber(active.to), chip: text("main.compare.chip", { range: rangeText(active) }) };
    }
    return answer;
  }

  // Charts show days up to three months, weeks up to a good year and months beyond.
  function buckets(period) {
    const length = period.to - period.from + 1;
    const list = [];
    if (length <= 400) {
      const step = length <= 92 ? 1 : 7;
      for (let from = period.from; from <= period.to; from += step) list.push({ from, to: Math.min(from + step - 1, period.to), step });
      return list;
    }
    // Day numbers count calendar days as UTC dates do, so months are found in UTC: local dates are slow
    // to make, and ten years hold 120 months.
    const start = new Date(period.from * 86400000);
    for (let month = start.getUTCMonth(); ; month++) {
      const first = Date.UTC(start.getUTCFullYear(), month, 1) / 86400000;
      if (first > period.to) break;
      const last = Date.UTC(start.getUTCFullYear(), month + 1, 0) / 86400000;
      list.push({ from: Math.max(first, period.from), to: Math.min(last, period.to), step: 30 });
    }
    return list;
  }

  const bucketLabel = (bucket) => bucket.step === 1 ? formatDay(bucket.from, "weekday")
    : bucket.step === 7 ? weekLabel(bucket.from) : formatDay(bucket.from, "month");

  let weekLabels = { locale: null, texts: new Map() };

  function weekLabel(from) {
    const locale = resolvedAppLocale();
    if (weekLabels.locale !== locale) weekLabels = { locale, texts: new Map() };
    if (!weekLabels.texts.has(from)) weekLabels.texts.set(from, text("main.format.week", { day: formatDay(from, "full") }));
    return weekLabels.texts.get(from);
  }
  const bucketTick = (bucket) => formatDay(bucket.from, bucket.step === 30 ? "month" : "short");

  Object.assign(lh, { valueText, DISTANCE_PER_KM, RANGE_CHOICES, bucketLabel, bucketTick, buckets, compareAnswer, comparedRange,
    daysBetween, figure, hasDaysBetween, measureName, measures, rangeText, readCompare, readPeriod, rounded, valuesBetween });
})(globalThis.__lhCoreParts);
