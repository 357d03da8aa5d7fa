import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { keyLine, startCore, tempFolder } from "./core-harness.mjs";

const stateFile = (folder) => path.join(folder, "user", "lumo-health-core-state.json");

async function changeEverything(core) {
  await core.action("appearance", "light");
  await core.action("bestsWindow", "2y");
  await core.call("locale.set", { preference: "de-CH" });
  await core.call("units.set", { mac: {}, choices: { temperature: "f" } });
  await core.call("profile.set", { birthYear: 1985, sex: "female" });
  await core.call("layout.set", { order: ["vitals", "sleep"], hidden: ["sources"] });
  await core.call("welcome.done");
  await core.action("whoop-own", { id: "whoop-id", secret: "whoop-secret" });
}

async function readEverything(core) {
  return {
    snapshot: await core.action("snapshot"),
    summary: await core.call("settings.get"),
    units: await core.call("units.get", { mac: {} }),
    profile: await core.call("profile.get"),
    layout: await core.call("layout.get"),
  };
}

test("settings, profile, units, layout and credentials persist across restarts", async () => {
  const folder = tempFolder();
  const first = await startCore(folder);
  await changeEverything(first);
  const before = await readEverything(first);
  await first.stop();
  const second = await startCore(folder);
  const after = await readEverything(second);
  await second.stop();
  assert.deepEqual(after, before);
  assert.equal(after.summary.welcomed, true);
  assert.equal(after.snapshot.secrets.whoopOwn, true);
  assert.equal(after.units.units.temperature, "f");
  assert.deepEqual(after.layout, { order: ["vitals", "sleep"], hidden: ["sources"] });
});

test("the state file is private, complete and leaves no temporary files behind", async () => {
  const folder = tempFolder();
  const core = await startCore(folder);
  await changeEverything(core);
  await core.stop();
  assert.equal(fs.statSync(stateFile(folder)).mode & 0o777, 0o600);
  assert.deepEqual(fs.readdirSync(path.join(folder, "user")), ["lumo-health-core-state.json"]);
  const stored = fs.readFileSync(stateFile(folder), "utf8");
  JSON.parse(stored);
  assert.ok(!stored.includes("whoop-secret") && !stored.includes("whoop-id"), "credentials are sealed");
});

test("a damaged state file is moved aside and reported, and the core starts fresh", async (t) => {
  const cases = [
    ["not JSON", "{\"version\":1,"],
    ["an unknown appearance", JSON.stringify({ version: 1, welcomed: true, healthData: "demo", settings: { appearance: "pink" }, units: {}, profile: {}, layout: { order: [], hidden: [] } })],
    ["a layout with an unknown section", JSON.stringify({ version: 1, welcomed: true, healthData: "demo", settings: {}, units: {}, profile: {}, layout: { order: ["charts"], hidden: [] } })],
  ];
  for (const [name, content] of cases) {
    await t.test(name, async () => {
      const folder = tempFolder();
      fs.mkdirSync(path.join(folder, "user"));
      fs.writeFileSync(stateFile(folder), content);
      const core = await startCore(folder);
      const summary = await core.call("settings.get");
      await core.stop();
      assert.equal(summary.welcomed, false);
      const aside = fs.readdirSync(path.join(folder, "user")).filter((file) => file.includes(".damaged-"));
      assert.equal(aside.length, 1);
      assert.equal(fs.readFileSync(path.join(folder, "user", aside[0]), "utf8"), content);
      assert.match(core.stderr, /state file damaged, moved aside as lumo-health-core-state\.damaged-\d+\.json/);
      assert.ok(!core.stderr.includes('"fatal"') && !core.stderr.includes('"unhandled"'));
    });
  }
});

test("another data key locks the store without touching the stored credentials", async () => {
  const folder = tempFolder();
  const first = await startCore(folder);
  await first.action("polar-own", { id: "p", secret: "q" });
  await first.stop();
  const sealed = JSON.parse(fs.readFileSync(stateFile(folder), "utf8")).secrets;

  const wrong = await startCore(folder, { firstLine: keyLine(Buffer.alloc(32, 0x11)) });
  const snapshot = await wrong.action("snapshot");
  const refused = await wrong.action("polar-own", { id: "new", secret: "new" });
  await wrong.stop();
  assert.equal(snapshot.sharedStoreState, "locked");
  assert.equal(snapshot.sharedLockReason, "wrongKey");
  assert.equal(snapshot.secrets.polarOwn, false);
  assert.equal(refused.ok, false);
  assert.deepEqual(JSON.parse(fs.readFileSync(stateFile(folder), "utf8")).secrets, sealed);

  const right = await startCore(folder);
  assert.equal((await right.action("snapshot")).secrets.polarOwn, true);
  await right.stop();
});
