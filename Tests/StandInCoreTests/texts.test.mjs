import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import { texts } from "./core-harness.mjs";

const placeholders = (template) => [...new Set(template.match(/\{[A-Za-z0-9_]+\}/g) ?? [])].sort();

test("English and German hold the same keys with the same placeholders", () => {
  assert.deepEqual(Object.keys(texts).sort(), ["de", "en"]);
  assert.deepEqual(Object.keys(texts.de).sort(), Object.keys(texts.en).sort());
  for (const [key, english] of Object.entries(texts.en)) {
    assert.match(key, /^(health|macos|main|ios)\.[A-Za-z0-9_.]+[A-Za-z0-9]$/);
    assert.ok(english.trim() && texts.de[key].trim(), `${key} has text`);
    assert.deepEqual(placeholders(texts.de[key]), placeholders(english), key);
  }
});

test("every text the core itself looks up is in the table", () => {
  const parts = new URL("../../Resources/core/parts/", import.meta.url);
  const source = fs.readdirSync(parts).map((part) => fs.readFileSync(new URL(part, parts), "utf8")).join("\n");
  const used = [...source.matchAll(/text\("([a-z]+\.[A-Za-z0-9_.]+)"(?! \+)/g)].map((match) => match[1]);
  const literals = [...source.matchAll(/"(main\.[A-Za-z0-9_.]+)"(?! \+)/g)].map((match) => match[1]);
  assert.ok(used.length > 10);
  for (const key of [...used, ...literals, "main.guide.appleStep1", "main.guide.appleStep2", "main.guide.appleStep3"]) {
    assert.ok(key in texts.en, key);
  }
});

test("keys built from a prefix and an id have their expansions", () => {
  const expansions = {
    "health.layout.section.": ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"],
    "macos.settings.bestsWindow.": ["12m", "2y", "5y", "10y", "all"],
    "health.settings.appearance.": ["system", "light", "dark"],
    "health.units.": ["distance", "weight", "temperature", "height", "volume"],
    "macos.family.band.kind.": ["span", "meeting", "recording", "sleep", "payment", "marker"],
    "macos.settings.group.": ["general", "sources", "imports"],
    "main.range.": ["d7", "d14", "d30", "d90", "d365", "year", "all"],
    "main.compare.": ["previous", "lastYear", "custom"],
    "main.measure.": ["sleep", "deepSleep", "steps", "activeKcal", "workoutMinutes", "distance", "weight", "bodyFat", "restingHr", "hrv"],
    "main.format.weight.": ["kg", "lb", "st"],
    "main.format.distance.": ["km", "mi"],
    "main.format.pace.": ["km", "mi"],
    "main.unit.": ["km", "mi"],
    "main.night.stage.": ["awake", "rem", "light", "deep"],
    "main.training.": ["count", "countTip", "time", "timeTip", "distance", "distanceTip", "topSport", "topSportTip"],
    "main.widgets.group.": ["sleep", "activity", "workout", "body", "vitals"],
    "health.sport.": ["running", "cycling", "strength", "walkingTab"],
  };
  for (const [prefix, ids] of Object.entries(expansions)) {
    for (const id of ids) assert.ok(prefix + id in texts.en, prefix + id);
  }
});
