import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { startCore, tempFolder, testKey } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

const view = async (core, params = {}) => conforms(await core.call("dashboard.view", { days: 30, compare: null, ...params }), "DashboardView");
const dayKey = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");

test("a fresh start has no data and shows the welcome; demo.start and demo.stop switch the data, persist and are announced once", async () => {
  const folder = tempFolder();
  let core = await startCore(folder);
  const summary = await core.call("settings.get");
  assert.deepEqual([summary.welcomed, summary.hasMeasurements, summary.earliestDay], [false, false, undefined]);
  const fresh = await view(core, { editing: true, widgets: true });
  assert.deepEqual([fresh.demo, fresh.hasData, fresh.demoBanner, fresh.kpis, fresh.widgets], [false, false, undefined, [], []]);
  assert.deepEqual(fresh.sections.map((section) => section.id), ["emptyCharts", "sources"]);
  assert.ok(fresh.emptyPeriod.text);
  assert.equal(await core.call("dashboard.dayBrief", { days: 30, day: dayKey(new Date()), topic: null }), null);
  assert.equal(await core.call("training.home", { days: 30, compare: null }), null);
  assert.equal(await core.call("chart.focus", { days: 30, compare: null, section: "sleep", tab: "duration", smoothing: 0, baseline: false, view: "trend" }), null);

  assert.deepEqual(conforms(await core.call("demo.start"), "DemoResult"), { ok: true });
  assert.deepEqual(await core.call("demo.start"), { ok: true }, "starting again is no failure");
  assert.equal(core.events("health.dataChanged").length, 1);
  const demo = await view(core);
  assert.deepEqual([demo.demo, demo.hasData, Boolean(demo.demoBanner)], [true, true, true]);
  await core.stop();

  core = await startCore(folder);
  assert.equal((await view(core)).demo, true, "the demo survives a restart");
  assert.deepEqual(await core.call("demo.stop"), { ok: true });
  assert.equal(core.events("health.dataChanged").length, 1);
  const stopped = await view(core);
  assert.deepEqual([stopped.demo, stopped.hasData, stopped.kpis], [false, false, []]);
  await core.stop();
  core = await startCore(folder);
  assert.equal((await core.call("settings.get")).hasMeasurements, false, "so does its end");
  await core.stop();
});

test("layout.set reorders and hides sections, persists and is announced", async () => {
  const folder = tempFolder();
  let core = await startCore(folder, { demo: true });
  const layout = { order: ["vitals", "sleep", "training"], hidden: ["sleep", "dayTable"] };
  const stored = await core.call("layout.set", layout);
  assert.deepEqual(core.events("layout.changed").at(-1), stored);
  await core.stop();

  core = await startCore(folder);
  const answer = await view(core, { editing: true });
  const ids = answer.sections.map((section) => section.id);
  assert.deepEqual(ids.slice(0, 2), ["vitals", "training"], "the stored order leads");
  assert.ok(!ids.includes("sleep") && !ids.includes("dayTable"));
  assert.ok(ids.includes("body"), "sections the stored order leaves out still show");
  assert.equal(answer.kpis.find((kpi) => kpi.id === "sleep").targetSection, undefined, "a KPI of a hidden section has no target");
  assert.equal(answer.kpis.find((kpi) => kpi.id === "restingHr").targetSection, "vitals");

  const rows = answer.edit.sections;
  assert.deepEqual(rows.slice(0, 3).map((row) => row.id), ["vitals", "sleep", "training"]);
  assert.equal(rows.length, 9, "every section has a row to place it");
  const sleep = rows.find((row) => row.id === "sleep");
  assert.deepEqual([sleep.hidden, sleep.hiddenTag, sleep.toggleLabel], [true, "Hidden", "Show Sleep"]);
  assert.equal(sleep.content.id, "sleep", "a hidden section keeps its preview");
  const vitals = rows.find((row) => row.id === "vitals");
  assert.deepEqual([vitals.hidden, vitals.hiddenTag, vitals.toggleLabel], [false, undefined, "Hide Vitals"]);
  assert.equal(rows.find((row) => row.id === "nutrition").content.id, "nutrition", "food logged lately: the nutrition row has its preview");

  const all = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];
  await core.call("layout.set", { order: all, hidden: all });
  const hidden = await view(core);
  assert.deepEqual(hidden.sections, []);
  assert.ok(hidden.allHidden.linkLabel);
  await assert.rejects(core.call("layout.set", { order: ["sleep", "weather"], hidden: [] }), { code: -32602 });
  await core.stop();
});

test("the widget layout is stored, announced with its origin and returned with the widgets", async () => {
  const folder = tempFolder();
  let core = await startCore(folder, { demo: true });
  const layout = { version: 1, pages: { overview: { order: ["kpi.steps", "kpi.sleep"], hidden: ["kpi.hrv"], spans: { "kpi.steps": 2 } }, custom: { order: [], hidden: [] } } };
  const completed = conforms(await core.call("widgets.layout.set", { layout, origin: "board-1" }), "WidgetLayout");
  assert.deepEqual([completed.pages.overview, completed.pages.custom], [layout.pages.overview, layout.pages.custom]);
  assert.deepEqual(core.events("widgets.layout.changed").at(-1), { layout: completed, origin: "board-1" });
  for (const params of [{ layout: { version: 1.5, pages: {} }, origin: "x" }, { layout: { version: 1, pages: { a: { order: [1], hidden: [] } } }, origin: "x" }, { layout }]) {
    await assert.rejects(core.call("widgets.layout.set", params), { code: -32602 });
  }
  await core.stop();
  core = await startCore(folder);
  const answer = await view(core, { widgets: true });
  assert.deepEqual(answer.widgetLayout, completed);
  assert.ok(answer.widgets.some((widget) => widget.id === "kpi.steps"));
  const opened = answer.widgets.map((widget) => widget.focus ? widget.focus.section : widget.section).filter(Boolean);
  assert.ok(opened.every((id) => answer.sections.some((section) => section.id === id)), "a widget opens a section the answer has");
  await core.stop();
});

test("the data repair's actions answer as results, and a locked store as locked", async (t) => {
  const folder = tempFolder();
  const core = await startCore(folder);
  const inbox = path.join(folder, "inbox");
  fs.mkdirSync(inbox);
  const steps = [
    ["inbox-reread without a folder", "inbox-reread", undefined],
    ["source-sync of the whole history", "source-sync", { source: "withings", all: true }],
  ];
  for (const [name, action, payload] of steps) {
    await t.test(name, async () => {
      const result = conforms(await core.action(action, payload), "ActionResult");
      assert.equal(result.ok, false);
      assert.ok(result.message && !result.locked);
    });
  }
  await core.action("pick", "inbox", inbox);
  assert.deepEqual(conforms(await core.action("inbox-reread"), "ActionResult").ok, true, "an empty inbox reads without failure");
  await core.stop();

  const locked = await startCore(folder, { firstLine: '{"type":"data-key","key":null,"locked":true}' });
  const result = conforms(await locked.action("inbox-reread"), "ActionResult");
  assert.deepEqual([result.ok, result.locked], [false, true]);
  await locked.stop();
});

test("the history spans ten years unless the host asks for less", async () => {
  const core = await startCore(tempFolder(), { demo: true });
  const tenYearsAgo = new Date();
  tenYearsAgo.setDate(tenYearsAgo.getDate() - 3652);
  assert.equal((await core.call("settings.get")).earliestDay, dayKey(tenYearsAgo));
  await core.stop();

  const folder = tempFolder();
  const lines = [];
  const shortened = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  shortened.start({
    native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: "en-US",
    dataKey: new Uint8Array(testKey), dataKeyUnavailable: false, demoDays: 30, write: (line) => lines.push(JSON.parse(line)),
  });
  shortened.handleLine(JSON.stringify({ jsonrpc: "2.0", id: 0, method: "demo.start" }));
  shortened.handleLine(JSON.stringify({ jsonrpc: "2.0", id: 1, method: "settings.get" }));
  for (let wait = 0; wait < 100 && !lines.some((line) => line.id === 1); wait++) await new Promise((resolve) => setImmediate(resolve));
  const monthAgo = new Date();
  monthAgo.setDate(monthAgo.getDate() - 29);
  assert.equal(lines.find((line) => line.id === 1).result.earliestDay, dayKey(monthAgo));
});
