import { test, after } from "node:test";
import assert from "node:assert/strict";
import { startCore, tempFolder } from "./core-harness.mjs";

const core = await startCore(tempFolder(), { demo: true });
after(() => core.stop());

test("the demo's profile has resting and maximum heart rate from Apple Health beside manual values", async () => {
  await core.call("profile.set", { heightCm: 180 });
  const profile = await core.call("profile.get");
  assert.equal(profile.restingHr.source, "apple_health");
  assert.ok(profile.restingHr.value >= 40 && profile.restingHr.value <= 80, String(profile.restingHr.value));
  assert.deepEqual(profile.maxHr, { value: 188, source: "apple_health" });
  assert.deepEqual(profile.display.maxHr, { input: "188", withUnit: "188 bpm" });
  assert.deepEqual(profile.heightCm, { value: 180, source: "manual" });
});

test("a value the user typed stays the user's own", async () => {
  const profile = await core.call("profile.set", { maxHr: 150 });
  assert.deepEqual(profile.maxHr, { value: 150, source: "manual" });
  assert.equal(profile.restingHr.source, "apple_health");
});

test("without the demo every value is the user's own", async () => {
  await core.call("demo.stop");
  const profile = await core.call("profile.get");
  assert.equal(profile.restingHr, undefined);
  assert.deepEqual(profile.maxHr, { value: 150, source: "manual" });
});
