import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

let folder;
let core;
before(async () => {
  folder = tempFolder();
  core = await startCore(folder, { demo: true });
});
after(() => core.stop());

const invalidParams = { code: -32602, message: "Invalid params" };
const nested = (depth) => "[".repeat(depth) + "]".repeat(depth);

// The next answer without an id, to a line sent after this call.
const nextAnswerWithoutId = () => {
  const seen = core.messages.length;
  return core.waitFor((message) => core.messages.indexOf(message) >= seen && "error" in message && message.id === null);
};

// A line sent raw, answered without an id.
async function rawLine(line) {
  const answer = nextAnswerWithoutId();
  core.send(line);
  return (await answer).error;
}

function craftedBackup(iterations) {
  const file = path.join(folder, `crafted-${iterations}.backup`);
  const box = { nonce: "AAAAAAAAAAAAAAAA", cipher: "AAAA", tag: "AAAAAAAAAAAAAAAAAAAAAA==" };
  fs.writeFileSync(file, JSON.stringify({ format: "lumo-health-backup", version: 1, kdf: { name: "pbkdf2-sha256", iterations, salt: "AAAAAAAAAAAAAAAAAAAAAA==" }, box }));
  return file;
}

test("hostile requests are refused and the core answers the next call at once", async (t) => {
  const cases = [
    ["a backup password of 1 MiB", () => core.request("backup.create", { path: path.join(folder, "x.backup"), password: "p".repeat(1 << 20) }), invalidParams],
    ["a restore password of 1 MiB", () => core.request("backup.restore", { path: craftedBackup(1000), password: "p".repeat(1 << 20) }), invalidParams],
    ["a backup naming ten million rounds", () => core.request("backup.restore", { path: craftedBackup(10000000), password: "long password" }), { code: -32000, message: "bad_file" }],
    ["a token of 1 MiB", () => core.request("settings.action", { action: "ultrahuman", payload: "t".repeat(1 << 20) }), invalidParams],
    ["an own client of 1 MiB", () => core.request("settings.action", { action: "polar-own", payload: { id: "i", secret: "s".repeat(1 << 20) } }), invalidParams],
    ["a feedback version with a lone surrogate", () => core.request("feedback.compose", { version: "1.\ud800", macos: "14", arch: "arm64" }), invalidParams],
    ["a profile key reaching the prototype", () => core.request("profile.set", { constructor: 180 }), invalidParams],
    ["a profile key naming the prototype", () => core.request("profile.set", JSON.parse('{"__proto__": 180}')), invalidParams],
    ["a profile field reaching the prototype", () => core.request("profile.parse", { field: "toString", input: "1", heightUnit: "cm" }), invalidParams],
  ];
  for (const [name, send, error] of cases) {
    await t.test(name, async () => {
      const answer = await send();
      assert.deepEqual(answer.error, error);
      assert.equal((await core.call("core.hello")).protocolVersion, 1);
    });
  }
  const profile = await core.call("profile.get");
  const manual = Object.keys(profile).filter((key) => profile[key]?.source === "manual");
  assert.deepEqual([manual, Object.hasOwn(profile, "constructor")], [[], false], "nothing reached the profile");
});

test("request lines the core cannot answer by their id are refused without one", async (t) => {
  const cases = [
    ["an id beyond the safe integers", '{"jsonrpc":"2.0","id":1e300,"method":"core.hello"}', -32600],
    ["an id one past the safe integers", '{"jsonrpc":"2.0","id":9007199254740993,"method":"core.hello"}', -32600],
    ["a request line of 20 MB", JSON.stringify({ jsonrpc: "2.0", id: 77, method: "core.hello", params: { filler: "x".repeat(20e6) } }), -32602],
  ];
  for (const [name, line, code] of cases) {
    await t.test(name, async () => {
      assert.equal((await rawLine(line)).code, code);
      assert.ok(!core.messages.some((message) => message.id === 77 || message.id === 9007199254740992), "no answer under another id");
      assert.equal((await core.call("core.hello")).protocolVersion, 1);
    });
  }
});

test("a widget layout keeps only the members its format knows, and later answers and saves still work", async () => {
  const layout = { version: 1, pages: { overview: { order: ["kpi.steps"], hidden: [], spans: { "kpi.steps": 2 }, extra: 1 } } };
  const line = `{"jsonrpc":"2.0","id":"deep","method":"widgets.layout.set","params":{"origin":"o","layout":{"version":1,"pages":${JSON.stringify(layout.pages)},"extra":${nested(20000)}}}}`;
  core.send(line);
  const answered = (await core.waitFor((message) => message.id === "deep")).result;
  const cleaned = { version: 1, pages: { overview: { order: ["kpi.steps"], hidden: [], spans: { "kpi.steps": 2 } } } };
  assert.deepEqual(answered.pages.overview, cleaned.pages.overview);
  const view = await core.call("dashboard.view", { days: 7, compare: null, widgets: true });
  assert.deepEqual(view.widgetLayout, answered);
  assert.ok((await core.call("layout.set", { order: ["sleep"], hidden: [] })).order, "the state is still saved");
  const saved = JSON.parse(fs.readFileSync(path.join(folder, "user", "lumo-health-core-state.json"), "utf8"));
  assert.deepEqual(saved.widgetLayout, cleaned);
});

test("a page named after the prototype stays a page", async () => {
  const line = '{"jsonrpc":"2.0","id":"proto","method":"widgets.layout.set","params":{"origin":"o","layout":{"version":1,"pages":{"__proto__":{"order":[],"hidden":[]}}}}}';
  core.send(line);
  const stored = (await core.waitFor((message) => message.id === "proto")).result;
  assert.ok(Object.keys(stored.pages).includes("__proto__"));
  assert.equal(Object.getPrototypeOf(stored.pages), Object.prototype);
});

test("the backup key is derived off the core's loop: a call sent behind a backup is answered first", async () => {
  const backupId = core.nextId;
  const backup = core.request("backup.create", { path: path.join(folder, "slow.backup"), password: "long password" });
  const helloId = core.nextId;
  const hello = core.request("core.hello");
  assert.deepEqual((await backup).result, { ok: true });
  assert.ok((await hello).result);
  const at = (id) => core.messages.findIndex((message) => message.id === id);
  assert.ok(at(helloId) < at(backupId));
});
