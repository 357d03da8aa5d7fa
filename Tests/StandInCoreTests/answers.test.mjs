import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

let core;
before(async () => { core = await startCore(tempFolder(), { locale: "de-CH", demo: true }); });
after(() => core.stop());

const mac = { measurementUnits: "Centimeters", metricUnits: true, temperatureUnit: "Celsius", regionCode: "CH" };

test("every method answers in the shape the app decodes", async (t) => {
  const cases = [
    ["core.hello", {}, "CoreHello"],
    ["settings.get", {}, "CoreSettingsSnapshot"],
    ["i18n.messages", { locale: "de-CH" }, "MessagesResult"],
    ["feedback.compose", { version: "1.2.3", macos: "14.5", arch: "arm64" }, "FeedbackDraft"],
    ["settings.action", { action: "snapshot" }, "SettingsSnapshot"],
    ["settings.action", { action: "sourceGapHints", payload: false }, "ActionResult"],
    ["withings.complete", { url: "dodizavudi://oauth/withings?code=1" }, "ActionResult"],
    ["units.get", { mac }, "UnitsState"],
    ["units.set", { mac: {}, choices: { weight: "st" } }, "UnitsState"],
    ["profile.get", {}, "ProfileFields"],
    ["profile.set", { heightCm: 180, sex: "female", maxHr: null }, "ProfileFields"],
    ["profile.parse", { field: "heightCm", input: "5' 11\"", heightUnit: "ftin" }, "ProfileParseResult"],
    ["layout.get", {}, "DashboardLayout"],
    ["layout.set", { order: ["sleep", "training"], hidden: ["vitals"] }, "DashboardLayout"],
    ["locale.set", { preference: "en-US" }, "LocaleResult"],
    ["welcome.done", {}, "WelcomeDoneResult"],
    ["settings.guide", {}, "SettingsGuide"],
    ["onboarding.lumoOrigin", {}, "LumoOrigin"],
    ["fetch.pause", { paused: true }, "FetchPauseResult"],
    ["fetch.state", {}, "FetchState"],
    ["link.daySleep", { day: new Date().toISOString().slice(0, 10) }, "DaySleepResult"],
  ];
  for (const [method, params, model] of cases) {
    await t.test(method, async () => conforms(await core.call(method, params), model));
  }
});

test("the settings summary counts the demo data", async () => {
  const summary = await core.call("settings.get");
  const snapshot = await core.action("snapshot");
  assert.equal(summary.hasMeasurements, true);
  assert.match(summary.earliestDay, /^\d{4}-\d{2}-\d{2}$/);
  assert.ok(snapshot.sources.apple_health.rows > 0);
  assert.equal(snapshot.sources.apple_health.configured, true);
  const today = new Date();
  const todayKey = [today.getFullYear(), today.getMonth() + 1, today.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
  assert.equal(snapshot.sources.apple_health.lastDay, todayKey);
});

test("the text table falls back to English for languages without a table", async (t) => {
  const cases = [
    { locale: "de-CH", answered: "de-CH", key: "macos.action.retry", text: "Erneut versuchen" },
    { locale: "en-GB", answered: "en-GB", key: "macos.action.retry", text: "Try again" },
    { locale: "fr", answered: "en", key: "macos.action.retry", text: "Try again" },
    { locale: "not a tag", answered: "en", key: "macos.action.retry", text: "Try again" },
  ];
  for (const { locale, answered, key, text } of cases) {
    await t.test(locale, async () => {
      const answer = await core.call("i18n.messages", { locale });
      assert.equal(answer.locale, answered);
      assert.equal(answer.messages[key], text);
    });
  }
});

test("the feedback draft is a mailto link with the version details in its body", async () => {
  await core.call("locale.set", { preference: "de-CH" });
  const draft = await core.call("feedback.compose", { version: "1.2", macos: "", arch: "x86_64" });
  assert.match(draft.url, /^mailto:[^?]+\?subject=%5BLumo%20Health%5D%20R%C3%BCckmeldung%201\.2&body=/);
  assert.ok(draft.text.includes("\nSubject: [Lumo Health] Rückmeldung 1.2\n"));
  assert.ok(draft.text.endsWith("---\nVersion: 1.2\nmacOS: \nArch: x86_64\nLocale: de-CH"));
  assert.equal(decodeURIComponent(draft.url.split("&body=")[1]), draft.text.split("\n\n").slice(1).join("\n\n"));
});

test("units follow the computer's settings, then the language, and choices win", async (t) => {
  const cases = [
    { name: "metric computer", mac, units: { distance: "km", weight: "kg", temperature: "c", height: "cm", volume: "l" }, source: "mac" },
    { name: "imperial computer", mac: { metricUnits: false, measurementUnits: "Inches", temperatureUnit: "Fahrenheit" }, units: { distance: "mi", weight: "lb", temperature: "f", height: "ftin", volume: "floz" }, source: "mac" },
    { name: "nothing known", mac: {}, units: { distance: "km", weight: "kg", temperature: "c", height: "cm", volume: "l" }, source: "language" },
  ];
  await core.call("units.set", { mac: {}, choices: {} });
  for (const { name, mac: given, units, source } of cases) {
    await t.test(name, async () => {
      const answer = await core.call("units.get", { mac: given });
      assert.deepEqual(answer.defaults, units);
      assert.deepEqual(answer.units, units);
      assert.equal(answer.defaultSource, source);
    });
  }
  const chosen = await core.call("units.set", { mac: {}, choices: { distance: "mi", volume: null } });
  assert.deepEqual(chosen.choices, { distance: "mi" });
  assert.equal(chosen.units.distance, "mi");
  assert.equal(chosen.defaults.distance, "km");
});

test("profile input is parsed into the patch's unit or refused with a text key", async (t) => {
  const cases = [
    { field: "heightCm", input: " 180,5 ", heightUnit: "cm", answer: { ok: true, value: 180.5 } },
    { field: "heightCm", input: "5' 11\"", heightUnit: "ftin", answer: { ok: true, value: 180.3 } },
    { field: "heightCm", input: "6 ft 0 in", heightUnit: "ftin", answer: { ok: true, value: 182.9 } },
    { field: "maxHr", input: "", heightUnit: "cm", answer: { ok: true } },
    { field: "heightCm", input: "tall", heightUnit: "cm", answer: { ok: false, errorKey: "health.profile.invalidHeight" } },
    { field: "maxHr", input: "400", heightUnit: "cm", answer: { ok: false, errorKey: "main.profile.invalidValue", errorVars: { min: "80", max: "240" } } },
  ];
  for (const { answer, ...params } of cases) {
    await t.test(`${params.field} ${JSON.stringify(params.input)}`, async () => {
      assert.deepEqual(await core.call("profile.parse", params), answer);
    });
  }
});

test("the profile answers its manual values with prepared texts in the current units", async () => {
  await core.call("profile.set", { heightCm: 180, maxHr: 190, sex: "male" });
  await core.call("units.set", { mac: {}, choices: { height: "ftin" } });
  const profile = await core.call("profile.get");
  assert.deepEqual(profile.heightCm, { value: 180, source: "manual" });
  assert.deepEqual(profile.sex, { value: "male", source: "manual" });
  assert.deepEqual(profile.display.heightCm, { input: "5' 11\"", withUnit: "5 ft 11 in" });
  assert.deepEqual(profile.display.maxHr, { input: "190", withUnit: "190 bpm" });
  const removed = await core.call("profile.set", { maxHr: null });
  // The demo's Apple Health value takes the place of the removed manual one.
  assert.notEqual(removed.maxHr?.source, "manual");
  assert.notDeepEqual(removed.display.maxHr, { input: "190", withUnit: "190 bpm" });
  await core.call("units.set", { mac: {}, choices: {} });
});

test("layout.set answers and announces the layout as stored", async () => {
  const stored = await core.call("layout.set", { order: ["sleep", "sleep", "training"], hidden: [] });
  assert.deepEqual(stored, { order: ["sleep", "training"], hidden: [] });
  assert.deepEqual(core.events("layout.changed").at(-1), stored);
  assert.deepEqual(await core.call("layout.get"), stored);
});

test("locale.set resolves the preference and announces a settings change", async () => {
  const before = core.events("settings.changed").length;
  assert.deepEqual(await core.call("locale.set", { preference: "system" }), { resolvedAppLocale: "de-CH", localePreference: "system" });
  assert.deepEqual(await core.call("locale.set", { preference: "fr-FR" }), { resolvedAppLocale: "en", localePreference: "fr-FR" });
  assert.deepEqual(core.events("settings.changed").slice(before), [{ kind: "settings" }, { kind: "settings" }]);
  await core.call("locale.set", { preference: "system" });
});

test("fetch.pause is reflected by fetch.state", async () => {
  assert.deepEqual(await core.call("fetch.pause", { paused: true }), { paused: true });
  assert.deepEqual(await core.call("fetch.state"), { paused: true, syncing: false });
  await core.call("fetch.pause", { paused: false });
  assert.equal((await core.call("fetch.state")).paused, false);
});

test("the link methods answer from the same data", async () => {
  const range = await core.call("link.range", { days: 3 });
  assert.equal(range.days.length, 3);
  const last = range.days.at(-1);
  assert.deepEqual((await core.call("link.day", { day: last.day })).day, last);
  const nights = (await core.call("link.daySleep", { day: last.day })).nights;
  assert.equal(nights.length, 1);
  assert.equal(nights[0].minutes, last.sleepMinutes);
  assert.ok(nights[0].end > nights[0].start);
  assert.deepEqual(await core.call("link.daySleep", { day: "1999-01-01" }), { nights: [] });
  const measurements = await core.call("link.measurements");
  assert.equal(measurements.firstDay, (await core.call("settings.get")).earliestDay);
  assert.match((await core.call("link.text", { day: last.day })).text, new RegExp(String(last.steps)));
  await assert.rejects(core.call("link.legacyImport", {}), { code: -32000, message: "setup_needed" });
});

test("the demo data is the same in every run and its span ends today", async () => {
  const other = await startCore(tempFolder(), { locale: "en-US", demo: true });
  const theirs = await other.call("link.range", { days: 400 });
  await other.stop();
  const ours = await core.call("link.range", { days: 400 });
  assert.deepEqual(ours, theirs);
  const first = new Date();
  first.setDate(first.getDate() - 399);
  const key = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
  assert.equal(ours.days[0].day, key(first));
  assert.equal(ours.days.at(-1).day, key(new Date()));
  assert.ok(new Set(ours.days.map((day) => day.steps)).size > 300, "values vary from day to day");
});
