// Answers are written from their kept parts' texts; the text must be the one JSON.stringify gives.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import vm from "node:vm";

const context = vm.createContext({ __lhCoreParts: {} });
vm.runInContext(fs.readFileSync(new URL("../../Resources/core/parts/15-answer-text.js", import.meta.url), "utf8"), context);
const { holdsKeptParts, jsonText, keepsItsText } = context.__lhCoreParts;

test("an answer holding kept parts is written as JSON.stringify writes it", async (t) => {
  const chart = keepsItsText({ id: "sleep", values: [1.5, null, -0], label: "7 h – 8 h" });
  const rows = keepsItsText([{ day: "2026-12-17", text: 'say "hi"\n' }]);
  const cases = [
    ["members without a text are left out", holdsKeptParts({ a: undefined, b: () => 1, c: Symbol("c"), chart, d: null })],
    ["items without a text, and a hole, are null", holdsKeptParts([undefined, () => 1, chart, , rows])],
    ["numbers JSON has no form for", holdsKeptParts({ nan: NaN, infinite: -Infinity, zero: -0, large: 1e21, small: 0.1 + 0.2 })],
    ["texts that need escapes", holdsKeptParts({ quote: '"\\', lines: "a\nb\u2028", lone: "\ud800x", wide: "↑ 3 %", emoji: "🏃" })],
    ["keys that need escapes, in JSON's order", holdsKeptParts(Object.fromEntries([["b", 1], ["2", chart], ['a"b', 3], ["1", 4], ["__proto__", 5]]))],
    ["a value with its own JSON form", holdsKeptParts({ at: new Date(Date.UTC(2026, 11, 17)), chart })],
    ["a kept part twice, inside holders and plain objects", holdsKeptParts({ sections: holdsKeptParts([chart, { chart }, holdsKeptParts({ chart })]), again: chart })],
    ["empty holders", holdsKeptParts({ list: holdsKeptParts([]), object: holdsKeptParts({}) })],
    ["a kept part alone", rows],
    ["a kept part that holds kept parts", keepsItsText(holdsKeptParts({ title: "Days", rows: holdsKeptParts([chart, rows, keepsItsText({ day: 1 })]) }))],
    ["no value", undefined],
  ];
  for (const [name, value] of cases) {
    await t.test(name, () => {
      assert.equal(jsonText(value), JSON.stringify(value));
      assert.equal(jsonText(value), JSON.stringify(value), "again, from the texts written the first time");
    });
  }
});
