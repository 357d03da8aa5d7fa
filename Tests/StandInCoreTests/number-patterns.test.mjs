// Numbers written by a locale's fixed pattern read exactly as Intl writes them; a locale without one keeps Intl.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import vm from "node:vm";

const context = vm.createContext({ __lhCoreParts: {} });
vm.runInContext(fs.readFileSync(new URL("../../Resources/core/parts/05-number-patterns.js", import.meta.url), "utf8"), context);
const { fixedNumberFormat } = context.__lhCoreParts;

const intl = (locale, digits) => new Intl.NumberFormat(locale, { minimumFractionDigits: digits, maximumFractionDigits: digits });

// Signs, halves at every digit count, carries through nines, each size of integer, and values of every
// magnitude with more digits than are shown.
function values() {
  const list = [0, -0, 1e-7, -1e-7, 5e-7, 1e20, 123456789012345680000, 1e21, -1e21, Infinity, -Infinity, NaN, Number.MAX_SAFE_INTEGER];
  for (let scale = 1; scale <= 1e9; scale *= 10) {
    for (const base of [1, 9.5, 9.95, 9.995, 9.9995, 1.005, 1.015, 2.675, 0.045, 12.345]) list.push(base * scale, -base * scale, base / scale);
  }
  let seed = 7;
  const next = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  for (let index = 0; index < 4000; index++) {
    const magnitude = 10 ** Math.floor(next() * 9 - 2);
    const value = next() * magnitude;
    list.push(value, -value, Math.round(value), Math.round(value * 10) / 10, Math.round(value * 100) / 100 + 0.005);
  }
  return list;
}

const PATTERN_LOCALES = ["en-US", "en-GB", "de-CH", "de-DE", "de-AT", "fr-FR", "es-ES", "pl-PL", "sv-SE", "it-CH", "nl-NL"];
const INTL_LOCALES = ["en-IN", "ar-EG", "en-US-u-nu-deva", "de-CH-u-nu-arab"];

test("a locale's fixed pattern writes every number as Intl does", async (t) => {
  const all = values();
  for (const locale of PATTERN_LOCALES) {
    await t.test(locale, () => {
      for (const digits of [0, 1, 2]) {
        const format = intl(locale, digits);
        const write = fixedNumberFormat(format, digits);
        assert.ok(write, `${locale} with ${digits} digits has a fixed pattern`);
        for (const value of all) assert.equal(write(value), format.format(value), `${locale}, ${digits} digits, ${value}`);
      }
    });
  }
});

test("a locale whose numbers follow no fixed pattern keeps Intl", () => {
  for (const locale of INTL_LOCALES) {
    for (const digits of [0, 1, 2]) assert.equal(fixedNumberFormat(intl(locale, digits), digits), null, `${locale} with ${digits} digits`);
  }
});
