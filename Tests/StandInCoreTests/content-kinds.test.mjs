// Walks every period and comparison of the dashboard, with the day briefs, chart focuses and training
// answers behind them, and checks that every kind of content the app's decoders accept occurs somewhere.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { conforms, shapeOf } from "./answer-files.mjs";
import { startCore, tempFolder } from "./core-harness.mjs";

const PERIODS = [7, 14, 30, 90, 365, -1, 0];
const COMPARISONS = [null, { kind: "previous" }, { kind: "lastYear" }, { kind: "custom", fromDay: "2019-03-01", toDay: "2019-05-31" }];
const FOCUS_TABS = [["sleep", "duration"], ["sleep", "deep"], ["body", "weight"], ["body", "bodyFat"], ["activity", "steps"], ["activity", "activeKcal"],
  ["nutrition", "intake"], ["nutrition", "protein"], ["workoutChart", "minutes"], ["workoutChart", "distance"], ["vitals", "restingHr"], ["vitals", "hrv"]];
const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];

// [content kind, model, a place it shows at]
const KINDS = [
  ["source-gap banner", "DashboardView", /^answer\.sourceGap\.lines\[\]$/],
  ["evening-tension banner", "DashboardView", /^answer\.eveningTension\.nights\[\]\.detail$/],
  ["demo banner", "DashboardView", /^answer\.demoBanner$/],
  ["all-hidden hint", "DashboardView", /^answer\.allHidden$/],
  ["empty-period hint", "DashboardView", /^answer\.emptyPeriod$/],
  ["empty-charts section", "DashboardView", /^answer\.sections\[id=emptyCharts\]$/],
  ...SECTION_IDS.map((id) => [`${id} section`, "DashboardView", new RegExp(`^answer\\.sections\\[id=${id}\\]$`)]),
  ["KPI help", "DashboardView", /^answer\.kpis\[\]\.help\.body$/],
  ["KPI trend", "DashboardView", /^answer\.kpis\[\]\.trend$/],
  ["active comparison", "DashboardView", /^answer\.compare\.active\.chip$/],
  ["tab help", "DashboardView", /\.chart\.tabs\[\]\.help\.source$/],
  ["tab meta", "DashboardView", /\.chart\.tabs\[\]\.meta$/],
  ["tab type bars", "DashboardView", /\.chart\.tabs\[\]\.typeBars\[\]\.ratio$/],
  ["tab legend note", "DashboardView", /\.chart\.tabs\[\]\.legendNote$/],
  ["tab headline", "DashboardView", /\.chart\.tabs\[\]\.headline\.value$/],
  ["tab zero line", "DashboardView", /\.chart\.tabs\[\]\.zeroY$/],
  ["footer extra", "DashboardView", /\.chart\.tabs\[\]\.footer\[\]\.extra$/],
  ["footer text", "DashboardView", /\.chart\.tabs\[\]\.footer\[\]\.text$/],
  ["weekday strip", "DashboardView", /\.chart\.weekdayStrip\[\]\.level$/],
  ["chart heat map", "DashboardView", /\.chart\.heatmap\.tabs\.\*\.weeks\[\]\[\]\.tipDate$/],
  ["recent workouts", "DashboardView", /\.chart\.recent\[\]\.start$/],
  ...["area", "line", "bar", "band", "refBand"].map((kind) => [`${kind} series`, "DashboardView", new RegExp(`\\.series\\[kind=${kind}\\]\\.values\\[\\]$`)]),
  ["band bounds", "DashboardView", /\.series\[kind=band\]\.low\[\]$/],
  ["reference band bounds", "DashboardView", /\.series\[kind=refBand\]\.high\[\]$/],
  ["a gap in a series", "DashboardView", /\.series\[kind=\w+\]\.values\[\]$/, "null"],
  ["workouts of a day-table row", "DashboardView", /\.sections\[id=dayTable\]\.rows\[\]\.workoutsFull$/],
  ["widget spark", "DashboardView", /^answer\.widgets\[\]\.spark\.points\[\]$/],
  ["reference line", "ChartFocusView", /^answer\.tab\.series\[kind=refLine\]$/],
  ["night curve", "DayBriefView", /^answer\.sections\[id=sleep\]\.night\.lines\[\]$/],
  ["night without HRV readout", "DayBriefView", /^answer\.sections\[id=sleep\]\.night\.scrub\[\]\.hr$/],
  ["hourly activity", "DayBriefView", /^answer\.sections\[id=activity\]\.activity\.bars\[\]\.ratio$/],
  ["section without data", "DayBriefView", /^answer\.sections\[id=\w+\]\.empty$/],
  ["workout analysis", "DayBriefView", /\.workouts\[\]\.analysis\[kind=section\]\.body\[kind=table\]\.highlight$/],
  ["analysis figures", "DayBriefView", /\.workouts\[\]\.analysis\[kind=kpis\]\.more\[\]$/],
  ["analysis lines", "DayBriefView", /\.workouts\[\]\.analysis\[kind=(line|note)\]\.text$/],
  ["workout badge", "DayBriefView", /\.workouts\[\]\.head\.badges\[\]\.icon$/],
  ["workout trend", "DayBriefView", /\.workouts\[\]\.head\.hero\[\]\.trend$/],
  ["workout tile detail", "DayBriefView", /\.workouts\[\]\.head\.hero\[\]\.detail$/],
  ["sport line", "DayBriefView", /\.workouts\[\]\.sportLine$/],
  ["route", "DayBriefView", /\.workouts\[\]\.route\.points\[\]$/],
  ["decoupling band", "DayBriefView", /\.workouts\[\]\.series\.decouplingFrom$/],
  ["training type bars", "TrainingHomeView", /^answer\.all\.typeBars\[\]$/],
  ["sport calendar", "SportCalendarView", /^answer\.heatmap\.tabs\.\*\.weeks\[\]\[\]$/],
];

let core;
let empty;
before(async () => {
  core = await startCore(tempFolder(), { demo: true });
  empty = await startCore(tempFolder());
});
after(async () => {
  await core.stop();
  await empty.stop();
});

function walker() {
  const shapes = new Map();
  const record = (value, model) => {
    conforms(value, model);
    shapes.set(model, shapeOf(value, shapes.get(model)));
    return value;
  };
  return { shapes, record };
}

async function walk({ record }) {
  const dashboard = async (on, params) => record(await on.call("dashboard.view", { widgets: true, ...params }), "DashboardView");
  const rowsMissingCells = [];
  for (const days of PERIODS) {
    for (const compare of COMPARISONS) {
      const view = await dashboard(core, { days, compare });
      const table = view.sections.find((section) => section.id === "dayTable");
      rowsMissingCells.push(...table.rows.filter((row) => row.cells.length < table.columns.length - 1));
    }
  }
  await dashboard(empty, { days: 30, compare: null });
  await core.call("layout.set", { order: SECTION_IDS, hidden: SECTION_IDS });
  await dashboard(core, { days: 30, compare: null, editing: true });
  await core.call("layout.set", { order: SECTION_IDS, hidden: [] });

  for (const [section, tab] of FOCUS_TABS) {
    record(await core.call("chart.focus", { days: 90, compare: null, section, tab, smoothing: 3, baseline: true, view: "trend" }), "ChartFocusView");
  }
  const history = (await core.call("link.range", { days: 3653 })).days;
  const sampled = history.filter((day, index) => index % 61 === 0 || index >= history.length - 21);
  for (const { day } of sampled) record(await core.call("dashboard.dayBrief", { days: 30, day, topic: null }), "DayBriefView");
  record(await core.call("training.home", { days: 365, compare: null }), "TrainingHomeView");
  record(await core.call("chart.sportCalendar", { days: 365, compare: null, sport: "all" }), "SportCalendarView");
  return rowsMissingCells;
}

test("every content kind the decoders accept occurs in some answer of some period and comparison", async (t) => {
  const walked = walker();
  const rowsMissingCells = await walk(walked);
  const occurred = KINDS.filter(([, model, place, type]) => [...(walked.shapes.get(model)?.types ?? [])]
    .some(([path, types]) => place.test(path) && (type === undefined || types.has(type))));
  const missing = KINDS.filter((kind) => !occurred.includes(kind)).map(([name]) => name);
  t.diagnostic(`content kinds that occurred: ${occurred.map(([name]) => name).join(", ")}`);
  assert.deepEqual(missing, [], "content kinds that never occurred");
  assert.ok(rowsMissingCells.length > 0, "a day-table row of a day without some measurement has no cell for it");
});
