import assert from "node:assert/strict";
import { test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

const dayKey = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
const daysBack = (back) => {
  const now = new Date();
  return dayKey(new Date(now.getFullYear(), now.getMonth(), now.getDate() - back));
};
const at = (day, time) => day + " " + time + " +0100";
const quantity = (type, value, unit, day, start, end = start) =>
  ({ tag: "record", attrs: { type, sourceName: "Phone", startDate: at(day, start), endDate: at(day, end), value, unit } });
const steps = (day, value, start = "09:00:00") => quantity("HKQuantityTypeIdentifierStepCount", value, "count", day, start, "09:30:00");
const asleep = (day, stage, start, end) =>
  ({ tag: "record", attrs: { type: "HKCategoryTypeIdentifierSleepAnalysis", sourceName: "Watch", startDate: at(day, start), endDate: at(day, end), value: "HKCategoryValueSleepAnalysis" + stage } });
const request = (days, records, notify = true) => ({ days, records, timeZone: "Europe/Zurich", notify });

test("importAppleDays replaces exactly the given days, ends the demo and the dashboard then follows the records", async () => {
  const folder = tempFolder();
  let core = await startCore(folder, { demo: true });
  const [older, newer, outside] = [daysBack(2), daysBack(1), daysBack(5)];
  const records = [
    steps(older, 4000), steps(older, 2500.4, "18:00:00"),
    quantity("HKQuantityTypeIdentifierRestingHeartRate", 58, "count/min", older, "07:00:00"),
    quantity("HKQuantityTypeIdentifierRestingHeartRate", 55, "count/min", older, "20:00:00"),
    quantity("HKQuantityTypeIdentifierBodyMass", 160, "lb", newer, "07:10:00"),
    asleep(newer, "AsleepCore", "00:30:00", "04:30:00"), asleep(newer, "AsleepDeep", "04:30:00", "05:30:00"),
    asleep(newer, "AsleepREM", "05:30:00", "06:15:00"), asleep(newer, "Awake", "06:15:00", "06:40:00"),
    { tag: "workout", attrs: { workoutActivityType: "HKWorkoutActivityTypeRunning", startDate: at(newer, "17:00:00"), endDate: at(newer, "17:40:00") } },
    steps(outside, 9000),   // a day not asked for is not stored
  ];
  const before = core.events("health.dataChanged").length;
  assert.deepEqual(await core.call("health.importAppleDays", request([older, newer], records)), { days: 2, written: 10, removed: 0 });
  assert.equal(core.events("health.dataChanged").length, before + 1);

  const day = async (key) => (await core.call("link.day", { day: key })).day;
  assert.deepEqual([(await day(older)).steps, (await day(older)).restingHr, (await day(older)).sleepMinutes], [6500, 55, null],
    "steps add up, the last resting heart rate of the day counts");
  assert.deepEqual([(await day(newer)).sleepMinutes, (await day(newer)).weightKg, (await day(newer)).steps], [345, 72.6, null],
    "asleep stages add up, awake time does not; pounds become kilograms");
  assert.equal(await day(outside), null, "a day before the first imported one lies outside the data");
  const view = await core.call("dashboard.view", { days: 7, compare: null });
  assert.deepEqual([view.demo, view.hasData], [false, true], "the import ended the demo");
  assert.equal((await core.call("settings.get")).hasMeasurements, true);

  assert.deepEqual(await core.call("health.importAppleDays", request([older], [steps(older, 100)], false)), { days: 1, written: 1, removed: 4 });
  assert.equal(core.events("health.dataChanged").length, before + 1, "no event without notify");
  assert.equal((await day(older)).steps, 100);
  assert.deepEqual(await core.call("health.importAppleDays", request([newer], [])), { days: 1, written: 0, removed: 6 });
  assert.equal((await day(newer)).sleepMinutes, null, "a day imported without records is emptied");

  assert.deepEqual(await core.call("demo.stop"), { ok: true });
  await core.stop();
  core = await startCore(folder);
  assert.equal((await core.call("link.day", { day: older })).day.steps, 100, "imported days survive a restart and the demo's stop");
  await core.stop();
});

test("importAppleDays and importAppleProfile refuse malformed parameters", async () => {
  const core = await startCore(tempFolder());
  const day = daysBack(1);
  const malformed = [
    { records: [], timeZone: "UTC", notify: true },
    request(["2026-02-30"], []),
    request([day], [{ tag: "sample", attrs: {} }]),
    request([day], [{ tag: "record" }]),
    request([day], {}),
    { days: [day], records: [], notify: true },
    { days: [day], records: [], timeZone: "UTC", notify: "yes" },
  ];
  for (const params of malformed) {
    await assert.rejects(core.call("health.importAppleDays", params), { code: -32602 }, JSON.stringify(params));
  }
  for (const params of [{ birthYear: 1980.5 }, { sex: "other" }, { heightCm: 20 }, { birthYear: "1980" }]) {
    await assert.rejects(core.call("health.importAppleProfile", params), { code: -32602 }, JSON.stringify(params));
  }
  assert.equal((await core.call("settings.get")).hasMeasurements, false, "nothing was stored");
  await core.stop();
});

test("importAppleProfile keeps birth year, sex and height as source-backed values", async () => {
  const folder = tempFolder();
  let core = await startCore(folder);
  await core.call("profile.set", { heightCm: 170, maxHr: 185 });
  assert.deepEqual(await core.call("health.importAppleProfile", { birthYear: 1984, sex: "female", heightCm: 168.5 }), {});
  assert.equal(core.events("settings.changed").at(-1).kind, "profile");
  await core.stop();
  core = await startCore(folder);
  const profile = await core.call("profile.get");
  assert.deepEqual([profile.birthYear, profile.sex, profile.heightCm, profile.maxHr],
    [{ value: 1984, source: "apple_health" }, { value: "female", source: "apple_health" }, { value: 168.5, source: "apple_health" }, { value: 185, source: "manual" }]);
  assert.equal(profile.display.heightCm.withUnit, "5 ft 6 in", "shown in the unit of the locale");
  await core.call("health.importAppleProfile", { birthYear: null, sex: null, heightCm: null });
  assert.deepEqual((await core.call("profile.get")).heightCm, { value: 170, source: "manual" }, "without the store's value the typed one shows again");
  await core.stop();
});
