import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

let core;
before(async () => { core = await startCore(tempFolder(), { locale: "en-US", demo: true }); });
after(() => core.stop());

const PAGES = ["overview", "sleep", "body", "activity", "vitals", "workout"];
const board = (days = 30) => core.call("dashboard.view", { days, compare: null, widgets: true });

test("the board has the training, day-brief, day-table and section widgets beside the figures", async () => {
  const { widgets, sections } = await board();
  const byId = new Map(widgets.map((widget) => [widget.id, widget]));
  const training = byId.get("training");
  assert.equal(training.size, "large");
  assert.equal(training.training.form.id, "training");
  assert.ok(training.training.latest.start);
  const today = new Date();
  assert.equal(byId.get("dayBrief").briefDay, [today.getFullYear(), today.getMonth() + 1, today.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-"));
  const sectionWidgets = widgets.filter((widget) => widget.section);
  assert.ok(sectionWidgets.length > 0);
  for (const widget of sectionWidgets) {
    assert.equal(widget.size, "large");
    assert.ok(sections.some((section) => section.id === widget.section), widget.id);
  }
  assert.ok(widgets.every((widget) => PAGES.includes(widget.page)), "every widget is on a page of the app");
});

test("each page starts with figures drawn as sparks with trends, one without data, and a large widget", async () => {
  const { widgets, widgetLayout } = await board();
  const byId = new Map(widgets.map((widget) => [widget.id, widget]));
  for (const page of PAGES) {
    const shown = widgetLayout.pages[page].order.map((id) => byId.get(id));
    const small = shown.filter((widget) => widget.size === "small");
    assert.ok(small.some((widget) => widget.hasData && widget.spark && widget.trendText && widget.focus), `${page}: a figure with spark, trend and focus`);
    const empty = small.filter((widget) => !widget.hasData);
    assert.equal(empty.length, 1, `${page}: one figure without data`);
    assert.equal(empty[0].value ?? empty[0].spark ?? empty[0].focus, undefined, `${page}: nothing to draw or open without data`);
    const large = shown.filter((widget) => widget.size === "large").map((widget) => widget.id);
    // The overview ends with the day table, where the source-gap banner's link leads.
    if (page === "overview") assert.deepEqual(large, ["dayBrief", "training", "section.dayTable"]);
    else assert.ok(large.some((id) => id.startsWith("section.")), `${page}: a section widget`);
  }
  assert.ok(byId.get("training").hasData, "the training widget has a latest workout");
  const groups = [...new Set(widgets.map((widget) => widget.group))];
  assert.equal(groups.length, PAGES.length, "one catalogue group per page");
});

test("every page has a layout: the stored one, or its default; a page left out gets its default back", async () => {
  const fresh = (await board()).widgetLayout;
  assert.deepEqual(Object.keys(fresh.pages).sort(), [...PAGES].sort());
  const ids = new Set((await board()).widgets.map((widget) => widget.id));
  for (const page of PAGES) assert.ok(fresh.pages[page].order.every((id) => ids.has(id)), `${page} names only widgets the board has`);

  const sleepPage = { order: ["kpi.sleep"], hidden: ["section.sleep"] };
  const saved = await core.call("widgets.layout.set", { layout: { version: 3, pages: { sleep: sleepPage } }, origin: "test" });
  assert.equal(saved.version, 3);
  assert.deepEqual(saved.pages.sleep, sleepPage);
  assert.deepEqual(saved.pages.overview, fresh.pages.overview);
  assert.deepEqual(core.events("widgets.layout.changed").at(-1).layout, saved);
  assert.deepEqual((await board()).widgetLayout, saved);

  const reset = await core.call("widgets.layout.set", { layout: { version: 3, pages: {} }, origin: "test" });
  assert.deepEqual(reset.pages.sleep, fresh.pages.sleep);
});
