// The focused chart and the statistics of a brushed window.
(function (lh) {
  "use strict";

  const { ALL_SPORTS, CHART_SECTIONS, CHART_SECTION_IDS, SPORTS, chartHasData, chartTab, dayLinks, figure, formatNumberIn,
    invalidParams, isText, meanOf, measureName, periodContext, rounded, sportBlocks, sportName, text, trainingSection,
    workoutList, workoutsOf } = lh;

  // ---------------------------------------------------------------- chart focus

  const FOCUS_VIEWS = ["trend", "cumulative"];
  const SMOOTHING_WINDOWS = [0, 3, 7];

  function readFocusRequest(params) {
    const valid = CHART_SECTION_IDS.includes(params.section) && isText(params.tab) && Number.isInteger(params.smoothing) && params.smoothing >= 0
      && typeof params.baseline === "boolean" && FOCUS_VIEWS.includes(params.view) && (params.workout === undefined || isText(params.workout));
    if (!valid) throw invalidParams();
    return params;
  }

  // Each value becomes the mean of the window of values up to it.
  function smoothed(values, window) {
    if (window <= 1) return values;
    return values.map((value, index) => {
      const present = values.slice(Math.max(index - window + 1, 0), index + 1).filter((item) => item !== null);
      return value === null || present.length === 0 ? value : rounded(meanOf(present));
    });
  }

  function runningSums(values) {
    let total = 0;
    return values.map((value) => value === null ? null : rounded(total += value));
  }

  const BASELINE_MIN_POINTS = 14;   // an average of fewer values says little

  // The focus keeps one point per day, however long the period, so the brush zooms into days.
  const dailyBuckets = (period) => {
    const list = [];
    for (let day = period.from; day <= period.to; day += 1) list.push({ from: day, to: day, step: 1 });
    return list;
  };

  // The focused chart's tab as the request asks for it, or null for a section without data.
  function focusTab(params) {
    const request = readFocusRequest(params);
    const context = periodContext(params);
    context.buckets = dailyBuckets(context.period);
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === request.section);
    if (!chart || !chartHasData(chart, context)) return null;
    const [tabId, measureId, kind, extras] = chart.tabs.find(([id]) => id === request.tab) || chart.tabs[0];
    const measure = context.measures[measureId];
    const baselineOffered = context.buckets.filter((bucket) => figure(measure, bucket.from, bucket.to) !== null).length >= BASELINE_MIN_POINTS;
    // A running total has no ranges to draw around it.
    const look = {
      shape: request.view === "cumulative" ? runningSums : (values) => smoothed(values, request.smoothing),
      baseline: request.baseline && baselineOffered,
      bands: request.view !== "cumulative",
    };
    return { request, context, chart, measure, measureId, baselineOffered, tab: chartTab(tabId, measureId, kind, context, look, extras) };
  }

  // The lines under a running total: what the range added, and how the total is counted.
  function cumulativeLines(tab, measure, from, to) {
    const totals = tab.series.find((series) => series.key === tab.id).values;
    const lastUpTo = (index) => totals.slice(0, index + 1).reduceRight((found, value) => found !== null ? found : value, null);
    const added = (lastUpTo(to) || 0) - (from > 0 ? lastUpTo(from - 1) || 0 : 0);
    return [
      { text: text("main.focus.cumulative.added", { value: measure.format(added) }), muted: false },
      { text: text("main.focus.cumulative.note"), muted: true },
    ];
  }

  const STATS_KINDS = new Set(["area", "bar", "line"]);

  // The statistics of the points from index `from` to `to` of each series of values (not of bands or lines of reference).
  function rangeStats({ request, tab, measure }, from, to) {
    const dateAt = (index) => tab.points[index].date;
    const rows = tab.series.filter((series) => STATS_KINDS.has(series.kind)).map((series) => {
      const present = series.values.map((value, index) => ({ value, index })).slice(from, to + 1).filter((item) => item.value !== null);
      if (present.length === 0) return { name: series.name, color: series.color, empty: text("main.focus.noValues") };
      const sorted = present.slice().sort((a, b) => a.value - b.value);
      const middle = sorted.length >> 1;
      const median = sorted.length % 2 ? sorted[middle].value : (sorted[middle - 1].value + sorted[middle].value) / 2;
      const cells = {
        avg: measure.format(meanOf(present.map((item) => item.value))),
        median: measure.format(median),
        min: measure.format(sorted[0].value),
        minDate: dateAt(sorted[0].index),
        max: measure.format(sorted[sorted.length - 1].value),
        maxDate: dateAt(sorted[sorted.length - 1].index),
        coverage: text("main.focus.coverage", { n: present.length, total: to - from + 1 }),
      };
      return { name: series.name, color: series.color, cells };
    });
    const head = { avg: text("main.chart.average"), median: text("main.focus.median"), min: text("main.chart.lowest"), max: text("main.chart.highest") };
    const range = text("main.format.range", { from: dateAt(from), to: dateAt(to) });
    const copied = [range].concat(rows.map((row) => row.cells
      ? [row.name, head.avg + " " + row.cells.avg, head.median + " " + row.cells.median, head.min + " " + row.cells.min, head.max + " " + row.cells.max].join("\t")
      : row.name + "\t" + row.empty)).join("\n");
    const stats = {
      range,
      table: { head, rows },
      copy: { label: text("main.focus.copy"), copied: text("main.focus.copied"), failed: text("main.focus.copyFailed"), text: copied },
    };
    if (request.view === "cumulative") stats.cumulative = cumulativeLines(tab, measure, from, to);
    return stats;
  }

  // The workout panel of the workout chart: the period's workouts, the one asked for (or the newest) in detail.
  function workoutPanel(request, context) {
    const workouts = workoutsOf(context.period, ALL_SPORTS);
    if (workouts.length === 0) return null;
    const links = dayLinks(workouts);
    const first = workouts[0].start;
    const selected = request.workout !== undefined && links.dayOf[request.workout] !== undefined ? request.workout : first;
    const panel = {
      meta: text("main.focus.workouts.meta", { count: formatNumberIn(workouts.length, 0) }),
      kpis: trainingSection(context).chips.map((chip) => ({ label: chip.label, value: chip.value })),
      foot: [text("main.focus.workouts.foot")],
    };
    // Workout details are a later part: looked up when asked, not when this part loads.
    return Object.assign(panel, workoutList(workouts, context.measures), links, { first, selected, detail: lh.workoutSummary(lh.findWorkout(selected)) });
  }

  // The sport part: a tab per sport of the period, and the blocks of all and of each sport.
  function sportPart(context) {
    const workouts = workoutsOf(context.period, ALL_SPORTS);
    const sports = SPORTS.filter((sport) => workouts.some((workout) => workout.sport === sport));
    if (sports.length === 0) return null;
    const of = (sport) => workouts.filter((workout) => workout.sport === sport);
    return {
      tabsLabel: text("main.focus.sportTabs"),
      tabs: [{ id: ALL_SPORTS, label: text("health.sport.tabAll") }].concat(sports.map((sport) => ({ id: sport, label: sportName(sport) }))),
      all: sportBlocks(workouts, ALL_SPORTS, context),
      sports: Object.fromEntries(sports.map((sport) => [sport, sportBlocks(of(sport), sport, context)])),
    };
  }

  function chartFocus(params) {
    const focused = focusTab(params);
    if (!focused) return null;
    const { request, context, chart, tab } = focused;
    const view = {
      section: chart.id,
      title: text("health.layout.section." + chart.id),
      tabs: chart.tabs.map(([id, measureId]) => ({ id, label: measureName(measureId) })),
      tab,
      tools: {
        views: FOCUS_VIEWS.map((id) => ({ id, label: text("main.focus.view." + id), selected: id === request.view })),
        smoothing: {
          label: text("main.focus.smoothing"),
          options: SMOOTHING_WINDOWS.map((window) => ({ window, label: window ? text("main.focus.smoothingWindow", { n: window }) : text("main.focus.smoothingOff"), selected: window === request.smoothing })),
        },
        baseline: focused.baselineOffered
          ? { label: text("main.focus.baseline"), on: request.baseline, note: text("main.focus.baselineOf", { measure: measureName(focused.measureId) }) }
          : { tooFew: text("main.focus.baselineTooFew", { n: BASELINE_MIN_POINTS }) },
      },
      zoomable: tab.points.length > 1,
      keysHint: text("main.focus.keysHint"),
      stats: rangeStats(focused, 0, tab.points.length - 1),
    };
    if (chart.workouts) {
      const workouts = workoutPanel(request, context);
      const sport = sportPart(context);
      if (workouts) view.workouts = workouts;
      if (sport) view.sport = sport;
    }
    return view;
  }

  // A brushed window's statistics; bounds outside the points are cut to them.
  function chartFocusStats(params) {
    if (!Number.isInteger(params.start) || !Number.isInteger(params.end) || params.start > params.end) throw invalidParams();
    const focused = focusTab(params);
    if (!focused) return null;
    const last = focused.tab.points.length - 1;
    const from = Math.min(Math.max(params.start, 0), last);
    const to = Math.min(Math.max(params.end, 0), last);
    const stats = rangeStats(focused, from, to);
    // A window smaller than the whole says how much of it the chart shows.
    if (from > 0 || to < last) stats.zoomHint = text("main.focus.coverage", { n: to - from + 1, total: last + 1 });
    return stats;
  }

  Object.assign(lh, { chartFocus, chartFocusStats, cumulativeLines, runningSums });
})(globalThis.__lhCoreParts);
