// The app's reading rules for the core's answers: a key ending in "?" is optional (absent or null),
// every other key is required; integers are whole numbers; enumerations match their raw texts exactly.
// A value the app would refuse throws, naming the path.

const kinds = {
  string: (value) => typeof value === "string",
  // the colour forms the app parses: #rgb, #rrggbb, #rrggbbaa, rgb(...), rgba(...)
  color: (value) => typeof value === "string" && (/^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.test(value) || /^rgba?\([^)]*\)$/.test(value.trim())),
  boolean: (value) => typeof value === "boolean",
  integer: (value) => Number.isInteger(value),
  number: (value) => typeof value === "number" && Number.isFinite(value),
};

export const oneOf = (...raw) => ({ oneOf: raw });
export const arrayOf = (item) => ({ arrayOf: item });
export const mapOf = (item) => ({ mapOf: item });
export const nullable = (item) => ({ nullable: item });
export const anyOf = (...models) => ({ anyOf: models });
// An object whose model is chosen by the text under `key`. The app skips unknown kinds; the core under
// test must never send one, so an unknown kind fails here.
export const taggedBy = (key, table) => ({ taggedBy: key, table });

export function decode(value, model, at = "answer") {
  if (typeof model === "string") {
    if (!kinds[model](value)) throw new Error(`${at}: expected ${model}, got ${JSON.stringify(value)}`);
  } else if (model.oneOf) {
    if (!model.oneOf.includes(value)) throw new Error(`${at}: ${JSON.stringify(value)} is none of ${model.oneOf}`);
  } else if (model.nullable) {
    if (value !== null) decode(value, model.nullable, at);
  } else if (model.anyOf) {
    const failures = [];
    if (!model.anyOf.some((candidate) => {
      try {
        decode(value, candidate, at);
        return true;
      } catch (error) {
        failures.push(error.message);
        return false;
      }
    })) throw new Error(`${at}: fits no form (${failures.join("; ")})`);
  } else if (model.taggedBy) {
    const tag = value?.[model.taggedBy];
    if (!Object.hasOwn(model.table, tag)) throw new Error(`${at}.${model.taggedBy}: unknown kind ${JSON.stringify(tag)}`);
    decode(value, model.table[tag], at);
  } else if (model.arrayOf) {
    if (!Array.isArray(value)) throw new Error(`${at}: expected an array`);
    value.forEach((item, index) => decode(item, model.arrayOf, `${at}[${index}]`));
  } else {
    if (value === null || typeof value !== "object" || Array.isArray(value)) throw new Error(`${at}: expected an object`);
    if (model.mapOf) {
      for (const [key, item] of Object.entries(value)) decode(item, model.mapOf, `${at}.${key}`);
      return value;
    }
    for (const [declared, member] of Object.entries(model)) {
      const optional = declared.endsWith("?");
      const key = optional ? declared.slice(0, -1) : declared;
      if (value[key] === undefined || value[key] === null) {
        if (!optional) throw new Error(`${at}.${key}: required`);
      } else {
        decode(value[key], member, `${at}.${key}`);
      }
    }
  }
  return value;
}

const SOURCE_IDS = ["apple_health", "ultrahuman", "withings", "rungap", "strava", "oura", "polar", "whoop", "health_connect", "samsung_health", "intervals_icu"];
const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];

const section = oneOf(...SECTION_IDS);
const healthUnits = {
  distance: oneOf("km", "mi"), weight: oneOf("kg", "lb", "st"), temperature: oneOf("c", "f"), height: oneOf("cm", "ftin"), volume: oneOf("l", "floz"),
};
const profileSource = oneOf("apple_health", "polar", "health_connect", "withings", "manual");
const profileNumber = { value: "number", source: profileSource };

export const models = {
  CoreHello: { coreVersion: "string", appName: "string", schemaVersion: "integer", protocolVersion: "integer", "builtinWithings?": "boolean", "builtinStrava?": "boolean" },
  CoreSettingsSnapshot: {
    resolvedAppLocale: "string", welcomed: "boolean", hasMeasurements: "boolean", appearance: "string", localePreference: "string",
    sharedStoreState: "string", "earliestDay?": "string", "lumoAssistantInstalled?": "boolean",
  },
  MessagesResult: { locale: "string", messages: mapOf("string") },
  FeedbackDraft: { url: "string", text: "string" },
  SettingsSnapshot: {
    settings: {
      "healthInboxFolder?": "string", "healthWorkoutFolder?": "string", "healthSourceGapHints?": "boolean", "healthWorkoutOnlineExtras?": "boolean",
      "bestsWindow?": "string", appearance: "string", localePreference: "string",
    },
    secrets: Object.assign(Object.fromEntries(["ultrahuman", "withings", "withingsOwn", "strava", "stravaOwn", "oura", "ouraOwn", "polar", "polarOwn", "whoop", "whoopOwn", "intervals"]
      .map((flag) => [flag, "boolean"])), { stravaOwnClientId: "string" }),
    sources: Object.assign(Object.fromEntries(SOURCE_IDS.map((source) => [source, { rows: "integer", "lastDay?": "string", configured: "boolean", text: "string" }])),
      { "lastInboxSyncAt?": "string", "lastApiSyncAt?": "string", "lastWorkoutSyncAt?": "string" }),
    "importProgress?": {
      phase: oneOf("running", "done", "cancelled", "failed"), inputKind: oneOf("xml", "zip", "json"), readBytes: "integer", "totalBytes?": "integer", largeFile: "boolean",
    },
    hasImportDiagnostic: "boolean",
    sharedStoreState: oneOf("ok", "newer", "locked", "manifestCorrupt", "secretsCorrupt", "settingsCorrupt", "profileCorrupt", "monthCorrupt"),
    "lumoAssistantInstalled?": "boolean",
  },
  ActionResult: { ok: "boolean", "message?": "string", "folder?": "string", "report?": "string", "copyText?": "string", "locked?": "boolean" },
  LocaleResult: { resolvedAppLocale: "string", localePreference: "string" },
  SettingsGuide: {
    withingsHostsLine: "string", withingsHostsCommand: "string", redirects: { oura: "string", polar: "string", whoop: "string" },
    appleSampleJson: "string", appleGuideSteps: arrayOf("string"),
  },
  UnitsState: {
    choices: Object.fromEntries(Object.entries(healthUnits).map(([key, unit]) => [key + "?", unit])),
    defaults: healthUnits, units: healthUnits, defaultSource: oneOf("mac", "language"),
  },
  ProfileFields: {
    "heightCm?": profileNumber, "birthYear?": profileNumber, "sex?": { value: oneOf("male", "female"), source: profileSource },
    "maxHr?": profileNumber, "restingHr?": profileNumber, "ftpW?": profileNumber, "ftpEstimate?": "number",
    "display?": mapOf({ input: "string", withUnit: "string" }),
  },
  ProfileParseResult: { ok: "boolean", "value?": "number", "errorKey?": "string", "errorVars?": mapOf("string") },
  DashboardLayout: { order: arrayOf(section), hidden: arrayOf(section) },
  LumoOrigin: { fromLumo: "boolean", sources: arrayOf("string"), "since?": "string" },
  WelcomeDoneResult: { welcomed: "boolean" },
  BackupCreateResult: { ok: "boolean" },
  BackupRestoreResult: { measurements: "integer" },
  FetchPauseResult: { paused: "boolean" },
  FetchState: { paused: "boolean", syncing: "boolean" },
  DaySleepResult: { nights: arrayOf({ start: "integer", end: "integer", minutes: "integer" }) },
};

// The dashboard, day brief and workout answers.
const CHART_SECTION_IDS = ["sleep", "body", "activity", "nutrition", "workoutChart", "vitals"];
const help = { title: "string", body: "string", source: "string" };
const tooltipRow = { name: "string", color: "color", text: "string" };
const legendItem = { kind: oneOf("area", "line", "bar", "band"), name: "string", color: "color" };
const numbers = arrayOf(nullable("number"));
const chartTab = {
  id: "string", label: "string", "meta?": "string", "help?": help,
  footer: arrayOf(anyOf({ text: "string" }, { label: "string", value: "string", "extra?": "string" })),
  legend: arrayOf(legendItem),
  xTicks: arrayOf({ index: "integer", text: "string", anchor: "string" }),
  zeroLine: "boolean", "zeroY?": "number",
  series: arrayOf({
    kind: oneOf("area", "line", "bar", "band", "refBand", "refLine"), key: "string", name: "string", color: "color", "stack?": "string",
    strokeWidth: "number", dots: "boolean", hidden: "boolean", values: numbers, "low?": numbers, "high?": numbers,
    "dashed?": "boolean", "opacity?": "number", "fillOpacity?": "number",
  }),
  yDomain: arrayOf("number"),
  points: arrayOf({ day: "string", date: "string", rows: arrayOf(tooltipRow) }),
  "legendNote?": "string", "headline?": { label: "string", value: "string" },
  "yTicks?": arrayOf({ y: "number", text: "string" }),
};
const chartView = {
  icon: oneOf("moon", "steps", "flame", "body", "pulse"), tone: "string", "topic?": oneOf("sleep", "activity", "body", "workout", "vitals"),
  defaultTab: "string", tabs: arrayOf(chartTab),
};
const emptyHint = { text: "string", "settingsLabel?": "string" };
const sectionEntry = taggedBy("id", Object.assign(
  Object.fromEntries(CHART_SECTION_IDS.map((id) => [id, { title: "string", halfWidth: "boolean", chart: chartView }])),
  {
    training: { title: "string", spoken: "string", chips: arrayOf({ label: "string", value: "string", tooltip: "string" }) },
    emptyCharts: emptyHint,
    dayTable: {
      title: "string", subtitle: "string", columns: arrayOf({ key: "string", label: "string", sortable: "boolean" }),
      rows: arrayOf({ day: "string", label: "string", cells: arrayOf({ key: "string", text: "string", "sort?": anyOf("number", "string") }), workoutsShort: "string", "workoutsFull?": "string" }),
      "compactColumns?": arrayOf("string"),
    },
    sources: { title: "string", lines: arrayOf("string"), rule: "string", disclaimer: "string" },
  }));
const compareKind = oneOf("previous", "lastYear", "custom");
const widgetLayout = {
  version: "integer",
  pages: mapOf({ order: arrayOf("string"), hidden: arrayOf("string"), "spans?": mapOf("integer"), "heights?": mapOf("number") }),
};
const widget = {
  id: "string", page: "string", size: oneOf("small", "large"), group: "string", title: "string", hasData: "boolean",
  "value?": "string", "trendText?": "string", "trendTone?": oneOf("good", "bad", "neutral"),
  "spark?": { kind: oneOf("line", "bars"), points: numbers, "color?": "color", "tips?": arrayOf(nullable({ date: "string", value: "string" })), "baseline?": "number", "bridge?": "boolean" },
  "focus?": { section: oneOf(...CHART_SECTION_IDS), tab: "string" }, "section?": "string", "briefDay?": "string",
};
const readout = { text: "string", y: "number" };
const dayNight = {
  layers: arrayOf({ id: "string", label: "string", color: "color" }),
  stages: arrayOf({ left: "number", width: "number", color: "color" }),
  lines: arrayOf({ id: "string", color: "color", max: "string", min: "string", points: arrayOf({ x: "number", y: "number" }) }),
  areaTop: { one: "number", two: "number" },
  scrub: arrayOf({ clock: "string", "hr?": readout, "hrv?": readout, "stage?": { label: "string", color: "color" } }),
  names: { hr: "string", hrv: "string", stage: "string" },
  legend: arrayOf({ label: "string", color: "color" }),
  "empty?": "string",
};
const dayActivity = {
  name: "string", color: "color", bars: arrayOf({ "ratio?": "number", "tip?": { clock: "string", value: "string" } }),
  ticks: arrayOf({ hour: "integer", text: "string" }), "empty?": "string",
};
const workoutRoute = {
  aria: "string", metrics: arrayOf({ id: "string", label: "string" }), defaultMetric: "string",
  points: arrayOf({ x: "number", y: "number" }), progress: arrayOf("number"), colors: mapOf(arrayOf("color")), noPoints: mapOf("string"),
  readouts: arrayOf({ time: "string", distance: "string", pace: "string", "hr?": "string", "elevation?": "string", "kcal?": "string" }),
  start: "string", end: "string", position: "string",
  "mapRect?": { x: "number", y: "number", width: "number", height: "number" }, "mapCredit?": "string", "seriesX?": numbers,
};
const workoutSummary = {
  start: "string", title: "string", "sport?": "string", line: "string", "sportLine?": "string",
  "series?": {
    title: "string", lines: arrayOf({ key: "string", name: "string", color: "color", values: numbers, connectNulls: "boolean" }),
    points: arrayOf({ x: "number", date: "string", rows: arrayOf(tooltipRow) }), xTicks: arrayOf({ x: "number", text: "string" }),
    legend: arrayOf(legendItem), "decouplingFrom?": "number",
  },
  "route?": workoutRoute,
  "head?": {
    meta: "string", hero: arrayOf({ label: "string", value: "string", "unit?": "string", "detail?": "string", "trend?": oneOf("up", "down") }),
    minor: arrayOf({ label: "string", value: "string" }), badges: arrayOf({ "icon?": oneOf("medal", "bolt", "mountain"), "strong?": "string", rest: "string" }),
  },
  "extrasKey?": "string",
  "partTitles?": { context: "string", course: "string", parts: "string", environment: "string" },
};

const workoutEntry = { start: "string", date: "string", type: "string", amount: "string", "sport?": "string" };
const heatmap = {
  tone: "string", weekdayLabels: arrayOf("string"), months: arrayOf({ weekIndex: "integer", label: "string" }),
  tabs: mapOf({
    weeks: arrayOf(arrayOf(nullable({ day: "string", level: "integer", inRange: "boolean", tipDate: "string", tip: arrayOf("string"), aria: "string" }))),
    "weeksMinutes?": arrayOf({ start: "string", value: "number", text: "string" }),
  }),
};
// The stand-in sends no sport blocks, so any block here is a fault.
const noBlocks = arrayOf(taggedBy("kind", {}));
const dayLinks = { dayOf: mapOf("string"), firstByDay: mapOf("string") };
const focusStats = {
  range: "string", "zoomHint?": "string",
  "table?": {
    head: { avg: "string", median: "string", min: "string", max: "string" },
    rows: arrayOf({
      name: "string", color: "color", "empty?": "string",
      "cells?": { avg: "string", median: "string", min: "string", minDate: "string", max: "string", maxDate: "string", coverage: "string" },
    }),
  },
  "cumulative?": arrayOf({ text: "string", muted: "boolean" }),
  "copy?": { label: "string", copied: "string", failed: "string", text: "string" },
};

Object.assign(models, {
  DashboardView: {
    title: "string", subtitle: "string", days: "integer", ranges: arrayOf({ days: "integer", label: "string", selected: "boolean" }),
    demo: "boolean", canSync: "boolean", hasData: "boolean",
    kpis: arrayOf({
      id: "string", label: "string", value: "string", "trend?": oneOf("up", "down", "flat"), "trendLabel?": "string", "trendSymbol?": "string",
      group: oneOf("sleep", "activity", "workout", "body", "vitals"), "targetSection?": section, "help?": help,
    }),
    "sourceGap?": { dismissKey: "string", title: "string", lines: arrayOf("string"), causes: "string", detailsLabel: "string", dismissLabel: "string" },
    "eveningTension?": { dismissKey: "string", title: "string", body: "string", nights: arrayOf({ label: "string", value: "string", detail: "string" }), note: "string", dismissLabel: "string" },
    "demoBanner?": { text: "string", stopLabel: "string" },
    sections: arrayOf(sectionEntry),
    "allHidden?": { text: "string", linkLabel: "string" },
    "emptyPeriod?": emptyHint,
    "compare?": {
      "active?": { kind: compareKind, fromDay: "string", toDay: "string", chip: "string" },
      dialog: {
        live: "string", liveFrom: "string", liveTo: "string", locale: "string",
        options: arrayOf({ kind: compareKind, label: "string", "fromDay?": "string", "toDay?": "string", "hint?": "string", disabled: "boolean" }),
      },
    },
    "edit?": {
      hint: "string", reset: "string", done: "string",
      sections: arrayOf({
        id: section, name: "string", hidden: "boolean", halfWidth: "boolean", moveLabel: "string", toggleLabel: "string",
        "hiddenTag?": "string", "content?": sectionEntry, empty: "string",
      }),
    },
    "widgets?": arrayOf(widget),
    "widgetLayout?": widgetLayout,
  },
  DayBriefView: {
    day: "string", title: "string", summary: "string", closeLabel: "string",
    sections: arrayOf({
      id: "string", title: "string", facts: arrayOf({ label: "string", value: "string" }), tips: arrayOf("string"), "empty?": "string",
      "night?": dayNight, "activity?": dayActivity, "workouts?": arrayOf(workoutSummary),
    }),
    "empty?": "string", disclaimer: "string",
  },
  ChartFocusView: {
    section: oneOf(...CHART_SECTION_IDS), title: "string", tabs: arrayOf({ id: "string", label: "string" }), tab: chartTab,
    tools: {
      "views?": arrayOf({ id: oneOf("trend", "cumulative"), label: "string", selected: "boolean" }),
      "smoothing?": { label: "string", options: arrayOf({ window: "integer", label: "string", selected: "boolean" }) },
      "baseline?": anyOf({ tooFew: "string" }, { label: "string", on: "boolean", "note?": "string" }),
    },
    zoomable: "boolean", keysHint: "string", "stats?": focusStats,
  },
  ChartFocusStats: focusStats,
  SportCalendarView: Object.assign({ sport: "string", heatmap, "first?": "string", "list?": arrayOf(workoutEntry), "listNote?": "string", "blocks?": noBlocks }, dayLinks),
  TrainingHomeView: Object.assign({
    "training?": { title: "string", spoken: "string", chips: arrayOf({ label: "string", value: "string", tooltip: "string" }) },
    "latest?": workoutEntry,
    "latestHead?": { title: "string", "sport?": "string", head: workoutSummary["head?"] },
    tabs: arrayOf("string"), list: arrayOf(workoutEntry), "listNote?": "string",
    "all?": {
      kpis: arrayOf({ label: "string", value: "string" }),
      typeBars: arrayOf({ label: "string", value: "string", ratio: "number", color: "color" }),
      blocks: noBlocks,
    },
    heatmap, "empty?": "string",
  }, dayLinks),
  WorkoutSummaryView: workoutSummary,
  DemoResult: { ok: "boolean" },
  WidgetLayout: widgetLayout,
});
