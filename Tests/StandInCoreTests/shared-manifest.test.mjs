import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { startCore, tempFolder, testKey } from "./core-harness.mjs";

const manifestPath = (folder) => path.join(folder, "app", "Lumo Health Shared", "manifest.json");
const readManifest = (folder) => JSON.parse(fs.readFileSync(manifestPath(folder), "utf8"));

// The phone's way in: the script in a bare context, started with the phone host's options.
function startInProcess(folder, dataKey) {
  const waiters = new Map();
  const events = [];
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  core.start({
    native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: "de-DE",
    dataKey, dataKeyUnavailable: false,
    write: (line) => {
      const message = JSON.parse(line);
      if (message.method === "event") events.push(message.params.name);
      waiters.get(message.id)?.(message);
    },
  });
  const call = (id, method, params) => new Promise((resolve) => {
    waiters.set(id, resolve);
    core.handleLine(JSON.stringify({ jsonrpc: "2.0", id, method, params }));
  });
  return { call, events };
}

const hosts = [
  ["node", async (folder, key) => (await startCore(folder, key ? {} : { firstLine: JSON.stringify({ type: "data-key", key: null }) })).stop()],
  ["in process", async (folder, key) => startInProcess(folder, key ? new Uint8Array(testKey) : null)],
];

for (const [name, start] of hosts) {
  test(`${name}: a start with a key marks the shared folder as sealed, one without leaves no manifest`, async () => {
    const keyed = tempFolder();
    await start(keyed, true);
    assert.equal(readManifest(keyed).encryption, "AES-256-GCM");
    assert.equal(fs.statSync(path.dirname(manifestPath(keyed))).mode & 0o777, 0o700);

    const keyless = tempFolder();
    await start(keyless, false);
    assert.equal(fs.existsSync(manifestPath(keyless)), false);
  });
}

test("an existing manifest keeps its members, and one that does not read is left alone", async () => {
  const folder = tempFolder();
  fs.mkdirSync(path.dirname(manifestPath(folder)), { recursive: true });
  fs.writeFileSync(manifestPath(folder), JSON.stringify({ version: 3, writer: "assistant" }));
  startInProcess(folder, new Uint8Array(testKey));
  assert.deepEqual(readManifest(folder), { version: 3, writer: "assistant", encryption: "AES-256-GCM" });

  const damaged = tempFolder();
  fs.mkdirSync(path.dirname(manifestPath(damaged)), { recursive: true });
  fs.writeFileSync(manifestPath(damaged), "{not json");
  startInProcess(damaged, new Uint8Array(testKey));
  assert.equal(fs.readFileSync(manifestPath(damaged), "utf8"), "{not json");
});

test("a key that does not open the stored data leaves the manifest as it was", async () => {
  const folder = tempFolder();
  const first = startInProcess(folder, new Uint8Array(testKey));
  // Something sealed under the first key, so another key meets a locked store.
  const sealed = await first.call(1, "settings.action", { action: "polar-own", payload: { id: "i", secret: "s" } });
  assert.equal(sealed.result.ok, true);
  fs.rmSync(manifestPath(folder));
  startInProcess(folder, new Uint8Array(32).fill(7));
  assert.equal(fs.existsSync(manifestPath(folder)), false);
});

test("a shared folder that cannot be made does not keep the core from starting", () => {
  const folder = tempFolder();
  fs.writeFileSync(path.join(folder, "app"), "a file where the folder would be");
  const { events } = startInProcess(folder, new Uint8Array(testKey));
  assert.ok(events.includes("ready"));
});
