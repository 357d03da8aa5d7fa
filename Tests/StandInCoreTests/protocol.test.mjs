import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

let core;
before(async () => { core = await startCore(tempFolder()); });
after(() => core.stop());

const nextAnswerWithoutId = () => {
  const seen = core.messages.length;
  return core.waitFor((message) => core.messages.indexOf(message) >= seen && "error" in message && message.id === null);
};

test("lines that are not JSON-RPC requests get the standard errors", async (t) => {
  const cases = [
    { name: "not JSON", line: "{\"jsonrpc\":", code: -32700 },
    { name: "a batch", line: "[]", code: -32600 },
    { name: "no method", line: JSON.stringify({ jsonrpc: "2.0", id: 9001 }), code: -32600, id: 9001 },
    { name: "wrong version", line: JSON.stringify({ jsonrpc: "1.0", id: 9002, method: "core.hello" }), code: -32600, id: 9002 },
  ];
  for (const { name, line, code, id } of cases) {
    await t.test(name, async () => {
      const answer = id === undefined ? nextAnswerWithoutId() : core.waitFor((message) => message.id === id);
      core.send(line);
      assert.equal((await answer).error.code, code);
    });
  }
  assert.equal((await core.call("core.hello")).protocolVersion, 1, "the core keeps answering");
});

test("an unknown method is not found, and its name is not mistaken for an inherited one", async (t) => {
  for (const method of ["core.nothing", "constructor", "__proto__", "toString"]) {
    await t.test(method, async () => {
      assert.deepEqual((await core.request(method)).error, { code: -32601, message: "Method not found" });
    });
  }
});

test("wrong parameters are refused with invalid params and change nothing", async (t) => {
  const before = await core.action("snapshot");
  const cases = [
    ["i18n.messages", { locale: 5 }],
    ["settings.action", { action: "no-such-action" }],
    ["settings.action", { action: "appearance", payload: "purple" }],
    ["settings.action", { action: "bestsWindow", payload: "3y" }],
    ["settings.action", { action: "sourceGapHints", payload: "yes" }],
    ["settings.action", { action: "pick", payload: "inbox", host: "/tmp" }],
    ["settings.action", { action: "source-disconnect", payload: { source: "myspace" } }],
    ["units.set", { mac: {}, choices: { distance: "KM" } }],
    ["units.get", { mac: { metricUnits: "yes" } }],
    ["profile.set", { heightCm: "180" }],
    ["profile.set", { maxHr: 999 }],
    ["profile.set", { sex: "other" }],
    ["profile.set", { birthYear: new Date().getFullYear() + 1 }],
    ["profile.parse", { field: "weight", input: "80", heightUnit: "cm" }],
    ["layout.set", { order: ["emptyCharts"], hidden: [] }],
    ["layout.set", { order: ["sleep"] }],
    ["locale.set", { preference: "../../etc" }],
    ["backup.create", { path: "relative/file", password: "long password" }],
    ["backup.create", { path: "/tmp/x", password: "" }],
    ["fetch.pause", { paused: 1 }],
    ["feedback.compose", { version: "1" }],
    ["core.hello", []],
  ];
  for (const [method, params] of cases) {
    await t.test(`${method} ${JSON.stringify(params)}`, async () => {
      assert.deepEqual((await core.request(method, params)).error, { code: -32602, message: "Invalid params" });
    });
  }
  assert.deepEqual(await core.action("snapshot"), before);
});

test("answers carry the request's id, also when several are open at once", async () => {
  const answers = await Promise.all([core.request("core.hello"), core.request("layout.get"), core.request("nope")]);
  assert.equal(new Set(answers.map((answer) => answer.id)).size, 3);
  assert.ok(answers[0].result.coreVersion && answers[1].result.order && answers[2].error);
});
