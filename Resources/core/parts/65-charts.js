// The dashboard's charts: their sections, tabs, series and extras (weekday strip, heat map, recent workouts).
(function (lh) {
  "use strict";

  const { DISTANCE_PER_KM, demoCache, demoDays, resolvedAppLocale, bucketLabel, bucketTick, dateOfNumber, daysBetween, durationText, figure, formatDay,
    formatNumberIn, isMissing, keepsItsText, keyOfNumber, measureName, numberOfKey, rounded, text, valueText, valuesBetween, weekdayName, workoutTotals } = lh;

  // ---------------------------------------------------------------- workouts in charts

  const SPORT_COLORS = { running: "#e86a33", cycling: "#2a7fd9", walking: "#2fa36b", strength: "#8f7cf0", swimming: "#1fa5c9" };
  const ALL_SPORTS = "all";
  const HEAT_STEPS = [30, 60, 90];   // minutes of training that reach the next step
  const RECENT_WORKOUTS = 5;
  const HEATMAP_DAYS = 371;          // a chart's calendar shows the last year of a longer period

  const sportName = (sport) => text(sport === "walking" ? "health.sport.walkingTab" : "health.sport." + sport);

  function workoutEntry(workout, all) {
    const amount = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) amount.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    return { start: workout.start, date: formatDay(numberOfKey(workout.start.slice(0, 10)), "weekday"), type: sportName(workout.sport), amount: amount.join(" · "), sport: workout.sport };
  }

  // A day's calendar texts stay while the locale stays; they are kept with the day, per sport.
  let cellCache = { locale: null, days: new WeakMap() };

  function cellTexts(day, sport) {
    const locale = resolvedAppLocale();
    if (cellCache.locale !== locale) cellCache = { locale, days: new WeakMap() };
    if (!cellCache.days.has(day)) cellCache.days.set(day, new Map());
    const bySport = cellCache.days.get(day);
    if (!bySport.has(sport)) {
      const workouts = day.workouts.filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
      const tip = workouts.map((workout) => text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }));
      const tipDate = formatDay(day.number, "long");
      bySport.set(sport, { minutes: workouts.reduce((sum, workout) => sum + workout.minutes, 0), count: workouts.length, tipDate, tip, aria: [tipDate].concat(tip).join(", ") });
    }
    return bySport.get(sport);
  }

  // Makes the calendar texts of the days a long period's chart calendar shows up to day number `to` (its
  // first week may start up to six days before), ahead of the calendars of the periods that share them.
  const prepareCalendarTexts = (to) => daysBetween(to - HEATMAP_DAYS - 5, to).forEach((day) => cellTexts(day, ALL_SPORTS));

  // A day's step of colour: by its workouts' minutes, or by their number.
  const LEVELS = {
    minutes: ({ minutes }) => minutes === 0 ? 0 : 1 + HEAT_STEPS.filter((step) => minutes >= step).length,
    count: ({ count }) => Math.min(count, HEAT_STEPS.length + 1),
  };

  // A calendar grid of `weekCount` weeks from day number `firstMonday`, each day of the period coloured by
  // its workouts of the sport (or "all") by minutes or by their number.
  function calendarGrid(period, firstMonday, weekCount, sport, levelBy) {
    const days = demoDays();   // first: it may build the days afresh
    const weeks = [];
    const weeksMinutes = [];
    for (let week = 0; week < weekCount; week++) {
      const monday = firstMonday + week * 7;
      const cells = [];
      let weekMinutes = 0;
      for (let number = monday; number < monday + 7; number++) {
        const day = number <= period.to && number >= demoCache.first ? days[number - demoCache.first] : undefined;
        if (!day) {
          cells.push(null);
          continue;
        }
        const cell = cellTexts(day, sport);
        weekMinutes += cell.minutes;
        cells.push({ day: day.day, level: LEVELS[levelBy](cell), inRange: number >= period.from, tipDate: cell.tipDate, tip: cell.tip, aria: cell.aria });
      }
      weeks.push(cells);
      weeksMinutes.push({ start: keyOfNumber(monday), value: weekMinutes, text: durationText(weekMinutes) });
    }
    return { weeks, weeksMinutes };
  }

  // The day number of the first of a month in the week from day number `monday`, or undefined; a day
  // number's UTC date is its calendar date.
  function firstOfMonthIn(monday) {
    const date = new Date(monday * 86400000);
    if (date.getUTCDate() === 1) return monday;
    const next = Date.UTC(date.getUTCFullYear(), date.getUTCMonth() + 1, 1) / 86400000;
    return next - monday < 7 ? next : undefined;
  }

  // A calendar of the period in week columns from Monday, with a grid per tab (tabs: grid id -> [sport or
  // "all", "minutes" or "count"]); tabs coloured alike share one grid.
  function heatmap(period, tabs) {
    const mondayOffset = (dateOfNumber(period.from).getDay() + 6) % 7;
    const firstMonday = period.from - mondayOffset;
    const weekdayLabels = Array.from({ length: 7 }, (_, k) => weekdayName(firstMonday + k));
    const weekCount = Math.ceil((period.to - firstMonday + 1) / 7);
    const months = [];
    for (let week = 0; week < weekCount; week++) {
      const monday = firstMonday + week * 7;
      const firstOfMonth = firstOfMonthIn(monday);
      if (week === 0 || firstOfMonth !== undefined) months.push({ weekIndex: week, label: formatDay(firstOfMonth === undefined ? monday : firstOfMonth, "month") });
    }
    const made = new Map();
    const grids = {};
    for (const [tabId, [sport, levelBy]] of Object.entries(tabs)) {
      const key = sport + "|" + levelBy;
      if (!made.has(key)) made.set(key, calendarGrid(period, firstMonday, weekCount, sport, levelBy));
      grids[tabId] = made.get(key);
    }
    return { tone: "orange", weekdayLabels, months, tabs: grids };
  }

  // ---------------------------------------------------------------- chart sections

  // A tab: [id, measure, series kind, extras]. Extras: "range" (a band of the days' lowest and highest value),
  // "usual" (a reference band around the period's mean), "change" (a headline), "gaps" (a legend note),
  // "types" (bars per sport).
  const CHART_SECTIONS = [
    { id: "sleep", icon: "moon", tone: "indigo", topic: "sleep", halfWidth: false, tabs: [["duration", "sleep", "area", ["gaps"]], ["deep", "deepSleep", "bar", []]] },
    { id: "body", icon: "body", tone: "teal", topic: "body", halfWidth: true, tabs: [["weight", "weight", "line", ["range", "change"]], ["bodyFat", "bodyFat", "line", []]] },
    { id: "activity", icon: "steps", tone: "green", topic: "activity", halfWidth: false, weekdays: "steps", tabs: [["steps", "steps", "bar", []], ["activeKcal", "activeKcal", "bar", []]] },
    { id: "nutrition", icon: "flame", tone: "orange", topic: "activity", halfWidth: true, tabs: [["intake", "intake", "bar", ["gaps"]], ["protein", "protein", "bar", []]] },
    { id: "workoutChart", icon: "flame", tone: "orange", topic: "workout", halfWidth: true, workouts: true, tabs: [["minutes", "workoutMinutes", "bar", ["types"]], ["distance", "distance", "bar", []]] },
    { id: "vitals", icon: "pulse", tone: "red", topic: "vitals", halfWidth: true, tabs: [["restingHr", "restingHr", "line", ["usual"]], ["hrv", "hrv", "line", ["range"]]] },
  ];
  const CHART_SECTION_IDS = CHART_SECTIONS.map((chart) => chart.id);
  const HALF_WIDTH = new Set(CHART_SECTIONS.filter((chart) => chart.halfWidth).map((chart) => chart.id));
  const COMPARE_COLOR = "#8e8e93";
  const TICK_COUNT = 5;
  const LEGEND_KINDS = { area: "area", line: "line", bar: "bar", band: "band", refBand: "band", refLine: "line" };

  function seriesOf(key, name, color, kind, values, extra) {
    return Object.assign({ key, name, color, kind, strokeWidth: kind === "line" || kind === "refLine" ? 2 : kind === "area" ? 1.5 : 0, dots: false, hidden: false, values, dashed: false }, extra);
  }

  // The count, sum, lowest and highest of the values present, and where the first lowest and highest lie:
  // in one pass, as charts read them of every tab.
  function presentOf(values) {
    const found = { count: 0, total: 0, low: Infinity, high: -Infinity, lowAt: -1, highAt: -1 };
    for (let index = 0; index < values.length; index++) {
      const value = values[index];
      if (value === null) continue;
      found.count++;
      found.total += value;
      found.low = Math.min(found.low, value);
      found.high = Math.max(found.high, value);
      if (found.lowAt === -1 || value < values[found.lowAt]) found.lowAt = index;
      if (found.highAt === -1 || value > values[found.highAt]) found.highAt = index;
    }
    return found;
  }

  // The value axis: bars and areas grow from zero, lines get a margin around their values.
  function valueAxis(values, fromZero, format) {
    const present = presentOf(values);
    let low = present.count ? present.low : 0;
    let high = present.count ? present.high : 1;
    const margin = Math.max((high - low) * 0.1, Math.abs(high) * 0.02, 0.5);
    low = fromZero ? 0 : low - margin;
    high += margin;
    const ticks = [0, 0.5, 1].map((share) => low + (high - low) * share).map((y) => ({ y: rounded(y), text: format(y) }));
    return { yDomain: [rounded(low), rounded(high)], yTicks: ticks };
  }

  const PLAIN_LOOK = { shape: (values) => values, baseline: false, bands: true };
  const meanOf = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

  // The lowest and highest value of a measure over the days of each bucket, null where no day has it.
  function bucketRanges(measure, buckets) {
    return buckets.map((bucket) => {
      let low = null;
      let high = null;
      const { values, start, end } = valuesBetween(measure, bucket.from, bucket.to);
      for (let index = start; index < end; index++) {
        const value = values[index];
        if (isMissing(value)) continue;
        low = low === null ? value : Math.min(low, value);
        high = high === null ? value : Math.max(high, value);
      }
      return { low: rounded(low), high: rounded(high) };
    });
  }

  // The bands a tab's extras ask for, drawn behind its main series.
  function bands(extras, measureId, measure, values, context, look) {
    const list = [];
    const name = measureName(measureId);
    if (extras.includes("range")) {
      const ranges = bucketRanges(measure, context.buckets);
      list.push(seriesOf(measureId + ".range", text("main.chart.series.range", { measure: name }), measure.color, "band", values,
        { low: look.shape(ranges.map((range) => range.low)), high: look.shape(ranges.map((range) => range.high)), fillOpacity: 0.2 }));
    }
    const mean = figure(measure, context.period.from, context.period.to);
    if (extras.includes("usual") && mean !== null) {
      const spread = Math.max(mean * 0.05, 1);
      list.push(seriesOf(measureId + ".usual", text("main.chart.series.usual", { measure: name }), COMPARE_COLOR, "refBand", values.map(() => rounded(mean)),
        { low: values.map(() => rounded(mean - spread)), high: values.map(() => rounded(mean + spread)), fillOpacity: 0.15, opacity: 0.8 }));
    }
    return list;
  }

  // The tab's own additions: a headline, a legend note, bars per sport.
  function tabExtras(extras, measureId, measure, values, context) {
    const added = {};
    const present = values.filter((value) => value !== null);
    if (extras.includes("change") && present.length > 1) {
      const moved = present[present.length - 1] - present[0];
      const sign = Math.abs(moved) < 0.05 ? "" : moved > 0 ? "+" : "−";
      added.headline = { label: text("main.chart.headline.change"), value: sign + measure.format(Math.abs(moved)) };
    }
    if (extras.includes("gaps")) {
      const { values: all, start, end } = valuesBetween(measure, context.period.from, context.period.to);
      let missing = 0;
      for (let index = start; index < end; index++) missing += isMissing(all[index]);
      if (missing > 0) added.legendNote = text("main.chart.note.gaps", { count: formatNumberIn(missing, 0) });
    }
    if (extras.includes("types")) {
      const minutes = [...workoutTotals(context.period.from, context.period.to).bySport].map(([sport, own]) => [sport, own.minutes]);
      const most = Math.max(...minutes.map(([, total]) => total), 1);
      added.typeBars = minutes.sort((a, b) => b[1] - a[1])
        .map(([sport, total]) => ({ label: sportName(sport), value: durationText(total), ratio: rounded(total / most * 100) / 100, color: SPORT_COLORS[sport] }));
    }
    return added;
  }

  function footerOf(measure, values, context) {
    const present = presentOf(values);
    if (present.count === 0) return [{ text: text("health.chart.emptyDays") }];
    return [
      { label: text("main.chart.average"), value: measure.format(present.total / present.count) },
      { label: text("main.chart.lowest"), value: measure.format(values[present.lowAt]), extra: bucketLabel(context.buckets[present.lowAt]) },
      { label: text("main.chart.highest"), value: measure.format(values[present.highAt]), extra: bucketLabel(context.buckets[present.highAt]) },
    ];
  }

  // The day keys and labels of an answer's buckets, made once for all of its tabs.
  const bucketTexts = new WeakMap();

  function textsOf(buckets) {
    let texts = bucketTexts.get(buckets);
    if (texts === undefined) {
      texts = { days: buckets.map((bucket) => keyOfNumber(bucket.from)), dates: buckets.map(bucketLabel) };
      bucketTexts.set(buckets, texts);
    }
    return texts;
  }

  const helpOf = (measureId) => ({ title: measureName(measureId), body: text("main.help." + measureId), source: text("main.help.source") });

  // One tab of a chart; the look (the focus view's tools) may reshape the values, add a baseline and
  // leave the bands out.
  function chartTab(tabId, measureId, kind, context, look = PLAIN_LOOK, extras = []) {
    const measure = context.measures[measureId];
    const name = measureName(measureId);
    const values = look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from, bucket.to))));
    const compared = context.shift === null ? null
      : look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from + context.shift, bucket.to + context.shift))));
    const comparedName = text("main.compare.seriesOf", { measure: name });
    const series = (look.bands ? bands(extras, measureId, measure, values, context, look) : []).concat([seriesOf(tabId, name, measure.color, kind, values, kind === "area" ? { fillOpacity: 0.35 } : {})]);
    if (compared) series.push(seriesOf(tabId + ".compare", comparedName, COMPARE_COLOR, "line", compared, { dashed: true }));
    const shown = values.filter((value) => value !== null);
    if (look.baseline && shown.length) {
      const baseline = rounded(meanOf(shown));
      series.push(seriesOf(tabId + ".baseline", text("main.focus.baselineOf", { measure: name }), COMPARE_COLOR, "refLine", values.map(() => baseline), { dashed: true }));
    }
    const legend = series.map((item) => ({ name: item.name, color: item.color, kind: LEGEND_KINDS[item.kind] }));
    const { days, dates } = textsOf(context.buckets);
    const points = days.map((day, index) => {
      const rows = [{ name, color: measure.color, text: valueText(measure, values[index]) }];
      if (compared) rows.push({ name: comparedName, color: COMPARE_COLOR, text: valueText(measure, compared[index]) });
      return { day, date: dates[index], rows };
    });
    const last = context.buckets.length - 1;
    const tickIndexes = [...new Set(Array.from({ length: Math.min(TICK_COUNT, last + 1) }, (_, k) => Math.round(k * last / Math.max(TICK_COUNT - 1, 1))))];
    const xTicks = tickIndexes.map((index) => ({ index, text: bucketTick(context.buckets[index]), anchor: index === 0 ? "start" : index === last ? "end" : "middle" }));
    const fromZero = kind === "bar" || kind === "area";
    const tab = {
      id: tabId, label: name, meta: text("main.chart.meta", { count: formatNumberIn(shown.length, 0), total: formatNumberIn(values.length, 0) }), help: helpOf(measureId),
      footer: footerOf(measure, values, context), legend, xTicks, zeroLine: fromZero, series, points,
    };
    if (fromZero) tab.zeroY = 0;
    const bandValues = series.flatMap((item) => (item.low || []).concat(item.high || []));
    return Object.assign(tab, valueAxis(values.concat(compared || [], bandValues), fromZero, measure.format), tabExtras(extras, measureId, measure, values, context));
  }

  // Each weekday's mean of a measure over the period, as steps of the chart's tone.
  function weekdayStrip(measureId, tone, context) {
    const measure = context.measures[measureId];
    const sums = Array.from({ length: 7 }, () => ({ total: 0, count: 0 }));
    const { values, start, end } = valuesBetween(measure, context.period.from, context.period.to);
    for (let index = start; index < end; index++) {
      const value = values[index];
      if (isMissing(value)) continue;
      const weekday = (demoCache.first + index + 3) % 7;   // from Monday: day number 0 was a Thursday
      sums[weekday].total += value;
      sums[weekday].count++;
    }
    const means = sums.map((sum) => sum.count ? sum.total / sum.count : null);
    const present = means.filter((value) => value !== null);
    const low = Math.min(...present);
    const span = Math.max(...present) - low || 1;
    const monday = 4;   // day number 4 was a Monday
    return means.map((mean, weekday) => {
      const label = weekdayName(monday + weekday);
      return {
        label, tone,
        level: mean === null ? 0 : 1 + Math.round((mean - low) / span * 3),
        title: text("main.chart.weekday", { weekday: label, value: valueText(measure, mean) }),
      };
    });
  }

  // What an answer builds from the data, the period, its comparison, the units and the locale alone is
  // kept per list of days (a new day builds a new list) under those and a name.
  const keptParts = new WeakMap();
  const contextKeys = new WeakMap();   // an answer asks for many parts of one context

  function contextKey(context) {
    if (!contextKeys.has(context)) {
      const { period, shift, reference } = context;
      contextKeys.set(context, [period.from, period.to, shift, reference && reference.from, reference && reference.to, context.compared,
        resolvedAppLocale(), JSON.stringify(context.measures.units)].join("|"));
    }
    return contextKeys.get(context);
  }

  function keptFor(name, context, build) {
    const days = demoDays();
    if (!keptParts.has(days)) keptParts.set(days, new Map());
    const key = name + "|" + contextKey(context);
    const kept = keptParts.get(days);
    if (!kept.has(key)) kept.set(key, keepsItsText(build()));
    return kept.get(key);
  }

  const chartSection = (chart, context) => keptFor(chart.id, context, () => buildChartSection(chart, context));

  function buildChartSection(chart, context) {
    const view = {
      icon: chart.icon, tone: chart.tone, topic: chart.topic, defaultTab: chart.tabs[0][0],
      tabs: chart.tabs.map(([tabId, measureId, kind, extras]) => chartTab(tabId, measureId, kind, context, PLAIN_LOOK, extras)),
    };
    if (chart.weekdays) view.weekdayStrip = weekdayStrip(chart.weekdays, chart.tone, context);
    if (chart.workouts) {
      const shown = { from: Math.max(context.period.from, context.period.to - HEATMAP_DAYS + 1), to: context.period.to };
      view.heatmap = heatmap(shown, Object.fromEntries(chart.tabs.map(([tabId]) => [tabId, [ALL_SPORTS, "minutes"]])));
      // The workout lists are a later part: looked up when asked.
      view.recent = lh.newestWorkouts(context.period, RECENT_WORKOUTS).map((workout) => workoutEntry(workout, context.measures));
    }
    return { id: chart.id, title: text("health.layout.section." + chart.id), halfWidth: chart.halfWidth, chart: view };
  }

  // A chart section shows when the data has any value of its measures, also in a period without one
  // (its tabs then say so): a source the person uses keeps its card.
  function chartHasData(chart, context) {
    const ids = chart.tabs.map(([, measureId]) => measureId);
    return demoDays().some((day) => ids.some((id) => context.measures[id].of(day) !== null));
  }

  // The heat-map tabs of the training pages: a sport's days by minutes and by number of workouts.
  const activityHeatmap = (period, sport) => heatmap(period, { minutes: [sport, "minutes"], count: [sport, "count"] });

  Object.assign(lh, { ALL_SPORTS, CHART_SECTIONS, CHART_SECTION_IDS, HALF_WIDTH, SPORT_COLORS, activityHeatmap, chartHasData, chartSection, prepareCalendarTexts,
    chartTab, helpOf, heatmap, keptFor, meanOf, sportName, workoutEntry });
})(globalThis.__lhCoreParts);
