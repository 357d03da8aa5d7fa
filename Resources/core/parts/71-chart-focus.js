// The focused chart and the statistics of a brushed window.
(function (lh) {
  "use strict";

  const { CHART_SECTIONS, CHART_SECTION_IDS, chartHasData, chartTab, invalidParams, isText, meanOf, measureName, periodContext,
    rounded, text } = lh;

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

  // The focused chart's tab as the request asks for it, or null for a section without data.
  function focusTab(params) {
    const request = readFocusRequest(params);
    const context = periodContext(params);
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === request.section);
    if (!chart || !chartHasData(chart, context)) return null;
    const [tabId, measureId, kind, extras] = chart.tabs.find(([id]) => id === request.tab) || chart.tabs[0];
    // A running total has no ranges to draw around it.
    const look = {
      shape: request.view === "cumulative" ? runningSums : (values) => smoothed(values, request.smoothing),
      baseline: request.baseline,
      bands: request.view !== "cumulative",
    };
    return { request, chart, measure: context.measures[measureId], tab: chartTab(tabId, measureId, kind, context, look, extras) };
  }

  const STATS_KINDS = new Set(["area", "bar", "line"]);

  // The statistics of the points from index `from` to `to` of each series of values (not of bands or lines of reference).
  function rangeStats({ tab, measure }, from, to) {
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
    return {
      range,
      table: { head, rows },
      copy: { label: text("main.focus.copy"), copied: text("main.focus.copied"), failed: text("main.focus.copyFailed"), text: copied },
    };
  }

  function chartFocus(params) {
    const focused = focusTab(params);
    if (!focused) return null;
    const { request, chart, tab } = focused;
    return {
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
        baseline: { label: text("main.focus.baseline"), on: request.baseline },
      },
      zoomable: tab.points.length > 1,
      keysHint: text("main.focus.keysHint"),
      stats: rangeStats(focused, 0, tab.points.length - 1),
    };
  }

  // A brushed window's statistics; bounds outside the points are cut to them.
  function chartFocusStats(params) {
    if (!Number.isInteger(params.start) || !Number.isInteger(params.end) || params.start > params.end) throw invalidParams();
    const focused = focusTab(params);
    if (!focused) return null;
    const last = focused.tab.points.length - 1;
    return rangeStats(focused, Math.min(Math.max(params.start, 0), last), Math.min(Math.max(params.end, 0), last));
  }

  Object.assign(lh, { chartFocus, chartFocusStats });
})(globalThis.__lhCoreParts);
