// The dashboard writes its day table's texts by hand and joins the texts of its kept parts; every answer
// must read back as the very text JSON.stringify writes for it.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";
import { hostGlobals, loadCore, native } from "../../Resources/core/node-host.mjs";
import { tempFolder, testKey } from "./core-harness.mjs";

const PERIODS = [7, 14, 30, 90, 365, -1, 0];
const COMPARES = [null, { kind: "previous" }, { kind: "lastYear" }];

// An in-process core on the folder, answering with its raw answer lines; a short history keeps it quick.
function coreOn(folder, locale) {
  let waiting = null;
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  core.start({
    native, userData: path.join(folder, "user"), appData: path.join(folder, "app"), systemLocaleTag: locale, demoDays: 800,
    dataKey: new Uint8Array(testKey), dataKeyUnavailable: false,
    write: (line) => { if (waiting && line.startsWith('{"jsonrpc":"2.0","id"')) waiting(line); },
  });
  return (method, params = {}) => new Promise((resolve) => {
    waiting = resolve;
    core.handleLine(JSON.stringify({ jsonrpc: "2.0", id: 1, method, params }));
  });
}

test("every dashboard answer is written as JSON.stringify writes it", async (t) => {
  const folder = tempFolder();
  await coreOn(folder, "en-US")("demo.start");
  for (const locale of ["en-US", "de-CH"]) {
    await t.test(locale, async () => {
      const call = coreOn(folder, locale);
      // Twice: first as built, then from the kept texts.
      for (const round of ["first", "again"]) {
        for (const days of PERIODS) {
          for (const compare of COMPARES) {
            const line = await call("dashboard.view", { days, compare, widgets: true, editing: compare !== null });
            assert.equal(line, JSON.stringify(JSON.parse(line)), `${round} ${days} ${JSON.stringify(compare)}`);
          }
        }
      }
    });
  }
});
