import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";

// A family app's request must not hold the link for long, even over the ten years of demo data.
let core;
before(async () => { core = await startCore(tempFolder(), { demo: true }); });
after(() => core.stop());

const LINK_METHODS = ["link.range", "link.day", "link.text", "link.measurements", "link.workout", "link.profile",
  "link.settings", "link.legacyImport"];
const CORE_FAILURES = new Set(["setup_needed", "too_large", "busy"]);

async function timed(method, params) {
  const started = performance.now();
  const answer = await core.request(method, params);
  return { answer, seconds: (performance.now() - started) / 1000 };
}

test("every routed link method answers a result or a core error within 10 s", async (t) => {
  for (const method of LINK_METHODS) {
    await t.test(method, async () => {
      const { answer, seconds } = await timed(method, {});
      assert.ok(seconds < 10, `${method} took ${seconds} s`);
      if (answer.error) {
        const { code, message } = answer.error;
        assert.ok(code === -32602 || (code === -32000 && CORE_FAILURES.has(message)), `${method}: ${code} ${message}`);
      } else {
        assert.ok(answer.result !== null && typeof answer.result === "object", method);
      }
    });
  }
});

const dayKey = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");

test("link.daySleep answers nights with start, end and minutes within 0.65 s", async (t) => {
  const today = new Date();
  const tenYearsBack = new Date(today.getFullYear() - 10, today.getMonth(), today.getDate() + 1);
  for (const date of [today, tenYearsBack]) {
    await t.test(dayKey(date), async () => {
      const { answer, seconds } = await timed("link.daySleep", { day: dayKey(date) });
      assert.ok(seconds < 0.65, `took ${seconds} s`);
      assert.ok(Array.isArray(answer.result.nights));
      for (const night of answer.result.nights) {
        assert.deepEqual(Object.keys(night).sort(), ["end", "minutes", "start"]);
        assert.ok(Number.isInteger(night.start) && night.end > night.start && night.minutes > 0);
      }
    });
  }
  // Some day of the last week has a night recorded, so the check above saw one.
  const nights = [];
  for (let back = 0; back < 7; back++) {
    const date = new Date(today.getFullYear(), today.getMonth(), today.getDate() - back);
    nights.push(...(await core.call("link.daySleep", { day: dayKey(date) })).nights);
  }
  assert.ok(nights.length > 0);
});

test("fetch.pause and fetch.state answer their shapes", async () => {
  assert.deepEqual(await core.call("fetch.pause", { paused: true }), { paused: true });
  const state = await core.call("fetch.state");
  assert.deepEqual(Object.keys(state).sort(), ["paused", "syncing"]);
  assert.equal(state.paused, true);
  assert.equal(typeof state.syncing, "boolean");
  assert.deepEqual(await core.call("fetch.pause", { paused: false }), { paused: false });
});
