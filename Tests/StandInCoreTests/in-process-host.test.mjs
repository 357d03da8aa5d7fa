import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { tempFolder, testKey } from "./core-harness.mjs";

// The phone's host gives exactly these start options, in a context with nothing but __lhHost.
// `refuse` may throw for a line, as a host whose output fails would.
function startInProcess(folder, { hostNative = native, reportCrash, refuse = () => {} } = {}) {
  const lines = [];
  let waiters = [];
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  core.start({
    native: hostNative,
    reportCrash,
    userData: path.join(folder, "user"),
    appData: path.join(folder, "app"),
    systemLocaleTag: "de-CH",
    dataKey: new Uint8Array(testKey),
    dataKeyUnavailable: false,
    write: (line) => {
      refuse(line);
      const message = JSON.parse(line);
      lines.push(message);
      waiters = waiters.filter((waiter) => !(waiter.id === message.id && (waiter.resolve(message), true)));
    },
  });
  const call = (id, method, params = {}) => new Promise((resolve) => {
    waiters.push({ id, resolve });
    core.handleLine(JSON.stringify({ jsonrpc: "2.0", id, method, params }));
  });
  return { lines, call };
}

test("the script runs with only the phone host's start options", async () => {
  const folder = tempFolder();
  const { lines, call } = startInProcess(folder);
  assert.equal(lines.find((line) => line.params?.name === "ready").params.data.protocolVersion, 1);
  assert.equal((await call(1, "settings.get")).result.resolvedAppLocale, "de-CH");
  assert.equal((await call(2, "i18n.messages", { locale: "de-CH" })).result.messages["macos.action.quit"], "Beenden");
  assert.equal((await call(3, "settings.action", { action: "polar-own", payload: { id: "i", secret: "s" } })).result.ok, true);
  assert.deepEqual((await call(4, "no.such")).error.code, -32601);
  const backup = path.join(folder, "phone.backup");
  assert.deepEqual((await call(5, "backup.create", { path: backup, password: "long password" })).result, { ok: true });
  assert.ok(fs.existsSync(backup));

  const again = startInProcess(folder);
  assert.equal((await again.call(1, "settings.action", { action: "snapshot" })).result.secrets.polarOwn, true);
});

test("a fault inside the core is answered as an internal error, its frames naming the part at fault", async () => {
  const crashes = [];
  const failing = { ...native, crypto: { ...native.crypto, randomBytes: () => { throw new TypeError("broken host"); } } };
  const { call } = startInProcess(tempFolder(), { hostNative: failing, reportCrash: (error) => crashes.push(error) });
  const backup = path.join(tempFolder(), "phone.backup");
  assert.deepEqual((await call(1, "backup.create", { path: backup, password: "long password" })).error, { code: -32603, message: "Internal error" });
  assert.equal(crashes.length, 1);
  assert.match(crashes[0].stack, /createBackup .*\(50-files\.js:\d+:\d+\)/);
  assert.equal((await call(2, "core.hello")).result.protocolVersion, 1);
});

test("a failure while writing an answer is answered under the request's id", async () => {
  let refused = 0;
  const refuse = (line) => {
    if (line.includes('"result"') && refused++ === 0) throw new RangeError("Maximum call stack size exceeded");
  };
  const { call } = startInProcess(tempFolder(), { refuse, reportCrash: () => {} });
  assert.deepEqual((await call(1, "layout.get")).error, { code: -32603, message: "Internal error" });
  assert.ok((await call(2, "layout.get")).result.order);
});
