import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

let core;
before(async () => { core = await startCore(tempFolder(), { locale: "en-US", demo: true }); });
after(() => core.stop());

const focus = (extra) => core.call("chart.focus", { days: 90, compare: null, section: "workoutChart", tab: "minutes", smoothing: 0, baseline: false, view: "trend", ...extra });
const blockKinds = (blocks) => blocks.map((block) => block.kind);

test("the workout chart's focus has a workout panel whose selection follows the request", async () => {
  const newest = conforms(await focus({}), "ChartFocusView");
  const { workouts } = newest;
  assert.equal(workouts.selected, workouts.first);
  assert.equal(workouts.detail.start, workouts.first);
  const older = workouts.list.at(-1).start;
  const picked = (await focus({ workout: older })).workouts;
  assert.equal(picked.selected, older);
  assert.equal(picked.detail.start, older);
  assert.equal((await focus({ workout: "1999-01-01T07:00" })).workouts.selected, workouts.first, "a workout outside the period falls back to the first");
  const other = await core.call("chart.focus", { days: 90, compare: null, section: "sleep", tab: "duration", smoothing: 0, baseline: false, view: "trend" });
  assert.equal(other.workouts, undefined);
  assert.equal(other.sport, undefined);
});

test("the sport part has a tab and blocks per sport of the period", async () => {
  const { sport, workouts } = await focus({});
  const sports = [...new Set(workouts.list.map((entry) => entry.sport))];
  assert.equal(sport.tabs[0].id, "all", "the all-sports tab leads");
  assert.deepEqual(sport.tabs.slice(1).map((tab) => tab.id).sort(), sports.sort());
  assert.deepEqual(Object.keys(sport.sports).sort(), sports.sort());
  assert.deepEqual(blockKinds(sport.all), ["kpis", "section", "table", "choice", "scatter"]);
  const [section] = sport.all.filter((block) => block.kind === "section");
  const chart = section.body[0].chart;
  assert.ok(chart.series.every((series) => series.values.length === chart.labels.length && chart.tips.length === chart.labels.length));
  const inPlot = (value) => value >= 0 && value <= 1;
  assert.ok(chart.series.every((series) => series.values.every(inPlot)), "chart values are fractions of the plot");
  assert.ok(inPlot(chart.reference.at));
  assert.ok(chart.spans.every((span) => span.from < span.to && span.to < chart.labels.length && span.label));
  const table = sport.all.find((block) => block.kind === "table");
  assert.ok(table.highlight >= 0 && table.highlight < table.rows.length);
  const choice = sport.all.find((block) => block.kind === "choice");
  assert.deepEqual(Object.keys(choice.variants), choice.options.map((option) => option.id));
  assert.ok(choice.options.some((option) => option.id === choice.initial));
  const scatter = sport.all.find((block) => block.kind === "scatter").chart;
  assert.equal(scatter.tips.length, scatter.points.length);
  assert.ok(scatter.points.every((point) => inPlot(point.x) && inPlot(point.y)), "scatter points are fractions of the plot");
  assert.ok([...scatter.xTicks, ...scatter.yTicks].every((tick) => inPlot(tick.at)));
});

test("the baseline is offered from fourteen values on with a note, and a running total has its lines", async (t) => {
  const cases = [
    { days: 7, baseline: true, offered: false },
    { days: 14, baseline: true, offered: true },
  ];
  for (const { days, baseline, offered } of cases) {
    await t.test(`${days} days`, async () => {
      const answer = await core.call("chart.focus", { days, compare: null, section: "activity", tab: "steps", smoothing: 0, baseline, view: "trend" });
      assert.equal(answer.tools.baseline.tooFew === undefined, offered);
      if (offered) assert.equal(typeof answer.tools.baseline.note, "string");
      assert.equal(answer.tab.series.some((series) => series.kind === "refLine"), offered, "no baseline drawn where none is offered");
    });
  }
  const params = { days: 14, compare: null, section: "activity", tab: "steps", smoothing: 0, baseline: false, view: "cumulative" };
  const whole = await core.call("chart.focus", params);
  assert.deepEqual(whole.stats.cumulative.map((line) => line.muted), [false, true]);
  const totals = whole.tab.series.find((series) => series.key === "steps").values;
  const brushed = await core.call("chart.focusStats", { ...params, start: 3, end: 9 });
  const added = brushed.cumulative[0].text.replace(/\D/g, "");
  assert.equal(Number(added), Math.round(totals[9] - totals[2]));
  const trend = await core.call("chart.focusStats", { ...params, view: "trend", start: 3, end: 9 });
  assert.equal(trend.cumulative, undefined);
});

test("route workouts gain their online extras once, and only while extras are allowed", async () => {
  const { workouts } = await focus({ days: 30 });
  const routes = [];
  for (const entry of workouts.list) {
    const detail = await core.call("chart.workoutDetail", { days: 30, compare: null, start: entry.start });
    if (detail.extrasKey) routes.push(detail);
    else assert.ok(!detail.route, "a route workout has an extras key");
  }
  assert.ok(routes.length >= 2);
  const [first, second] = routes;
  const environment = (detail) => detail.analysis.filter((block) => block.part === "environment");
  assert.deepEqual(environment(first), []);
  assert.deepEqual(await core.call("workout.extras", { key: first.extrasKey }), { changed: true });
  assert.deepEqual(await core.call("workout.extras", { key: first.extrasKey }), { changed: false });
  const extended = await core.call("chart.workoutDetail", { days: 30, compare: null, start: first.start });
  assert.equal(environment(extended).length, 1);

  // A refusal of online content switches the extras off; the next key then stays as it is.
  await core.action("workoutOnlineExtras", false);
  assert.deepEqual(await core.call("workout.extras", { key: second.extrasKey }), { changed: false });
  assert.deepEqual(environment(await core.call("chart.workoutDetail", { days: 30, compare: null, start: second.start })), []);
  await core.action("workoutOnlineExtras", true);
  assert.deepEqual(await core.call("workout.extras", { key: second.extrasKey }), { changed: true });

  for (const params of [{}, { key: 7 }, { key: "route:1999-01-01T07:00" }, { key: first.start }]) {
    await assert.rejects(core.call("workout.extras", params), { code: -32602 }, JSON.stringify(params));
  }
});

test("a workout's analysis has its context, and a route its grade profile and splits", async () => {
  const { workouts } = await focus({ days: 30 });
  const details = await Promise.all(workouts.list.map((entry) => core.call("chart.workoutDetail", { days: 30, compare: null, start: entry.start })));
  const route = details.find((detail) => detail.route);
  const parts = (detail) => detail.analysis.filter((block) => block.kind === "section").map((block) => block.part);
  assert.deepEqual(parts(route).filter((part) => part !== "environment"), ["context", "course", "course", "parts"]);
  const profile = route.analysis.find((block) => block.body?.[0].kind === "gradeProfile").body[0].profile;
  assert.ok(profile.points.every((point) => point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1), "profile points are fractions of the plot");
  assert.ok(profile.points.every((point) => point.band >= 0 && point.band < profile.colors.length));
  const { points } = route.route;
  assert.ok(points.every((point) => point.x >= 0 && point.x <= 640 && point.y >= 0 && point.y <= 280), "route points lie in the map's drawing space");
  assert.ok(Math.max(...points.map((point) => point.x)) - Math.min(...points.map((point) => point.x)) > 100, "the route spans the map");
  for (const line of route.series.lines)
    assert.ok(line.values.every((value) => value === null || (value >= 0 && value <= 1)), `${line.key} values are fractions of the plot`);
  const splits = route.analysis.find((block) => block.part === "parts").body[0];
  assert.ok(splits.highlight >= 0 && splits.highlight < splits.rows.length);
  const indoor = details.find((detail) => !detail.route && detail.sport === "strength");
  if (indoor) assert.deepEqual(parts(indoor), ["context", "course"]);
});

test("the training home over all days lists the newest 100 and links every workout to its day", async () => {
  const home = conforms(await core.call("training.home", { days: 0, compare: null }), "TrainingHomeView");
  const total = Object.keys(home.dayOf).length;
  assert.equal(home.list.length, 100);
  assert.ok(total > 100);
  assert.match(home.listNote, new RegExp(`100 of ${total.toLocaleString("en-US")}`));
  assert.ok(home.list.every((entry) => home.dayOf[entry.start] === entry.start.slice(0, 10)));
  const { tab, lines } = home.all.cumulative;
  const totals = tab.series.find((series) => series.key === "minutes").values.filter((value) => value !== null);
  assert.ok(totals.every((value, index) => index === 0 || value >= totals[index - 1]), "a running total never falls");
  assert.equal(lines.length, 2);
  assert.deepEqual(blockKinds(home.all.blocks), ["kpis", "section", "table", "choice", "scatter"]);
  const calendar = await core.call("chart.sportCalendar", { days: 0, compare: null, sport: "all" });
  assert.equal(calendar.list.length, 100);
  assert.deepEqual(Object.keys(calendar.dayOf).length, total);
});

test("the focus keeps a point per day over long periods, and a brushed window says how much it shows", async () => {
  const params = { days: 365, compare: null, section: "activity", tab: "steps", smoothing: 0, baseline: false, view: "trend" };
  const year = await core.call("chart.focus", params);
  assert.equal(year.tab.points.length, 365);
  assert.equal(new Set(year.tab.points.map((point) => point.day)).size, 365);
  assert.equal(year.stats.zoomHint, undefined, "the whole period needs no hint");
  const brushed = await core.call("chart.focusStats", { ...params, start: 300, end: 364 });
  assert.equal(brushed.zoomHint, "65 of 365 points");
  const whole = await core.call("chart.focusStats", { ...params, start: 0, end: 364 });
  assert.equal(whole.zoomHint, undefined);
});
