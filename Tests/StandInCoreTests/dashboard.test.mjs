import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

let core;
before(async () => { core = await startCore(tempFolder(), { locale: "en-US", demo: true }); });
after(() => core.stop());

const PERIODS = [7, 14, 30, 90, 365, -1, 0];
const PAGE_SECTIONS = ["sleep", "body", "activity", "vitals", "workoutChart", "training", "dayTable", "sources"];

const dayKey = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
const daysAgo = (count) => {
  const date = new Date();
  date.setDate(date.getDate() - count);
  return dayKey(date);
};
const view = async (params) => conforms(await core.call("dashboard.view", { compare: null, ...params }), "DashboardView");
const chart = (answer, id) => answer.sections.find((section) => section.id === id).chart;

test("every period answers with the sections of every page, the editor's form and the widgets", async (t) => {
  for (const days of PERIODS) {
    await t.test(`days ${days}`, async () => {
      const answer = await view({ days, editing: true, widgets: true });
      assert.equal(answer.days, days);
      assert.deepEqual(answer.ranges.filter((range) => range.selected).map((range) => range.days), [days]);
      assert.deepEqual(answer.ranges.map((range) => range.days), PERIODS);
      assert.deepEqual(PAGE_SECTIONS.filter((id) => !answer.sections.some((section) => section.id === id)), []);
      assert.deepEqual(answer.edit.sections.map((row) => row.id), (await core.call("layout.get")).order);
      assert.ok(answer.widgets.length > 0 && answer.widgets.some((widget) => widget.hasData));
      const small = answer.widgets.filter((widget) => widget.size === "small");
      assert.ok(small.every((widget) => widget.hasData === (widget.value !== undefined)), "a figure's widget without data has no figure");
      for (const section of answer.sections.filter((entry) => entry.chart)) {
        for (const tab of section.chart.tabs) {
          assert.ok(tab.series.every((series) => series.values.length === tab.points.length), `${section.id}.${tab.id} series run parallel to the points`);
          assert.ok(tab.xTicks.every((tick) => tick.index >= 0 && tick.index < tab.points.length));
        }
      }
    });
  }
});

test("requests without the editing and widgets flags get neither", async () => {
  const answer = await view({ days: 30 });
  assert.equal(answer.edit, undefined);
  assert.equal(answer.widgets, undefined);
});

test("charts keep a drawable number of points and the day table has every day of the period", async (t) => {
  const cases = [
    { days: 7, points: [7, 7] },
    { days: 90, points: [90, 90] },
    { days: 365, points: [52, 53] },
    { days: 0, points: [120, 122] },
  ];
  for (const { days, points } of cases) {
    await t.test(`days ${days}`, async () => {
      const answer = await view({ days });
      const count = chart(answer, "sleep").tabs[0].points.length;
      assert.ok(count >= points[0] && count <= points[1], `${count} points`);
      const rows = answer.sections.find((section) => section.id === "dayTable").rows;
      const first = days === 0 ? (await core.call("settings.get")).earliestDay : daysAgo(days - 1);
      assert.equal(rows.length, days === 0 ? 3653 : days);
      assert.equal(rows[0].day, daysAgo(0));
      assert.equal(rows.at(-1).day, first);
    });
  }
});

test("the day table shows the same days as the link methods", async () => {
  const rows = (await view({ days: 7 })).sections.find((section) => section.id === "dayTable").rows;
  const days = (await core.call("link.range", { days: 7 })).days.reverse();
  assert.deepEqual(rows.map((row) => row.day), days.map((day) => day.day));
  assert.deepEqual(rows.map((row) => row.cells.find((cell) => cell.key === "steps").sort), days.map((day) => day.steps));
  assert.deepEqual(rows.map((row) => Boolean(row.workoutsFull)), days.map((day) => day.workouts.length > 0));
});

test("a comparison is resolved to its period and drawn beside the series", async (t) => {
  const week = { from: daysAgo(6), to: daysAgo(0) };
  const lastYear = (key) => String(Number(key.slice(0, 4)) - 1) + key.slice(4);
  const cases = [
    { compare: { kind: "previous", fromDay: "2020-01-01", toDay: "2020-01-02" }, active: { fromDay: daysAgo(13), toDay: daysAgo(7) } },
    { compare: { kind: "lastYear" }, active: { fromDay: lastYear(week.from), toDay: lastYear(week.to) } },
    { compare: { kind: "custom", fromDay: "2024-03-01", toDay: "2024-03-07" }, active: { fromDay: "2024-03-01", toDay: "2024-03-07" } },
    { compare: { kind: "custom", fromDay: "2024-03-07", toDay: "2024-03-01" }, active: null },
    { compare: { kind: "custom", fromDay: "2024-02-30", toDay: "2024-03-01" }, active: null },
  ];
  for (const { compare, active } of cases) {
    await t.test(JSON.stringify(compare), async () => {
      const answer = await view({ days: 7, compare });
      assert.equal(answer.compare.dialog.liveFrom, week.from);
      assert.equal(answer.compare.dialog.liveTo, week.to);
      const steps = chart(answer, "activity").tabs.find((tab) => tab.id === "steps");
      if (active === null) {
        assert.equal(answer.compare.active, undefined);
        assert.equal(steps.series.length, 1);
        return;
      }
      assert.deepEqual({ fromDay: answer.compare.active.fromDay, toDay: answer.compare.active.toDay }, active);
      assert.equal(answer.compare.active.kind, compare.kind);
      assert.ok(steps.series.some((series) => series.key === "steps.compare" && series.values.some((value) => value !== null)));
      assert.ok(["sleep", "steps", "restingHr"].every((id) => answer.kpis.find((kpi) => kpi.id === id).trend !== undefined));
    });
  }
  await assert.rejects(core.call("dashboard.view", { days: 7, compare: { kind: "decade" } }), { code: -32602 });
});

test("a comparison outside the history is offered disabled and gives no trends", async () => {
  const answer = await view({ days: 0, compare: { kind: "previous" } });
  assert.equal(answer.compare.dialog.options.find((option) => option.kind === "previous").disabled, true);
  assert.ok(answer.kpis.every((kpi) => kpi.trend === undefined && kpi.trendLabel === undefined));
});

test("malformed dashboard requests are refused", async (t) => {
  const cases = [{ days: 7.5 }, { days: "7" }, { days: -2 }, { days: 7, editing: 1 }, { compare: null }];
  for (const params of cases) {
    await t.test(JSON.stringify(params), async () => {
      await assert.rejects(core.call("dashboard.view", params), { code: -32602 });
    });
  }
});

test("the day brief describes one day, its topic first, and nothing outside the data", async (t) => {
  const today = daysAgo(0);
  for (const topic of [null, "sleep", "activity", "body", "workout", "vitals"]) {
    await t.test(String(topic), async () => {
      const brief = conforms(await core.call("dashboard.dayBrief", { days: 30, day: today, topic }), "DayBriefView");
      assert.equal(brief.day, today);
      assert.equal(brief.sections[0].id, topic ?? "sleep");
      assert.equal(brief.sections.length, 5);
    });
  }
  const brief = await core.call("dashboard.dayBrief", { days: 30, day: today, topic: null });
  const sleep = brief.sections.find((section) => section.id === "sleep");
  assert.deepEqual(sleep.night.layers.map((layer) => layer.id), ["stages", "hr", "hrv"]);
  const stageEnd = sleep.night.stages.at(-1).left + sleep.night.stages.at(-1).width;
  assert.ok(Math.abs(stageEnd - 1) < 0.01, "the stage band fills the night");
  assert.equal(brief.sections.find((section) => section.id === "activity").activity.bars.length, 24);
  assert.equal(await core.call("dashboard.dayBrief", { days: 30, day: "1999-01-01", topic: null }), null);
  for (const params of [{ days: 30, day: "2026-02-30", topic: null }, { days: 30, day: today, topic: "nutrition" }, { day: today, topic: null }]) {
    await assert.rejects(core.call("dashboard.dayBrief", params), { code: -32602 });
  }
});

test("a workout of the day brief opens as the same workout detail", async () => {
  const days = (await core.call("link.range", { days: 30 })).days.filter((day) => day.workouts.length > 0);
  let checked = 0;
  for (const { day } of days.slice(-6)) {
    const brief = await core.call("dashboard.dayBrief", { days: 30, day, topic: "workout" });
    const [workout] = brief.sections[0].workouts;
    const detail = conforms(await core.call("chart.workoutDetail", { days: 30, compare: null, start: workout.start }), "WorkoutSummaryView");
    assert.deepEqual(detail, workout);
    assert.ok(detail.start.startsWith(day));
    assert.ok(!detail.route || detail.head.hero.length > 1, "only a workout that covers distance has a route");
    checked++;
  }
  assert.ok(checked > 0);
  assert.equal(await core.call("chart.workoutDetail", { days: 30, compare: null, start: daysAgo(0) + "T03:00" }), null);
  assert.equal(await core.call("chart.workoutDetail", { days: 30, compare: null, start: "no workout" }), null);
});

test("the texts follow the chosen language", async () => {
  await core.call("locale.set", { preference: "de-CH" });
  const german = await view({ days: 7 });
  await core.call("locale.set", { preference: "system" });
  const english = await view({ days: 7 });
  assert.equal(german.title, "Deine Gesundheit");
  assert.equal(english.title, "Your health");
  assert.equal(german.ranges[0].label, "7 Tage");
  const brief = await core.call("dashboard.dayBrief", { days: 7, day: daysAgo(0), topic: null });
  const focused = await core.call("chart.focus", { days: 7, compare: null, section: "sleep", tab: "duration", smoothing: 0, baseline: true, view: "trend" });
  const flat = JSON.stringify([english, brief, focused]);
  assert.ok(!/"(main|health|macos)\.[A-Za-z.]+"/.test(flat), "no text key is left unresolved");
});

const focusRequest = (section, tab, extra = {}) => ({ days: 30, compare: null, section, tab, smoothing: 0, baseline: false, view: "trend", ...extra });
const focus = async (params) => conforms(await core.call("chart.focus", params), "ChartFocusView");

test("every chart of the dashboard opens in focus, in both views", async (t) => {
  const charts = (await view({ days: 30 })).sections.filter((section) => section.chart);
  for (const { id, chart: { tabs } } of charts) {
    for (const { id: tab } of tabs) {
      for (const mode of ["trend", "cumulative"]) {
        await t.test(`${id} ${tab} ${mode}`, async () => {
          const answer = await focus(focusRequest(id, tab, { view: mode }));
          assert.equal(answer.section, id);
          assert.equal(answer.tab.id, tab);
          assert.deepEqual(answer.tabs.map((choice) => choice.id), tabs.map((choice) => choice.id));
          assert.deepEqual(answer.tools.views.filter((option) => option.selected).map((option) => option.id), [mode]);
          assert.equal(answer.stats.table.rows.length, 1);
        });
      }
    }
  }
});

test("the focus tools reshape the series", async () => {
  const values = async (extra) => (await focus(focusRequest("activity", "steps", extra))).tab.series;
  const [trend] = await values({});
  const [cumulative] = await values({ view: "cumulative" });
  const [smooth] = await values({ smoothing: 7 });
  const spread = (series) => Math.max(...series.values) - Math.min(...series.values);
  const total = trend.values.reduce((sum, value) => sum + value, 0);
  assert.ok(Math.abs(cumulative.values.at(-1) - total) < 1, "the running total ends at the period's sum");
  assert.ok(cumulative.values.every((value, index) => index === 0 || value >= cumulative.values[index - 1]));
  assert.ok(spread(smooth) < spread(trend), "a moving average evens the days out");
  const withBaseline = await values({ baseline: true });
  const baseline = withBaseline.find((series) => series.kind === "refLine");
  assert.equal(new Set(baseline.values).size, 1);
  assert.ok(Math.abs(baseline.values[0] - total / trend.values.length) < 0.1);
});

test("the statistics of a brushed window come from its points", async () => {
  const params = focusRequest("activity", "steps", { days: 7 });
  const answer = await focus(params);
  const steps = answer.tab.series[0].values;
  const stats = conforms(await core.call("chart.focusStats", { ...params, start: 2, end: 4 }), "ChartFocusStats");
  const [row] = stats.table.rows;
  const number = (text) => Number(text.replace(/[^0-9.]/g, ""));
  assert.equal(number(row.cells.avg), Math.round((steps[2] + steps[3] + steps[4]) / 3));
  assert.equal(number(row.cells.max), Math.max(...steps.slice(2, 5)));
  assert.equal(row.cells.maxDate, answer.tab.points[steps.indexOf(Math.max(...steps.slice(2, 5)), 2)].date);
  assert.equal(row.cells.coverage, "3 of 3 points");
  assert.ok(stats.range.includes(answer.tab.points[2].date) && stats.range.includes(answer.tab.points[4].date));
  assert.deepEqual(await core.call("chart.focusStats", { ...params, start: -5, end: 999 }), answer.stats, "bounds are cut to the points");
  await assert.rejects(core.call("chart.focusStats", { ...params, start: 4, end: 2 }), { code: -32602 });
});

test("a focus without data answers null and a malformed request is refused", async () => {
  const empty = await startCore(tempFolder());
  assert.equal(await empty.call("chart.focus", focusRequest("nutrition", "intake")), null);
  await empty.stop();
  for (const params of [focusRequest("weather", "x"), focusRequest("sleep", "duration", { view: "stacked" }), focusRequest("sleep", "duration", { smoothing: 1.5 })]) {
    await assert.rejects(core.call("chart.focus", params), { code: -32602 });
  }
});

test("the training home and the sport calendars list the period's workouts and link them to their days", async (t) => {
  const workouts = (await core.call("link.range", { days: 30 })).days.flatMap((day) => day.workouts);
  const home = conforms(await core.call("training.home", { days: 30, compare: null }), "TrainingHomeView");
  assert.equal(home.list.length, workouts.length);
  assert.ok(home.list.every((entry, index) => index === 0 || entry.start < home.list[index - 1].start), "newest first");
  assert.equal(home.latest.start, home.list[0].start);
  assert.deepEqual(home.tabs, ["running", "cycling", "walking", "strength"].filter((sport) => workouts.some((workout) => workout.sport === sport)));
  for (const entry of home.list) {
    assert.equal(home.dayOf[entry.start], entry.start.slice(0, 10));
    assert.ok(home.firstByDay[entry.start.slice(0, 10)]);
  }
  assert.deepEqual(Object.keys(home.heatmap.tabs), ["minutes", "count"]);
  const trainedDays = [...new Set(home.list.map((entry) => entry.start.slice(0, 10)))].sort();
  for (const grid of Object.values(home.heatmap.tabs)) {
    const cells = grid.weeks.flat().filter(Boolean);
    assert.equal(cells.filter((cell) => cell.inRange).length, 30);
    // The first week's days before the period show their own workouts, which the period's list leaves out.
    assert.deepEqual(cells.filter((cell) => cell.inRange && cell.level > 0).map((cell) => cell.day).sort(), trainedDays);
    assert.ok(grid.weeks.every((week) => week.length === 7));
  }
  const perDay = (day) => home.list.filter((entry) => entry.start.startsWith(day)).length;
  assert.ok(home.heatmap.tabs.count.weeks.flat().filter((cell) => cell?.inRange).every((cell) => cell.level === Math.min(perDay(cell.day), 4)));

  for (const sport of [...home.tabs, "all"]) {
    await t.test(sport, async () => {
      const calendar = conforms(await core.call("chart.sportCalendar", { days: 30, compare: null, sport }), "SportCalendarView");
      assert.deepEqual(calendar.list, home.list.filter((entry) => sport === "all" || entry.sport === sport));
      assert.equal(calendar.first, calendar.list[0].start);
      assert.deepEqual(Object.keys(calendar.heatmap.tabs), ["minutes", "count"]);
    });
  }
  assert.equal(await core.call("chart.sportCalendar", { days: 30, compare: null, sport: "curling" }), null);
  await assert.rejects(core.call("chart.sportCalendar", { days: 30, compare: null }), { code: -32602 });
});

test("trends read as their direction: a flat change has no sign, a rise a plus", async () => {
  const labels = [];
  for (const days of PERIODS) {
    for (const compare of [null, { kind: "lastYear" }]) {
      for (const kpi of (await view({ days, compare })).kpis.filter((item) => item.trend)) labels.push([kpi.trend, kpi.trendLabel]);
    }
  }
  assert.ok(labels.length > 0);
  for (const [trend, label] of labels) {
    const change = /^([+\-−]?)\d+ %/.exec(label);
    assert.ok(change, label);
    assert.equal(change[1], { flat: "", up: "+", down: "-" }[trend], `${trend}: ${label}`);
  }
});

test("the weight of a period is the mean of its weighings, not the latest value", async () => {
  const days = (await core.call("link.range", { days: 365 })).days.filter((day) => day.weightKg !== null);
  const mean = days.reduce((sum, day) => sum + day.weightKg, 0) / days.length;
  const unit = (await core.call("units.get", { mac: {} })).units.weight;
  const perKg = { kg: 1, lb: 2.20462, st: 1 / 6.35029 }[unit];
  const weight = (await view({ days: 365 })).kpis.find((kpi) => kpi.id === "weight").value;
  assert.equal(weight, `${(mean * perKg).toFixed(1)} ${unit}`);
});
