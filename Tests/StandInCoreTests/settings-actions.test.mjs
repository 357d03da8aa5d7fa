import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { startCore, tempFolder, texts } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

function makeFolder(parent, name) {
  fs.mkdirSync(path.join(parent, name));
  return path.join(parent, name);
}

async function freshCore(options) {
  const folder = tempFolder();
  return { folder, core: await startCore(folder, options) };
}

test("setting actions change the snapshot and announce the change", async (t) => {
  const { core } = await freshCore();
  const cases = [
    { action: "appearance", payload: "graphite", key: "appearance", kind: "appearance" },
    { action: "bestsWindow", payload: "10y", key: "bestsWindow", kind: "settings" },
    { action: "sourceGapHints", payload: false, key: "healthSourceGapHints", kind: "settings" },
    { action: "workoutOnlineExtras", payload: false, key: "healthWorkoutOnlineExtras", kind: "settings" },
  ];
  for (const { action, payload, key, kind } of cases) {
    await t.test(action, async () => {
      conforms(await core.action(action, payload), "ActionResult");
      assert.equal((await core.action("snapshot")).settings[key], payload);
      assert.deepEqual(core.events("settings.changed").at(-1), { kind });
    });
  }
  assert.equal((await core.call("settings.get")).appearance, "graphite");
  await core.stop();
});

test("what needs the network is refused with a message, never reported as done", async (t) => {
  const { core } = await freshCore();
  const cases = [
    ["sync", undefined],
    ["source-sync", { source: "withings", days: 7 }],
    ["source-sync", { source: "ultrahuman", all: true }],
    ["withings-connect", undefined],
    ["strava-connect", undefined],
    ["ultrahuman-fields", undefined],
  ];
  for (const [action, payload] of cases) {
    await t.test(action, async () => {
      const result = conforms(await core.action(action, payload), "ActionResult");
      assert.equal(result.ok, false);
      assert.ok(result.message.length > 0);
    });
  }
  assert.deepEqual(await core.call("withings.complete", { url: "dodizavudi://oauth?code=stolen" }), { ok: false });
  await core.stop();
});

test("credentials set the snapshot's flags only and are removed by a disconnect", async () => {
  const { core } = await freshCore();
  assert.equal((await core.action("strava-own", { id: "client-7", secret: "very-secret" })).ok, true);
  assert.equal((await core.action("oura-own", { id: " ", secret: "s" })).ok, true);
  assert.deepEqual(await core.action("intervals-key", "intervals-key-value"), { ok: true, message: texts.en["main.offline.tokenSaved"] },
    "saved, and the message says nothing can be fetched with it");
  let snapshot = await core.action("snapshot");
  assert.equal(snapshot.secrets.stravaOwn, true);
  assert.equal(snapshot.secrets.stravaOwnClientId, "client-7");
  assert.equal(snapshot.secrets.ouraOwn, true);
  assert.equal(snapshot.secrets.intervals, true);
  assert.equal(snapshot.secrets.strava, false);
  assert.equal(snapshot.sources.strava.configured, true);
  assert.ok(!JSON.stringify(snapshot).includes("very-secret") && !JSON.stringify(snapshot).includes("intervals-key-value"));
  await core.action("source-disconnect", { source: "strava" });
  await core.action("intervals-key", "  ");
  snapshot = await core.action("snapshot");
  assert.equal(snapshot.secrets.stravaOwn, false);
  assert.equal(snapshot.secrets.stravaOwnClientId, "");
  assert.equal(snapshot.secrets.intervals, false);
  assert.equal(snapshot.secrets.ouraOwn, true);
  await core.stop();
});

test("credentials are refused while the shared store is locked", async () => {
  const { core } = await freshCore({ firstLine: '{"type":"data-key","key":null,"locked":true}' });
  const result = await core.action("withings-own", { id: "a", secret: "b" });
  assert.equal(result.ok, false);
  assert.equal(result.locked, true);
  assert.equal((await core.action("snapshot")).secrets.withingsOwn, false);
  await core.stop();
});

test("pick stores the inbox and workouts folders and exports into the chosen folder", async () => {
  const { folder, core } = await freshCore({ demo: true });
  const inbox = makeFolder(folder, "inbox");
  const exportFolder = makeFolder(folder, "export");
  assert.deepEqual(await core.action("pick", "inbox", inbox), { ok: true, folder: inbox, message: `Folder set: ${inbox}` });
  assert.equal((await core.action("pick", "workouts", inbox)).ok, true);
  const settings = (await core.action("snapshot")).settings;
  assert.equal(settings.healthInboxFolder, inbox);
  assert.equal(settings.healthWorkoutFolder, inbox);

  const exported = [await core.action("pick", "export", exportFolder), await core.action("pick", "export", exportFolder)];
  assert.ok(exported.every((result) => result.ok && result.folder === exportFolder));
  const files = fs.readdirSync(exportFolder);
  assert.equal(files.length, 2, "a second export never replaces the first");
  const document = JSON.parse(fs.readFileSync(path.join(exportFolder, files[0]), "utf8"));
  assert.equal(document.days[0].day, (await core.call("settings.get")).earliestDay, "the export holds the whole history");
  await core.stop();
});

test("pick refuses folders that are not absolute paths of existing folders", async (t) => {
  const { folder, core } = await freshCore();
  fs.writeFileSync(path.join(folder, "plain-file"), "");
  for (const chosen of [null, "relative/inbox", path.join(folder, "missing"), path.join(folder, "plain-file")]) {
    await t.test(String(chosen), async () => {
      assert.equal((await core.action("pick", "export", chosen)).ok, false);
    });
  }
  assert.equal((await core.action("snapshot")).settings.healthInboxFolder, undefined);
  await core.stop();
});

test("reading the inbox reports import progress and leaves a diagnostic", async () => {
  const { folder, core } = await freshCore();
  const inbox = makeFolder(folder, "inbox");
  fs.writeFileSync(path.join(inbox, "export.xml"), "<HealthData>" + "<Record type=\"steps\"/>".repeat(70000) + "</HealthData>");
  fs.writeFileSync(path.join(inbox, "notes.txt"), "not an export");
  assert.equal((await core.action("import-diagnostic")).ok, false);
  await core.action("pick", "inbox", inbox);
  const result = conforms(await core.action("inbox-reread"), "ActionResult");
  assert.equal(result.ok, false, "the stand-in does not merge imported values");
  assert.match(result.message, /export\.xml/);
  const progress = core.events("import.progress");
  assert.ok(progress.length >= 2);
  assert.ok(progress.slice(0, -1).every((event) => event.phase === "running"));
  assert.equal(progress.at(-1).phase, "failed");
  assert.equal(progress.at(-1).readBytes, progress.at(-1).totalBytes);
  const snapshot = await core.action("snapshot");
  assert.equal(snapshot.hasImportDiagnostic, true);
  assert.deepEqual(snapshot.importProgress, progress.at(-1));
  progress.forEach((event) => conforms({ ...snapshot, importProgress: event }, "SettingsSnapshot"));
  const diagnostic = await core.action("import-diagnostic");
  assert.equal(diagnostic.ok, true);
  assert.match(diagnostic.copyText, /70000/);
  assert.ok(!diagnostic.copyText.includes(inbox), "the diagnostic names the file, not its folder");
  await core.stop();
});

test("a running import can be cancelled", async () => {
  const { folder, core } = await freshCore();
  const inbox = makeFolder(folder, "inbox");
  fs.writeFileSync(path.join(inbox, "big.xml"), Buffer.alloc(16 << 20, 0x3c));  // every byte starts a tag to check: slow slices
  await core.action("pick", "inbox", inbox);
  const reading = core.action("inbox-reread");
  await core.waitFor((message) => message.params?.name === "import.progress");
  assert.equal((await core.call("fetch.state")).syncing, true);
  assert.equal((await core.action("import-cancel")).ok, true);
  assert.equal((await reading).ok, false);
  assert.equal(core.events("import.progress").at(-1).phase, "cancelled");
  assert.equal((await core.action("import-cancel")).ok, false, "nothing left to cancel");
  await core.stop();
});

test("adding a file copies it into the inbox under its own name", async (t) => {
  const { folder, core } = await freshCore();
  const inbox = makeFolder(folder, "inbox");
  const outside = makeFolder(folder, "outside");
  fs.writeFileSync(path.join(outside, "day.json"), "{}");
  fs.writeFileSync(path.join(outside, "script.sh"), "echo");
  assert.equal((await core.action("inbox-add-file", path.join(outside, "day.json"))).ok, false, "no inbox yet");
  await core.action("pick", "inbox", inbox);
  for (const file of ["day.json", "day.json"]) {
    await core.action("inbox-add-file", path.join(outside, file));
  }
  assert.deepEqual(fs.readdirSync(inbox).sort(), ["day 2.json", "day.json"]);
  for (const refused of [path.join(outside, "script.sh"), "day.json", path.join(outside, "missing.xml"), outside]) {
    await t.test(refused, async () => {
      assert.equal((await core.action("inbox-add-file", refused)).ok, false);
    });
  }
  assert.equal(fs.readdirSync(inbox).length, 2);
  await core.stop();
});

test("delete-all-data resets settings and data and announces it", async () => {
  const { core } = await freshCore();
  await core.action("appearance", "dark");
  await core.action("strava-own", { id: "x", secret: "y" });
  await core.call("welcome.done");
  const result = await core.action("delete-all-data");
  assert.equal(result.ok, true);
  assert.equal(result.folder, undefined, "the app is never asked to trash a folder");
  const summary = await core.call("settings.get");
  const snapshot = await core.action("snapshot");
  assert.equal(summary.welcomed, false);
  assert.equal(summary.hasMeasurements, false);
  assert.equal(summary.earliestDay, undefined);
  assert.equal(snapshot.settings.appearance, "system");
  assert.equal(snapshot.secrets.stravaOwn, false);
  assert.equal(snapshot.sources.apple_health.rows, 0);
  assert.equal(core.events("health.dataChanged").length, 1);
  await core.stop();
});

test("the guide and the Withings host check come from the core", async () => {
  const { core } = await freshCore();
  const guide = await core.call("settings.guide");
  assert.ok(guide.withingsHostsCommand.includes(guide.withingsHostsLine));
  assert.ok(guide.appleGuideSteps.length > 0 && guide.appleGuideSteps.every((step) => !step.startsWith("main.")));
  JSON.parse(guide.appleSampleJson);
  const hostsHasLine = fs.readFileSync("/etc/hosts", "utf8").includes(guide.withingsHostsLine.split(" ")[1]);
  assert.equal((await core.action("withings-hosts")).ok, hostsHasLine);
  await core.stop();
});

test("sync with only an inbox reads it and is done; without a source or with a signed-in one it refuses", async () => {
  const { folder, core } = await freshCore();
  const refused = { ok: false, message: texts.en["main.offline.fetch"] };
  assert.deepEqual(await core.action("sync"), refused);
  const inbox = makeFolder(folder, "inbox");
  fs.writeFileSync(path.join(inbox, "export.xml"), "<HealthData><Record type=\"steps\"/></HealthData>");
  await core.action("pick", "inbox", inbox);
  const before = Date.now();
  assert.deepEqual(await core.action("sync"), { ok: true, message: texts.en["main.sync.inboxRead"] });
  assert.equal(core.events("import.progress").at(-1).phase, "failed", "the inbox's file was read");
  const snapshot = await core.action("snapshot");
  assert.ok(Date.parse(snapshot.sources.lastInboxSyncAt) >= before - 1000);
  assert.equal(snapshot.hasImportDiagnostic, true);
  await core.action("ultrahuman", "token");
  assert.deepEqual(await core.action("sync"), refused);
  await core.stop();
});

test("whether the assistant is installed comes from the state file, false by default", async () => {
  const { folder, core } = await freshCore();
  assert.equal((await core.call("settings.get")).lumoAssistantInstalled, false);
  await core.call("welcome.done");
  await core.stop();
  const file = path.join(folder, "user", "lumo-health-core-state.json");
  fs.writeFileSync(file, JSON.stringify({ ...JSON.parse(fs.readFileSync(file, "utf8")), lumoAssistantInstalled: true }));
  const again = await startCore(folder);
  assert.equal((await again.call("settings.get")).lumoAssistantInstalled, true);
  assert.equal((await again.action("snapshot")).lumoAssistantInstalled, true);
  await again.stop();
});
