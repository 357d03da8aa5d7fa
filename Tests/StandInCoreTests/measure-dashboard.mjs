// Measures what a page switch waits for in the stand-in core: "dashboard.view" for the overview with the
// longest period over the ten-year history, as the app asks for it (with widgets), from the request line
// to the complete answer line. Run by hand: node Tests/StandInCoreTests/measure-dashboard.mjs
import { startCore, tempFolder } from "./core-harness.mjs";

const ROUNDS = 10;
const core = await startCore(tempFolder());
const request = { days: 0, compare: null, widgets: true };
const times = [];
let bytes = 0;
for (let round = 0; round <= ROUNDS; round++) {
  const started = performance.now();
  const answer = await core.request("dashboard.view", request);
  if (round > 0) times.push(performance.now() - started);   // the first round warms the formatters up
  bytes = JSON.stringify(answer).length;
}
times.sort((a, b) => a - b);
console.log(`dashboard.view days 0, widgets: median ${times[times.length >> 1].toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, slowest ${times.at(-1).toFixed(0)} ms, ${(bytes / 1e6).toFixed(2)} MB per answer`);
await core.stop();
