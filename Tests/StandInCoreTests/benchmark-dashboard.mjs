// The stand-in's time per "dashboard.view" for each period, as the app asks for it (with widgets), from
// the request line to the complete answer line, beside node's own JSON.stringify of the same answer (the
// floor for producing it): the first ask of a period after start, right after the app's opening calls and
// once the core has prepared, and once caches are filled; and the build of the history. In process, so
// no pipe is measured.
// Run by hand: node Tests/StandInCoreTests/benchmark-dashboard.mjs
import path from "node:path";
import vm from "node:vm";
import { setTimeout as sleep } from "node:timers/promises";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { tempFolder, testKey } from "./core-harness.mjs";

const ROUNDS = 41;
const PERIODS = [7, 14, 30, 90, 365, -1, 0];
// Long enough for a started core to have prepared every period's answer.
const PREPARED_AFTER_MS = 3000;
const median = (times) => times.slice().sort((a, b) => a - b)[times.length >> 1];

const folder = tempFolder();

// A core started on the folder; its calls resolve with the answer line and the time it took.
function startCore() {
  let waiting = null;
  let nextId = 1;
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  core.start({
    native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: "en-US",
    dataKey: new Uint8Array(testKey), dataKeyUnavailable: false,
    write: (line) => { if (waiting && line.startsWith('{"jsonrpc":"2.0","id"')) waiting(line); },
  });
  return async (method, params) => {
    const started = performance.now();
    const line = await new Promise((resolve) => {
      waiting = resolve;
      core.handleLine(JSON.stringify({ jsonrpc: "2.0", id: nextId++, method, params }));
    });
    return { line, ms: performance.now() - started };
  };
}

// Node's median stringify of the answer line's value.
function stringifyMs(line) {
  const answer = JSON.parse(line);
  const times = [];
  for (let round = 0; round < ROUNDS; round++) {
    const started = performance.now();
    JSON.stringify(answer);
    times.push(performance.now() - started);
  }
  return median(times);
}

const request = (days) => ({ days, compare: null, widgets: true });
const ratio = (ms, floor) => `${ms.toFixed(1).padStart(7)} ms ${(ms / floor).toFixed(2).padStart(6)}`;

const call = startCore();
await call("demo.start", {});
const build = (await call("settings.get", {})).ms - (await call("settings.get", {})).ms;
console.log(`history build (ten years): ${build.toFixed(0)} ms`);

// The calls the app makes before its first "dashboard.view", each a turn of the event loop after the
// answer before it.
async function openAsTheApp(core) {
  for (const [method, params] of [["settings.get", {}], ["i18n.messages", { locale: "en-US" }], ["core.hello", {}], ["units.get", { mac: {} }]]) {
    await sleep(0);
    await core(method, params);
  }
  await sleep(0);
}

// Cores started afresh on the demo's state, asked as the app asks: right after their opening calls, and
// once they have had the time to prepare; the median of a few first asks, as each is a single call.
const FIRST_ASKS = 3;
// Beside them, the time from the core's ready to that first answer, preparing and opening calls included.
console.log("first ask after start  answer     stringify  after opening calls  after preparing  ready to answer");
for (const days of PERIODS) {
  const right = [];
  const fromReady = [];
  let line = null;
  for (let round = 0; round < FIRST_ASKS; round++) {
    await sleep(PREPARED_AFTER_MS);   // the cores before have finished preparing
    const fresh = startCore();
    const ready = performance.now();
    await openAsTheApp(fresh);
    const answer = await fresh("dashboard.view", request(days));
    right.push(answer.ms);
    fromReady.push(performance.now() - ready);
    line = answer.line;
  }
  const prepared = Array.from({ length: FIRST_ASKS }, () => startCore());
  await sleep(PREPARED_AFTER_MS);
  const later = [];
  for (const core of prepared) {
    await openAsTheApp(core);
    later.push((await core("dashboard.view", request(days))).ms);
  }
  const floor = stringifyMs(line);
  console.log(`${String(days).padStart(6)}  ${(line.length / 1e6).toFixed(2).padStart(15)} MB  ${floor.toFixed(2).padStart(6)} ms  ${ratio(median(right), floor).padStart(19)}  ${ratio(median(later), floor).padStart(15)}  ${median(fromReady).toFixed(1).padStart(12)} ms`);
}

console.log("warm   answer     stand-in  stringify  ratio");
for (const days of PERIODS) {
  await call("dashboard.view", request(days));   // fills the label, row and chart caches
  const own = [];
  const floor = [];
  let bytes = 0;
  for (let round = 0; round < ROUNDS; round++) {
    const { line, ms } = await call("dashboard.view", request(days));
    own.push(ms);
    const answer = JSON.parse(line);
    const started = performance.now();
    bytes = JSON.stringify(answer).length;
    floor.push(performance.now() - started);
  }
  const [a, b] = [median(own), median(floor)];
  console.log(`${String(days).padStart(6)}  ${(bytes / 1e6).toFixed(2).padStart(6)} MB  ${a.toFixed(2).padStart(7)} ms  ${b.toFixed(2).padStart(6)} ms  ${(a / b).toFixed(2).padStart(5)}`);
}
