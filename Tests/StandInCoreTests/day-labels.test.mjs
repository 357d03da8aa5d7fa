// Day labels read exactly as Intl formats each day, whatever the locale's digits and calendar.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

let core;
before(async () => { core = await startCore(tempFolder(), { locale: "en-US", demo: true }); });
after(() => core.stop());

const LOCALES = ["en-US", "de-CH", "en-IN-u-nu-deva", "de-DE-u-ca-buddhist"];
const dayOf = (key) => Date.UTC(Number(key.slice(0, 4)), Number(key.slice(5, 7)) - 1, Number(key.slice(8, 10)));

test("the day table and the heat map label every day of ten years as Intl does", async (t) => {
  for (const locale of LOCALES) {
    await t.test(locale, async () => {
      await core.call("locale.set", { preference: locale });
      const answer = await core.call("dashboard.view", { days: 0, compare: null });
      const format = (options) => new Intl.DateTimeFormat(locale, { timeZone: "UTC", ...options });
      const weekday = format({ weekday: "short", day: "numeric", month: "short" });
      const rows = answer.sections.find((section) => section.id === "dayTable").rows;
      assert.ok(rows.length > 3600);
      for (const row of rows) assert.equal(row.label, weekday.format(dayOf(row.day)), row.day);
      const long = format({ weekday: "long", day: "numeric", month: "long", year: "numeric" });
      const cells = answer.sections.find((section) => section.id === "workoutChart").chart.heatmap.tabs.minutes.weeks.flat().filter(Boolean);
      assert.ok(cells.length > 300);
      for (const cell of cells) assert.equal(cell.tipDate, long.format(dayOf(cell.day)), cell.day);
    });
  }
});
