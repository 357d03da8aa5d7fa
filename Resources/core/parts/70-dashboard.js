// The dashboard's sections and its answer.
(function (lh) {
  "use strict";

  const { RANGE_CHOICES, SECTION_IDS, bucketLabel, bucketTick, buckets, compareAnswer, comparedRange, daysBetween,
    demoDays, durationText, figure, formatDay, formatNumberIn, invalidParams, keyOfNumber, measureName,
    measurementCount, measures, rangeText, readCompare, readPeriod, rounded, secretsStatus, text } = lh;

  // ---------------------------------------------------------------- dashboard sections

  const CHART_SECTIONS = [
    { id: "sleep", icon: "moon", tone: "indigo", topic: "sleep", halfWidth: false, tabs: [["duration", "sleep", "bar"], ["deep", "deepSleep", "bar"]] },
    { id: "body", icon: "body", tone: "teal", topic: "body", halfWidth: true, tabs: [["weight", "weight", "line"], ["bodyFat", "bodyFat", "line"]] },
    { id: "activity", icon: "steps", tone: "green", topic: "activity", halfWidth: false, tabs: [["steps", "steps", "bar"], ["activeKcal", "activeKcal", "bar"]] },
    { id: "workoutChart", icon: "flame", tone: "orange", topic: "workout", halfWidth: true, tabs: [["minutes", "workoutMinutes", "bar"], ["distance", "distance", "bar"]] },
    { id: "vitals", icon: "pulse", tone: "red", topic: "vitals", halfWidth: true, tabs: [["restingHr", "restingHr", "line"], ["hrv", "hrv", "line"]] },
  ];
  const CHART_SECTION_IDS = ["sleep", "body", "activity", "nutrition", "workoutChart", "vitals"];
  const HALF_WIDTH = new Set(CHART_SECTIONS.filter((chart) => chart.halfWidth).map((chart) => chart.id));
  const COMPARE_COLOR = "#8e8e93";
  const TICK_COUNT = 5;

  function seriesOf(key, name, color, kind, values, dashed) {
    return { key, name, color, kind, strokeWidth: kind === "bar" ? 0 : 2, dots: false, hidden: false, values, dashed };
  }

  // The value axis: bars grow from zero, lines get a margin around their values.
  function valueAxis(values, bars, format) {
    const present = values.filter((value) => value !== null);
    let low = present.length ? Math.min(...present) : 0;
    let high = present.length ? Math.max(...present) : 1;
    const margin = Math.max((high - low) * 0.1, Math.abs(high) * 0.02, 0.5);
    low = bars ? 0 : low - margin;
    high += margin;
    const ticks = [0, 0.5, 1].map((share) => low + (high - low) * share).map((y) => ({ y: rounded(y), text: format(y) }));
    return { yDomain: [rounded(low), rounded(high)], yTicks: ticks };
  }

  const PLAIN_LOOK = { shape: (values) => values, baseline: false };
  const meanOf = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

  // One tab of a chart; the look (the focus view's tools) may reshape the values and add a baseline.
  function chartTab(tabId, measureId, kind, context, look = PLAIN_LOOK) {
    const measure = context.measures[measureId];
    const name = measureName(measureId);
    const values = look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from, bucket.to))));
    const compared = context.shift === null ? null
      : look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from + context.shift, bucket.to + context.shift))));
    const series = [seriesOf(tabId, name, measure.color, kind, values, false)];
    const legend = [{ name, color: measure.color, kind: kind === "bar" ? "bar" : "line" }];
    if (compared) {
      series.push(seriesOf(tabId + ".compare", text("main.compare.series"), COMPARE_COLOR, "line", compared, true));
      legend.push({ name: text("main.compare.series"), color: COMPARE_COLOR, kind: "line" });
    }
    const shown = values.filter((value) => value !== null);
    if (look.baseline && shown.length) {
      series.push(seriesOf(tabId + ".baseline", text("main.focus.baseline"), COMPARE_COLOR, "refLine", values.map(() => rounded(meanOf(shown))), true));
      legend.push({ name: text("main.focus.baseline"), color: COMPARE_COLOR, kind: "line" });
    }
    const valueText = (value) => value === null ? text("main.format.noValue") : measure.format(value);
    const points = context.buckets.map((bucket, index) => {
      const rows = [{ name, color: measure.color, text: valueText(values[index]) }];
      if (compared) rows.push({ name: text("main.compare.series"), color: COMPARE_COLOR, text: valueText(compared[index]) });
      return { day: keyOfNumber(bucket.from), date: bucketLabel(bucket), rows };
    });
    const last = context.buckets.length - 1;
    const tickIndexes = [...new Set(Array.from({ length: Math.min(TICK_COUNT, last + 1) }, (_, k) => Math.round(k * last / Math.max(TICK_COUNT - 1, 1))))];
    const xTicks = tickIndexes.map((index) => ({ index, text: bucketTick(context.buckets[index]), anchor: index === 0 ? "start" : index === last ? "end" : "middle" }));
    const present = values.filter((value) => value !== null);
    const footer = present.length === 0 ? [{ text: text("health.chart.emptyDays") }] : [
      { label: text("main.chart.average"), value: measure.format(meanOf(present)) },
      { label: text("main.chart.lowest"), value: measure.format(Math.min(...present)) },
      { label: text("main.chart.highest"), value: measure.format(Math.max(...present)) },
    ];
    return Object.assign({ id: tabId, label: name, footer, legend, xTicks, zeroLine: false, series, points }, valueAxis(values.concat(compared || []), kind === "bar", measure.format));
  }

  function chartSection(chart, context) {
    return {
      id: chart.id,
      title: text("health.layout.section." + chart.id),
      halfWidth: chart.halfWidth,
      chart: { icon: chart.icon, tone: chart.tone, topic: chart.topic, defaultTab: chart.tabs[0][0], tabs: chart.tabs.map(([tabId, measureId, kind]) => chartTab(tabId, measureId, kind, context)) },
    };
  }

  const sportName = (sport) => text(sport === "walking" ? "health.sport.walkingTab" : "health.sport." + sport);

  function trainingSection(context) {
    const workouts = daysBetween(context.period.from, context.period.to).flatMap((day) => day.workouts);
    const minutes = workouts.reduce((sum, workout) => sum + workout.minutes, 0);
    const bySport = new Map();
    for (const workout of workouts) bySport.set(workout.sport, (bySport.get(workout.sport) || 0) + 1);
    const top = [...bySport.entries()].sort((a, b) => b[1] - a[1])[0];
    const chip = (key, value) => ({ label: text("main.training." + key), value, tooltip: text("main.training." + key + "Tip", { value }) });
    const chips = [
      chip("count", formatNumberIn(workouts.length, 0)),
      chip("time", durationText(minutes)),
      chip("distance", context.measures.distance.format(figure(context.measures.distance, context.period.from, context.period.to) || 0)),
    ];
    if (top) chips.push(chip("topSport", sportName(top[0])));
    return {
      id: "training",
      title: text("health.layout.section.training"),
      spoken: chips.map((item) => item.label + ": " + item.value).join(", "),
      chips,
    };
  }

  const DAY_TABLE_MEASURES = ["sleep", "steps", "restingHr", "hrv", "weight"];

  function workoutsText(workouts, full) {
    return workouts.map((workout) => full ? text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }) : sportName(workout.sport)).join(", ");
  }

  // One row per day of the period, newest first.
  function dayTableSection(context) {
    const columns = [{ key: "day", label: text("main.dayTable.day"), sortable: true }]
      .concat(DAY_TABLE_MEASURES.map((key) => ({ key, label: measureName(key), sortable: true })))
      .concat([{ key: "workouts", label: text("health.workouts.title"), sortable: false }]);
    const rows = daysBetween(context.period.from, context.period.to).reverse().map((day) => {
      const label = formatDay(day.number, "weekday");
      const cells = [{ key: "day", text: label, sort: day.day }].concat(DAY_TABLE_MEASURES.map((key) => {
        const value = context.measures[key].of(day);
        return { key, text: context.measures[key].format(value), sort: rounded(value) };
      }));
      const row = { day: day.day, label, cells, workoutsShort: day.workouts.length ? workoutsText(day.workouts, false) : "–" };
      if (day.workouts.length) row.workoutsFull = workoutsText(day.workouts, true);
      return row;
    });
    return {
      id: "dayTable",
      title: text("health.layout.section.dayTable"),
      subtitle: text("main.dayTable.subtitle", { count: formatNumberIn(rows.length, 0) }),
      columns,
      rows,
      compactColumns: ["day", "sleep", "steps"],
    };
  }

  function sourcesSection() {
    const days = demoDays();
    const lines = days.length
      ? [text("main.source.demo", { rows: formatNumberIn(measurementCount(days), 0), day: formatDay(days[days.length - 1].number, "full") })]
      : [text("main.source.empty")];
    return { id: "sources", title: text("health.layout.section.sources"), lines, rule: text("main.sources.rule"), disclaimer: text("health.disclaimer") };
  }

  const emptyHint = () => ({ text: text("main.dashboard.emptyPeriod"), settingsLabel: text("main.dashboard.openStatus") });

  // The section element of a layout id, or null when there is nothing to show for it.
  function sectionFor(id, context) {
    if (!context.hasDays) return id === "sources" ? sourcesSection() : null;
    if (id === "training") return trainingSection(context);
    if (id === "dayTable") return dayTableSection(context);
    if (id === "sources") return sourcesSection();
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === id);
    return chart ? chartSection(chart, context) : null;
  }

  // The stored order, completed by the sections it leaves out, so that every section can be placed.
  function effectiveLayout() {
    const order = lh.state.layout.order.concat(SECTION_IDS.filter((id) => !lh.state.layout.order.includes(id)));
    return { order, hidden: lh.state.layout.hidden };
  }

  // ---------------------------------------------------------------- the dashboard answer

  // [KPI id and measure, group, section it opens, chart tab]
  const KPIS = [
    ["sleep", "sleep", "sleep", "duration"],
    ["steps", "activity", "activity", "steps"],
    ["activeKcal", "activity", "activity", "activeKcal"],
    ["workoutMinutes", "workout", "workoutChart", "minutes"],
    ["weight", "body", "body", "weight"],
    ["restingHr", "vitals", "vitals", "restingHr"],
    ["hrv", "vitals", "vitals", "hrv"],
  ];
  const SECTION_PAGES = { sleep: "sleep", body: "body", activity: "activity", nutrition: "activity", vitals: "vitals", workoutChart: "workout", training: "workout" };
  const LOWER_IS_BETTER = new Set(["restingHr"]);
  const FLAT_SHARE = 0.02;

  // The change of a figure against the reference period, or null when either has no value.
  function change(measureId, context) {
    const measure = context.measures[measureId];
    const now = figure(measure, context.period.from, context.period.to);
    const before = context.reference ? figure(measure, context.reference.from, context.reference.to) : null;
    if (now === null || before === null || before === 0) return null;
    const share = (now - before) / Math.abs(before);
    const trend = Math.abs(share) < FLAT_SHARE ? "flat" : share > 0 ? "up" : "down";
    const percent = (share > 0 ? "+" : "") + formatNumberIn(share * 100, 0) + " %";
    const tone = trend === "flat" ? "neutral" : (trend === "up") !== LOWER_IS_BETTER.has(measureId) ? "good" : "bad";
    return { trend, symbol: { up: "↑", down: "↓", flat: "→" }[trend], label: text(context.compared ? "main.kpi.trendCompare" : "main.kpi.trendPrevious", { change: percent }), tone };
  }

  function kpi([id, group, section], context) {
    const value = figure(context.measures[id], context.period.from, context.period.to);
    const item = { id, label: measureName(id), value: value === null ? text("main.format.noValue") : context.measures[id].format(value), group };
    const moved = change(id, context);
    if (moved) Object.assign(item, { trend: moved.trend, trendLabel: moved.label, trendSymbol: moved.symbol });
    if (!context.layout.hidden.includes(section)) item.targetSection = section;
    return item;
  }

  const SPARK_POINTS = 14;

  // One widget per headline figure, with a spark line of its last buckets on the unit scale.
  function widget(entry, context) {
    const [id, group, section, tab] = entry;
    const measure = context.measures[id];
    const recent = context.buckets.slice(-SPARK_POINTS);
    const values = recent.map((bucket) => figure(measure, bucket.from, bucket.to));
    const present = values.filter((value) => value !== null);
    const low = Math.min(...present);
    const span = Math.max(...present) - low || 1;
    const item = { id: "kpi." + id, page: SECTION_PAGES[section], size: "small", group: text("main.widgets.group." + group), title: measureName(id), hasData: present.length > 0 };
    if (present.length) {
      const headline = kpi(entry, context);
      item.value = headline.value;
      item.spark = {
        kind: measure.adds || id === "steps" ? "bars" : "line",
        points: values.map((value) => value === null ? null : rounded((value - low) / span * 100) / 100),
        color: measure.color,
        tips: recent.map((bucket, index) => values[index] === null ? null : { date: bucketLabel(bucket), value: measure.format(values[index]) }),
      };
      const moved = change(id, context);
      if (moved) Object.assign(item, { trendText: moved.symbol + " " + moved.label, trendTone: moved.tone });
    }
    item.focus = { section, tab };
    return item;
  }

  function editView(context) {
    const sections = context.layout.order.map((id) => {
      const name = text("health.layout.section." + id);
      const hidden = context.layout.hidden.includes(id);
      const row = {
        id,
        name,
        hidden,
        halfWidth: HALF_WIDTH.has(id),
        moveLabel: text("main.layout.move", { name }),
        toggleLabel: text(hidden ? "health.layout.show" : "health.layout.hide", { name }),
        empty: text("main.layout.emptySection"),
      };
      if (hidden) row.hiddenTag = text("health.layout.hiddenTag");
      const content = context.sections.get(id);
      if (content) row.content = content;
      return row;
    });
    return { hint: text("main.layout.hint"), reset: text("health.layout.reset"), done: text("health.layout.done"), sections };
  }

  function canSync() {
    const credentials = secretsStatus();
    return Boolean(lh.state.settings.healthInboxFolder) || Object.keys(credentials).some((key) => credentials[key] === true);
  }

  // What every answer of a period and comparison works from.
  function periodContext(params) {
    const period = readPeriod(params.days);
    const request = readCompare(params.compare);
    const active = request ? comparedRange(request.kind, period, request) : null;
    return {
      period,
      request,
      active,
      measures: measures(),
      buckets: buckets(period),
      shift: active ? active.from - period.from : null,
      reference: active || comparedRange("previous", period, null),
      compared: Boolean(active),
      hasDays: daysBetween(period.from, period.to).length > 0,
      layout: effectiveLayout(),
    };
  }

  function dashboardView(params) {
    for (const flag of ["editing", "widgets"]) {
      if (params[flag] !== undefined && typeof params[flag] !== "boolean") throw invalidParams();
    }
    const context = periodContext(params);
    const { period, request, active, layout } = context;
    const built = new Map();
    for (const id of layout.order) {
      const section = sectionFor(id, context);
      if (section) built.set(id, section);
    }
    context.sections = built;
    const visible = layout.order.filter((id) => !layout.hidden.includes(id) && built.has(id)).map((id) => built.get(id));
    if (!context.hasDays && layout.order.some((id) => CHART_SECTIONS.some((chart) => chart.id === id) && !layout.hidden.includes(id))) {
      visible.unshift(Object.assign({ id: "emptyCharts" }, emptyHint()));
    }
    const demo = lh.state.healthData === "demo";
    const view = {
      title: text("main.dashboard.title"),
      subtitle: rangeText(period),
      days: period.days,
      ranges: RANGE_CHOICES.map(([days, key]) => ({ days, label: text("main.range." + key), selected: days === period.days })),
      demo,
      canSync: canSync(),
      hasData: demoDays().length > 0,
      kpis: context.hasDays ? KPIS.map((entry) => kpi(entry, context)) : [],
      sections: visible,
      compare: compareAnswer(period, request, active),
    };
    if (demo) view.demoBanner = { text: text("main.dashboard.demoBanner"), stopLabel: text("main.dashboard.demoStop") };
    if (layout.order.every((id) => layout.hidden.includes(id))) view.allHidden = { text: text("main.dashboard.allHidden"), linkLabel: text("health.layout.customize") };
    if (!context.hasDays) view.emptyPeriod = emptyHint();
    if (params.editing === true) view.edit = editView(context);
    if (params.widgets === true) {
      view.widgets = context.hasDays ? KPIS.map((entry) => widget(entry, context)) : [];
      if (lh.state.widgetLayout) view.widgetLayout = lh.state.widgetLayout;
    }
    return view;
  }

  Object.assign(lh, { CHART_SECTIONS, CHART_SECTION_IDS, FLAT_SHARE, chartTab, dashboardView, meanOf, periodContext,
    sportName, trainingSection });
})(globalThis.__lhCoreParts);
