// The stand-in's time per "dashboard.view" for each period, as the app asks for it (with widgets), from
// the request line to the complete answer line, beside node's own JSON.stringify of the same answer (the
// floor for producing it), once caches are filled and for the first call; and the build of the history. In process, so no pipe is measured.
// Run by hand: node Tests/StandInCoreTests/benchmark-dashboard.mjs
import path from "node:path";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { tempFolder, testKey } from "./core-harness.mjs";

const ROUNDS = 41;
const PERIODS = [7, 14, 30, 90, 365, -1, 0];
const median = (times) => times.slice().sort((a, b) => a - b)[times.length >> 1];

const folder = tempFolder();
let waiting = null;
const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
core.start({
  native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: "en-US",
  dataKey: new Uint8Array(testKey), dataKeyUnavailable: false,
  write: (line) => { if (waiting && line.startsWith('{"jsonrpc":"2.0","id"')) waiting(line); },
});
let nextId = 1;
// The time from handing the core a request line to its answer line.
async function call(method, params) {
  const started = performance.now();
  const line = await new Promise((resolve) => {
    waiting = resolve;
    core.handleLine(JSON.stringify({ jsonrpc: "2.0", id: nextId++, method, params }));
  });
  return { line, ms: performance.now() - started };
}

await call("demo.start", {});
const build = (await call("settings.get", {})).ms - (await call("settings.get", {})).ms;
console.log(`history build (ten years): ${build.toFixed(0)} ms`);
console.log("period  answer     first call  stand-in  stringify  ratio");
for (const days of PERIODS) {
  const request = { days, compare: null, widgets: true };
  const first = (await call("dashboard.view", request)).ms;   // fills the label, row and chart caches
  const own = [];
  const floor = [];
  let bytes = 0;
  for (let round = 0; round < ROUNDS; round++) {
    const { line, ms } = await call("dashboard.view", request);
    own.push(ms);
    const answer = JSON.parse(line);
    const started = performance.now();
    bytes = JSON.stringify(answer).length;
    floor.push(performance.now() - started);
  }
  const [a, b] = [median(own), median(floor)];
  console.log(`${String(days).padStart(6)}  ${(bytes / 1e6).toFixed(2).padStart(6)} MB  ${first.toFixed(1).padStart(7)} ms  ${a.toFixed(2).padStart(7)} ms  ${b.toFixed(2).padStart(6)} ms  ${(a / b).toFixed(2).padStart(5)}`);
}
