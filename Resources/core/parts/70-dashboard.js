// The dashboard's sections and its answer.
(function (lh) {
  "use strict";

  const { CHART_SECTIONS, HALF_WIDTH, RANGE_CHOICES, SECTION_IDS, bucketLabel, buckets, chartHasData, chartSection,
    compareAnswer, comparedRange, dayTableSection, demoDays, durationText, figure, formatDay, formatNumberIn, hasDaysBetween, helpOf,
    holdsKeptParts, invalidParams, jsonText, keptFor, nextTurn, measureName, measurementCount, measures, prepareCalendarTexts, prepareFormats, rangeText, readCompare, readPeriod,
    rounded, secretsStatus, sourceStatus, sportName, text, workoutTotals, writeRows } = lh;

  // ---------------------------------------------------------------- dashboard sections

  function trainingSection(context) {
    const { count, minutes, bySport } = workoutTotals(context.period.from, context.period.to);
    const top = [...bySport.entries()].sort((a, b) => b[1].count - a[1].count)[0];
    const chip = (key, value) => ({ label: text("main.training." + key), value, tooltip: text("main.training." + key + "Tip", { value }) });
    const chips = [
      chip("count", formatNumberIn(count, 0)),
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

  const SOURCE_NAMES = { ultrahuman: "Ultrahuman", withings: "Withings", rungap: "RunGap", strava: "Strava", oura: "Oura", polar: "Polar",
    whoop: "WHOOP", health_connect: "Health Connect", samsung_health: "Samsung Health", intervals_icu: "Intervals.icu" };

  // The demo's line, then one line per other source that is set up.
  function sourcesSection() {
    const days = demoDays();
    const lines = days.length
      ? [text("main.source.demo", { rows: formatNumberIn(measurementCount(days), 0), day: formatDay(days[days.length - 1].number, "full") })]
      : [text("main.source.empty")];
    for (const source of Object.keys(SOURCE_NAMES)) {
      const status = sourceStatus(source, days);
      if (status.configured) lines.push(text("main.source.line", { source: SOURCE_NAMES[source], status: status.text }));
    }
    return { id: "sources", title: text("health.layout.section.sources"), lines, rule: text("main.sources.rule"), disclaimer: text("health.disclaimer") };
  }

  // ---------------------------------------------------------------- banners

  const GAP_DAYS = 10;
  const TENSION_NIGHTS = 7;
  const BASELINE_DAYS = 60;

  // A source that stopped delivering: the scale's last weight lies more than GAP_DAYS before today (shown
  // while the source-gap hints are on).
  function sourceGapBanner() {
    const days = demoDays();
    if (days.length === 0) return null;
    const today = days[days.length - 1].number;
    let last = null;
    for (let index = days.length - 1; index >= 0 && last === null; index--) {
      if (days[index].weightKg !== null) last = days[index];
    }
    if (last === null || today - last.number <= GAP_DAYS) return null;
    return {
      dismissKey: "scale|" + last.day,
      title: text("main.banner.sourceGap.title"),
      lines: [text("main.banner.sourceGap.line", { source: text("main.source.scale"), day: formatDay(last.number, "full") })],
      causes: text("main.banner.sourceGap.causes"),
      detailsLabel: text("main.banner.sourceGap.details"),
      dismissLabel: text("main.banner.dismiss"),
    };
  }

  // Nights of the last week with a resting heart rate well above and a heart-rate variability well below
  // the weeks before; shown from two such nights on.
  function eveningTensionBanner(context) {
    const days = demoDays();
    if (days.length < TENSION_NIGHTS + BASELINE_DAYS) return null;
    const week = days.slice(-TENSION_NIGHTS);
    const before = days.slice(-TENSION_NIGHTS - BASELINE_DAYS, -TENSION_NIGHTS);
    const baseline = (key) => meanOfPresent(before.map((day) => day[key]));
    const [restingHr, hrv] = [baseline("restingHr"), baseline("hrvMs")];
    const tense = week.filter((day) => day.restingHr !== null && day.hrvMs !== null && day.restingHr >= restingHr + 4 && day.hrvMs <= hrv * 0.8);
    if (tense.length < 2) return null;
    return {
      dismissKey: "tension|" + tense[0].day,
      title: text("main.banner.tension.title"),
      body: text("main.banner.tension.body", { count: tense.length, nights: TENSION_NIGHTS }),
      nights: tense.map((day) => ({
        label: formatDay(day.number, "weekday"),
        value: context.measures.restingHr.format(day.restingHr),
        detail: text("main.banner.tension.detail", { hrv: context.measures.hrv.format(day.hrvMs) }),
      })),
      note: text("main.banner.tension.note"),
      dismissLabel: text("main.banner.dismiss"),
    };
  }

  function meanOfPresent(values) {
    const present = values.filter((value) => value !== null);
    return present.length ? present.reduce((sum, value) => sum + value, 0) / present.length : null;
  }

  // The training section of a period, which its widget shows too.
  const keptTraining = (context) => keptFor("training", context, () => trainingSection(context));

  const emptyHint = () => ({ text: text("main.dashboard.emptyPeriod"), settingsLabel: text("main.dashboard.openStatus") });

  // The section element of a layout id, or null when there is nothing to show for it.
  function sectionFor(id, context) {
    if (!context.hasDays) return id === "sources" ? sourcesSection() : null;
    if (id === "training") return keptTraining(context);
    if (id === "dayTable") return keptFor("dayTable", context, () => dayTableSection(context));
    if (id === "sources") return sourcesSection();
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === id);
    return chart && chartHasData(chart, context) ? chartSection(chart, context) : null;
  }

  // The stored order, completed by the sections it leaves out, so that every section can be placed.
  function effectiveLayout() {
    const order = lh.state.layout.order.concat(SECTION_IDS.filter((id) => !lh.state.layout.order.includes(id)));
    return { order, hidden: lh.state.layout.hidden };
  }

  // ---------------------------------------------------------------- the dashboard answer

  // [KPI id (the icon's name), measure, group, section it opens, chart tab]
  const KPIS = [
    ["sleep", "sleep", "sleep", "sleep", "duration"],
    ["steps", "steps", "activity", "activity", "steps"],
    ["activeKcal", "activeKcal", "activity", "activity", "activeKcal"],
    ["workouts", "workoutMinutes", "workout", "workoutChart", "minutes"],
    ["weight", "weight", "body", "body", "weight"],
    ["fat", "bodyFat", "body", "body", "bodyFat"],
    ["restingHr", "restingHr", "vitals", "vitals", "restingHr"],
    ["hrv", "hrv", "vitals", "vitals", "hrv"],
    ["intake", "intake", "activity", "nutrition", "intake"],
  ];
  const CHANGE_SPARKS = new Set(["hrv"]);   // bars of the change against the period's mean
  const BRIDGED_SPARKS = new Set(["weight"]);   // a line across the days without a weighing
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
    // A flat change reads without a sign: "0 %", never "-0 %".
    const percent = trend === "flat" ? formatNumberIn(Math.abs(share * 100), 0) + " %" : (share > 0 ? "+" : "") + formatNumberIn(share * 100, 0) + " %";
    const tone = trend === "flat" ? "neutral" : (trend === "up") !== LOWER_IS_BETTER.has(measureId) ? "good" : "bad";
    return { trend, symbol: { up: "↑", down: "↓", flat: "→" }[trend], label: text(context.compared ? "main.kpi.trendCompare" : "main.kpi.trendPrevious", { change: percent }), tone };
  }

  function kpi([id, measureId, group], context) {
    const value = figure(context.measures[measureId], context.period.from, context.period.to);
    const item = { id, label: measureName(measureId), value: value === null ? text("main.format.noValue") : context.measures[measureId].format(value), group, help: helpOf(measureId) };
    const moved = change(measureId, context);
    if (moved) Object.assign(item, { trend: moved.trend, trendLabel: moved.label, trendSymbol: moved.symbol });
    return item;
  }

  // The headline figures, each leading to its section unless the layout hides it.
  function kpis(context) {
    const items = keptFor("kpis", context, () => KPIS.map((entry) => kpi(entry, context)));
    return items.map((item, index) => {
      const section = KPIS[index][3];
      return context.layout.hidden.includes(section) ? item : Object.assign({}, item, { targetSection: section });
    });
  }

  const SPARK_POINTS = 14;

  // A spark of the last buckets on the unit scale; a change spark draws each bucket's distance from the
  // mean as a bar from the baseline (the mean's place on the scale).
  function spark(id, measure, recent, values) {
    const present = values.filter((value) => value !== null);
    const mean = present.reduce((sum, value) => sum + value, 0) / present.length;
    const shown = CHANGE_SPARKS.has(id) ? values.map((value) => value === null ? null : value - mean) : values;
    const scale = shown.filter((value) => value !== null).concat(CHANGE_SPARKS.has(id) ? [0] : []);
    const low = Math.min(...scale);
    const span = Math.max(...scale) - low || 1;
    const unit = (value) => rounded((value - low) / span * 100) / 100;
    const drawn = {
      kind: measure.adds || id === "steps" || CHANGE_SPARKS.has(id) ? "bars" : "line",
      points: shown.map((value) => value === null ? null : unit(value)),
      color: measure.color,
      tips: recent.map((bucket, index) => values[index] === null ? null : { date: bucketLabel(bucket), value: measure.format(values[index]) }),
    };
    if (CHANGE_SPARKS.has(id)) drawn.baseline = unit(0);
    if (BRIDGED_SPARKS.has(id)) drawn.bridge = true;
    return drawn;
  }

  // One widget per headline figure, with a spark of its last buckets.
  function widget(entry, context) {
    const [id, measureId, group, section, tab] = entry;
    const measure = context.measures[measureId];
    const recent = context.buckets.slice(-SPARK_POINTS);
    const values = recent.map((bucket) => figure(measure, bucket.from, bucket.to));
    const hasData = values.some((value) => value !== null);
    const item = { id: "kpi." + id, page: SECTION_PAGES[section], size: "small", group: text("main.widgets.group." + group), title: measureName(measureId), hasData };
    if (hasData) {
      item.value = kpi(entry, context).value;
      item.spark = spark(id, measure, recent, values);
      const moved = change(measureId, context);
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
      return holdsKeptParts(row);
    });
    return holdsKeptParts({ hint: text("main.layout.hint"), reset: text("health.layout.reset"), done: text("health.layout.done"), sections: holdsKeptParts(sections) });
  }

  // The answer's parts beside its sections, each kept per period.
  const kpisOf = (context) => context.hasDays ? kpis(context) : [];
  const widgetsOf = (context) => context.hasDays
    ? keptFor("widgets", context, () => KPIS.map((entry) => widget(entry, context)).concat(lh.largeWidgets(context), lh.unrecordedWidgets()))
    : [];
  const isDemo = () => lh.state.healthData === "demo";
  const sourceGapOf = (context) => isDemo() && lh.state.settings.healthSourceGapHints ? keptFor("sourceGap", context, sourceGapBanner) : null;
  const eveningTensionOf = (context) => isDemo() ? keptFor("eveningTension", context, () => eveningTensionBanner(context)) : null;

  function canSync() {
    const credentials = secretsStatus();
    return Boolean(lh.state.settings.healthInboxFolder) || Object.keys(credentials).some((key) => credentials[key] === true);
  }

  // What every answer of a period and comparison works from.
  function periodContext(params) {
    const period = readPeriod(params.days);
    const request = readCompare(params.compare);
    const active = request ? comparedRange(request.kind, period, request) : null;
    let periodBuckets = null;
    return {
      period,
      request,
      active,
      measures: measures(),
      // Drawn only by parts built afresh (an answer made of kept parts never needs them); a view may draw
      // its own instead.
      get buckets() { return periodBuckets || (periodBuckets = buckets(period)); },
      set buckets(list) { periodBuckets = list; },
      shift: active ? active.from - period.from : null,
      reference: active || comparedRange("previous", period, null),
      compared: Boolean(active),
      hasDays: hasDaysBetween(period.from, period.to),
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
    const visible = holdsKeptParts(layout.order.filter((id) => !layout.hidden.includes(id) && built.has(id)).map((id) => built.get(id)));
    if (!context.hasDays && layout.order.some((id) => CHART_SECTIONS.some((chart) => chart.id === id) && !layout.hidden.includes(id))) {
      visible.unshift(Object.assign({ id: "emptyCharts" }, emptyHint()));
    }
    const demo = isDemo();
    const view = holdsKeptParts({
      title: text("main.dashboard.title"),
      subtitle: rangeText(period),
      days: period.days,
      ranges: RANGE_CHOICES.map(([days, key]) => ({ days, label: text("main.range." + key), selected: days === period.days })),
      demo,
      canSync: canSync(),
      hasData: demoDays().length > 0,
      kpis: kpisOf(context),
      sections: visible,
      compare: compareAnswer(period, request, active),
    });
    const gap = sourceGapOf(context);
    if (gap) view.sourceGap = gap;
    const tension = eveningTensionOf(context);
    if (tension) view.eveningTension = tension;
    if (demo) view.demoBanner = { text: text("main.dashboard.demoBanner"), stopLabel: text("main.dashboard.demoStop") };
    if (layout.order.every((id) => layout.hidden.includes(id))) view.allHidden = { text: text("main.dashboard.allHidden"), linkLabel: text("health.layout.customize") };
    if (!context.hasDays) view.emptyPeriod = emptyHint();
    if (params.editing === true) view.edit = editView(context);
    if (params.widgets === true) {
      // The board's large widgets and page defaults are a later part: looked up when asked.
      view.widgets = widgetsOf(context);
      view.widgetLayout = lh.completedWidgetLayout(lh.state.widgetLayout);
    }
    return view;
  }

  // The app's first period first, then the others it offers.
  const PREPARED_PERIODS = [14].concat(RANGE_CHOICES.map(([days]) => days).filter((days) => days !== 14));

  const FIRST_SLICE_MS = 4;
  const LATER_SLICE_MS = 2;
  const ROWS_PER_STEP = 100;

  const answerParams = (days) => ({ days, compare: null, widgets: true });

  // The steps that write a period's day-table rows, a hundred days at a time.
  function rowSteps(context) {
    const { from, to } = context.period;
    const steps = [];
    for (let count = 0; count < to - from + 1; count += ROWS_PER_STEP) {
      steps.push(() => writeRows(context, from, to, count + ROWS_PER_STEP));
    }
    return steps;
  }

  // The steps that make a period's answer as the app first asks for it: its day table's rows, its
  // sections, the answer's other parts, its text.
  function preparingSteps(days) {
    const context = periodContext(answerParams(days));
    const sections = context.layout.order.map((id) => () => sectionFor(id, context));
    const parts = [kpisOf, widgetsOf, sourceGapOf, eveningTensionOf].map((part) => () => part(context));
    return [...rowSteps(context), ...sections, ...parts, () => jsonText(dashboardView(answerParams(days)))];
  }

  // The period whose answer is being made first, and the asks for it that wait until it is made.
  let preparing = null;

  // An ask for the period being made first is answered from what its preparation makes, once that is
  // done; any other ask at once.
  function askedView(params) {
    if (!preparing || params.days !== preparing.days) return dashboardView(params);
    return new Promise((resolve) => preparing.waiting.push(resolve)).then(() => dashboardView(params));
  }

  // Makes every period's answer as the app first asks for it: the app's first period right after ready,
  // at full pace but a few milliseconds' worth of steps per turn of the event loop, so that the app's
  // other opening calls are answered meanwhile; then the others in shorter turns, so that a request coming
  // in between waits little for the turn it meets and the first ask of a period finds its answer made.
  // A part that fails here fails again, and is answered, when it is asked for.
  function prepareAnswers() {
    const [first, ...others] = PREPARED_PERIODS;
    // The formatters first: every answer writes with them, and the first of each costs far more than its use.
    const firstSteps = [prepareFormats, ...preparingSteps(first)];
    // The short periods are quick to make; the longer ones share the last year's calendar texts and rows.
    const isShort = (days) => days > 0 && days <= 30;
    const year = periodContext(answerParams(365));
    const steps = [...others.filter(isShort).flatMap(preparingSteps), () => prepareCalendarTexts(year.period.to), ...rowSteps(year),
      ...others.filter((days) => !isShort(days)).flatMap(preparingSteps)];
    const run = (list, sliceMs) => {
      const started = Date.now();
      while (list.length && Date.now() - started < sliceMs) list.shift()();
    };
    const next = () => {
      try {
        run(steps, LATER_SLICE_MS);
      } catch {
        return;
      }
      if (steps.length) nextTurn(next);
    };
    preparing = { days: first, waiting: [] };
    const firstDone = () => {
      const { waiting } = preparing;
      preparing = null;
      waiting.forEach((resolve) => resolve());
    };
    const prepareFirst = () => {
      try {
        run(firstSteps, FIRST_SLICE_MS);
      } catch {
        firstDone();
        return;
      }
      if (firstSteps.length) {
        nextTurn(prepareFirst);
        return;
      }
      firstDone();
      nextTurn(next);
    };
    nextTurn(prepareFirst);
  }

  const KPI_WIDGET_IDS = KPIS.map(([id]) => "kpi." + id);
  const KPI_WIDGET_PAGES = Object.fromEntries(KPIS.map(([id, , , section]) => ["kpi." + id, SECTION_PAGES[section]]));

  Object.assign(lh, { FLAT_SHARE, KPI_WIDGET_IDS, KPI_WIDGET_PAGES, SECTION_PAGES, askedView, dashboardView, keptTraining, periodContext, prepareAnswers, trainingSection });
})(globalThis.__lhCoreParts);
