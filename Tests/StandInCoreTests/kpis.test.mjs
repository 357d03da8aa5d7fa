import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder, texts } from "./core-harness.mjs";

const folder = tempFolder();
let core;
before(async () => { core = await startCore(folder, { locale: "en-US", demo: true }); });
after(() => core.stop());

const view = (extra) => core.call("dashboard.view", { days: 30, compare: null, ...extra });

test("KPIs carry the ids their icons are named by, each with help in English and German", async () => {
  const english = (await view()).kpis;
  assert.deepEqual(english.map((kpi) => kpi.id), ["sleep", "steps", "activeKcal", "workouts", "weight", "fat", "restingHr", "hrv", "intake"]);
  assert.equal(english.find((kpi) => kpi.id === "workouts").label, texts.en["main.measure.workoutMinutes"]);
  assert.equal(english.find((kpi) => kpi.id === "fat").label, texts.en["main.measure.bodyFat"]);
  await core.call("locale.set", { preference: "de-CH" });
  const german = (await view()).kpis;
  await core.call("locale.set", { preference: "en-US" });
  for (const [index, kpi] of english.entries()) {
    for (const help of [kpi.help, german[index].help]) assert.ok(help.title && help.body && help.source, kpi.id);
    assert.notEqual(kpi.help.body, german[index].help.body, `${kpi.id} has a German help text`);
  }
});

test("sparks: the heart-rate variability as bars of its change from a baseline, the weight bridged", async () => {
  const widgets = (await view({ widgets: true })).widgets;
  const hrv = widgets.find((widget) => widget.id === "kpi.hrv").spark;
  assert.equal(hrv.kind, "bars");
  assert.ok(hrv.baseline > 0 && hrv.baseline < 1, "the mean lies inside the bars' range");
  assert.ok(hrv.points.some((point) => point !== null && point < hrv.baseline) && hrv.points.some((point) => point > hrv.baseline));
  const weight = widgets.find((widget) => widget.id === "kpi.weight").spark;
  assert.equal(weight.bridge, true);
  assert.equal(weight.kind, "line");
  assert.ok(widgets.filter((widget) => widget.spark && !["kpi.hrv", "kpi.weight"].includes(widget.id)).every((widget) => widget.spark.baseline === undefined && widget.spark.bridge === undefined));
});

test("the sources section has one line per configured source besides the demo's", async () => {
  const lines = async () => (await view()).sections.find((section) => section.id === "sources").lines;
  assert.equal((await lines()).length, 1);
  await core.action("polar-own", { id: "id", secret: "secret" });
  const after = await lines();
  assert.equal(after.length, 2);
  assert.match(after[1], /^Polar: /);
});
