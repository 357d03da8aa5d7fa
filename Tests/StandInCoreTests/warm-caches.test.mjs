// The core keeps its days, the dashboard's parts and their texts between calls; after any change a warm
// core must answer exactly as a core started afresh on the same state.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { tempFolder, testKey } from "./core-harness.mjs";

const PERIODS = [7, 14, 30, 90, 365, -1, 0];

// An in-process core on the folder, answering with its raw answer lines; a short history keeps it quick.
function coreOn(folder) {
  let waiting = null;
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  core.start({
    native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: "en-US", demoDays: 800,
    dataKey: new Uint8Array(testKey), dataKeyUnavailable: false,
    write: (line) => { if (waiting && line.startsWith('{"jsonrpc":"2.0","id"')) waiting(line); },
  });
  return (method, params = {}) => new Promise((resolve) => {
    waiting = resolve;
    core.handleLine(JSON.stringify({ jsonrpc: "2.0", id: 1, method, params }));
  });
}

const dayKey = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
const daysBack = (back) => {
  const now = new Date();
  return dayKey(new Date(now.getFullYear(), now.getMonth(), now.getDate() - back));
};
// Every period as the app asks for it, and the briefs of a few recent days (their clock times follow the
// time zone).
const REQUESTS = PERIODS.flatMap((days) => [
  ["dashboard.view", { days, compare: null, editing: true, widgets: true }],
  ["dashboard.view", { days, compare: { kind: "lastYear" }, widgets: true }],
]).concat([2, 3, 4].map((back) => ["dashboard.dayBrief", { days: 30, day: daysBack(back), topic: null }]));

// A zone whose date today is the same as here, or another one.
const ZONES = ["Asia/Kolkata", "America/Sao_Paulo", "Pacific/Kiritimati", "Pacific/Pago_Pago"];
const todayIn = (timeZone) => new Intl.DateTimeFormat("en-CA", { timeZone }).format(new Date());
function moveTo(sameDay) {
  const zone = ZONES.find((candidate) => (todayIn(candidate) === todayIn(undefined)) === sameDay);
  assert.ok(zone, "a zone with the date wanted");
  process.env.TZ = zone;
}

const steps = (back, value) => ({ tag: "record", attrs: { type: "HKQuantityTypeIdentifierStepCount", sourceName: "Phone",
  startDate: daysBack(back) + " 09:00:00 +0100", endDate: daysBack(back) + " 09:30:00 +0100", value, unit: "count" } });

// Both answers around where they first part, so that a failure shows the difference, not two whole answers.
function aroundDifference(one, other) {
  let at = 0;
  while (at < one.length && one[at] === other[at]) at++;
  return [one, other].map((line) => line.slice(Math.max(at - 80, 0), at + 80));
}

// Each change in turn, on the state the ones before left.
const CHANGES = [
  ["the demo as it starts", async () => {}],
  ["other units", (call) => call("units.set", { mac: {}, choices: { distance: "mi", weight: "st", temperature: "f", height: "ftin", volume: "floz" } })],
  ["another language", (call) => call("locale.set", { preference: "de-CH" })],
  ["a hidden and a moved section", (call) => call("layout.set", { order: ["dayTable", "sleep", "training"], hidden: ["vitals"] })],
  ["another time zone on the same day", async () => moveTo(true)],
  ["a time zone where it is another day", async () => moveTo(false)],
  ["an imported history in place of the demo", (call) => call("health.importAppleDays",
    { days: [daysBack(40), daysBack(3)], records: [steps(40, 5200), steps(3, 8100)], timeZone: "Europe/Zurich", notify: false })],
  ["no data", (call) => call("demo.stop")],
  ["the demo again", (call) => call("demo.start")],
];

test("after every change a warm core answers each period and day brief exactly as a fresh one", async (t) => {
  const zone = process.env.TZ;
  t.after(() => { if (zone === undefined) delete process.env.TZ; else process.env.TZ = zone; });
  const folder = tempFolder();
  const warm = coreOn(folder);
  await warm("demo.start");
  for (const [name, change] of CHANGES) {
    await t.test(name, async () => {
      await change(warm);
      const fresh = coreOn(folder);
      // First with the caches the state before filled, then with those filled under the new one.
      for (const round of ["first", "again"]) {
        for (const [method, params] of REQUESTS) {
          const [warmAnswer, freshAnswer] = aroundDifference(await warm(method, params), await fresh(method, params));
          assert.equal(warmAnswer, freshAnswer, round + " " + method + " " + JSON.stringify(params));
        }
      }
    });
  }
});

test("a core that prepared its answers after start answers each period exactly as one asked at once", async () => {
  const folder = tempFolder();
  await coreOn(folder)("demo.start");
  // Asked before any turn of the event loop: nothing is prepared yet.
  const atOnce = coreOn(folder);
  const expected = [];
  for (const days of PERIODS) expected.push(await atOnce("dashboard.view", { days, compare: null, widgets: true }));
  const prepared = coreOn(folder);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  for (const [index, days] of PERIODS.entries()) {
    const [answer, fresh] = aroundDifference(await prepared("dashboard.view", { days, compare: null, widgets: true }), expected[index]);
    assert.equal(answer, fresh, "days " + days);
  }
  for (const [method, params] of REQUESTS) {
    const [answer, fresh] = aroundDifference(await prepared(method, params), await atOnce(method, params));
    assert.equal(answer, fresh, method + " " + JSON.stringify(params));
  }
});

test("a period's answer does not depend on the periods asked before it", async () => {
  const folder = tempFolder();
  const setUp = coreOn(folder);
  await setUp("demo.start");
  // Units that scale the stored values, so that scaled values are read back as far as the stored ones.
  await setUp("units.set", { mac: {}, choices: { distance: "mi", weight: "lb", temperature: "c", height: "cm", volume: "l" } });
  const requests = PERIODS.flatMap((days) => [{ days, compare: null, widgets: true }, { days, compare: { kind: "lastYear" } }]);
  // The shorter periods first read the days back a period at a time; the longest first reads them all at once.
  const shortestFirst = coreOn(folder);
  const expected = [];
  for (const params of requests) expected.push(await shortestFirst("dashboard.view", params));
  const longestFirst = coreOn(folder);
  for (const [index, params] of [...requests.entries()].reverse()) {
    const [answer, other] = aroundDifference(await longestFirst("dashboard.view", params), expected[index]);
    assert.equal(answer, other, JSON.stringify(params));
  }
});
