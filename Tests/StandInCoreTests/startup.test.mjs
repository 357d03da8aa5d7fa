import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { keyLine, launch, launchArguments, startCore, tempFolder, testKey } from "./core-harness.mjs";

// The app's crash-line parser: an object with a 1-40 letter name under "fatal" or "unhandled", frames of
// allowed characters only.
function crashLines(stderr) {
  return stderr.split("\n").filter(Boolean).map((line) => {
    try {
      return JSON.parse(line);
    } catch {
      return null;
    }
  }).filter((line) => line && (typeof line.fatal === "string" || typeof line.unhandled === "string"));
}

function assertCrashLineFormat(line) {
  assert.match(line.fatal ?? line.unhandled, /^[A-Za-z]{1,40}$/);
  for (const frame of line.at ?? []) assert.match(frame, /^[A-Za-z0-9_$.<>\[\] :\/?-]{1,160}$/);
}

test("start-up sends its progress steps, ending with done, and then ready with protocol 1", async () => {
  const core = await startCore(tempFolder());
  const names = core.messages.map((message) => message.params.name);
  const ready = core.messages.at(-1).params.data;
  const steps = core.events("startup.progress").map((data) => data.step);
  await core.stop();
  assert.equal(names.at(-1), "ready");
  assert.ok(names.slice(0, -1).every((name) => name === "startup.progress"));
  assert.equal(steps.at(-1), "done");
  assert.ok(steps.length >= 2);
  assert.equal(ready.protocolVersion, 1);
  assert.equal(typeof ready.coreVersion, "string");
  assert.ok(core.messages.every((message) => message.jsonrpc === "2.0" && message.method === "event"));
});

test("the data-key line decides the shared store's state", async (t) => {
  const cases = [
    { name: "a key", firstLine: keyLine(testKey), state: "ok", reason: undefined },
    { name: "no key", firstLine: '{"type":"data-key","key":null}', state: "locked", reason: "noKey" },
    { name: "key unreadable", firstLine: '{"type":"data-key","key":null,"locked":true}', state: "locked", reason: "unavailable" },
  ];
  for (const { name, firstLine, state, reason } of cases) {
    await t.test(name, async () => {
      const core = await startCore(tempFolder(), { firstLine });
      const snapshot = await core.action("snapshot");
      const summary = await core.call("settings.get");
      await core.stop();
      assert.equal(snapshot.sharedStoreState, state);
      assert.equal(summary.sharedStoreState, state);
      assert.equal(snapshot.sharedLockReason, reason);
    });
  }
});

test("the key is never echoed and never stored in the clear", async () => {
  const folder = tempFolder();
  const core = await startCore(folder);
  await core.action("ultrahuman", "token-value-123");
  await core.call("backup.create", { path: path.join(folder, "backup.file"), password: "long password" });
  await core.stop();
  const key = testKey.toString("base64");
  assert.ok(!core.stdout.includes(key) && !core.stderr.includes(key));
  const stored = [path.join(folder, "user", "lumo-health-core-state.json"), path.join(folder, "backup.file")]
    .map((file) => fs.readFileSync(file, "utf8")).join("\n");
  assert.ok(!stored.includes(key) && !stored.includes(testKey.toString("hex")));
  assert.ok(!stored.includes("token-value-123"));
});

test("requests sent right behind the key line are answered after ready", async () => {
  const folder = tempFolder();
  const core = launch(folder);
  const hello = core.call("core.hello");
  const answer = await hello;
  const readyAt = core.messages.findIndex((message) => message.params?.name === "ready");
  const answerAt = core.messages.findIndex((message) => message.id === 1);
  await core.stop();
  assert.equal(answer.protocolVersion, 1);
  assert.ok(readyAt !== -1 && readyAt < answerAt);
});

test("the opening calls are answered while the first period's view is still being made", async () => {
  const folder = tempFolder();
  await (await startCore(folder, { demo: true })).stop();
  // Ten years of demo data take the core tens of milliseconds to make the first view after ready.
  const core = await startCore(folder);
  const view = core.request("dashboard.view", { days: 14, compare: null, widgets: true });
  const settings = core.request("settings.get");
  const [viewed] = await Promise.all([view, settings]);
  const answered = core.messages.filter((message) => message.id !== undefined).map((message) => message.id);
  await core.stop();
  assert.ok(viewed.result.sections.length > 0);
  assert.deepEqual(answered, [2, 1]);
});

test("a fatal start-up fault writes one crash line to standard error and ends non-zero", async (t) => {
  const folder = tempFolder();
  const blocked = tempFolder();
  fs.writeFileSync(path.join(blocked, "user"), "a file where the folder should be");
  const cases = [
    { name: "malformed key line", options: { firstLine: "not json" }, fault: "DataKeyLineError" },
    { name: "key of the wrong length", options: { firstLine: keyLine(Buffer.alloc(16, 1)) }, fault: "DataKeyLineError" },
    { name: "unknown argument", options: { args: [...launchArguments(folder), "--surprise"] }, fault: "LaunchArgumentError" },
    { name: "missing app version", options: { args: launchArguments(folder).slice(0, -2) }, fault: "LaunchArgumentError" },
    { name: "user-data folder cannot be made", options: { args: [...launchArguments(blocked), "--data-key-stdin"] } },
  ];
  for (const { name, options, fault } of cases) {
    await t.test(name, async () => {
      const core = launch(folder, options);
      const code = await core.exit;
      const lines = crashLines(core.stderr);
      assert.notEqual(code, 0);
      assert.equal(lines.length, 1);
      if (fault) assert.equal(lines[0].fatal, fault);
      assertCrashLineFormat(lines[0]);
      assert.ok(!core.stderr.includes(folder) && !core.stderr.includes(blocked), "crash lines carry no paths");
      assert.ok(!core.messages.some((message) => message.params?.name === "ready"));
    });
  }
});

test("the core ends when its input closes", async () => {
  const core = await startCore(tempFolder());
  assert.equal(await core.stop(), 0);
});
