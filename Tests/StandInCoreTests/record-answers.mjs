// Records the stand-in's answers into Tests/Fixtures/answers, one file per answer form. Run by hand when
// an answer's shape changes on purpose, then check the app's decoder tests against the new files:
//   node Tests/StandInCoreTests/record-answers.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { answersFolder, shapeOf } from "./answer-files.mjs";
import { startCore, tempFolder } from "./core-harness.mjs";
import { recordings } from "./recordings.mjs";

const folder = tempFolder();
const ITEMS_PER_FORM = 1;

// Long lists keep one item of each form (the same members with the same types), so a file of a long
// period stays small and still shows every form its answer has.
function reduced(value) {
  if (Array.isArray(value)) {
    const seen = new Map();
    return value.map(reduced).filter((item) => {
      const named = item !== null && typeof item === "object" ? [item.kind, item.id] : [];
      const form = JSON.stringify([named, [...shapeOf(item).types].map(([path, types]) => [path, [...types].sort()]).sort()]);
      seen.set(form, (seen.get(form) || 0) + 1);
      return seen.get(form) <= ITEMS_PER_FORM;
    });
  }
  if (value === null || typeof value !== "object") return value;
  return Object.fromEntries(Object.entries(value).map(([key, member]) => [key, reduced(member)]));
}

let core = await startCore(folder, { locale: "en-US" });
const written = [];
for (const { file, method, params, keep, relaunch } of recordings(folder)) {
  if (relaunch) {
    await core.stop();
    core = await startCore(folder, { locale: "en-US", ...relaunch });
    continue;
  }
  const answer = await core.request(method, typeof params === "function" ? await params(core) : params);
  if (answer.error) throw new Error(`${file}: ${method} failed with ${answer.error.message}`);
  if (file) {
    const result = keep ? keep(answer.result) : reduced(answer.result);
    // The run's temporary folder is written as one fixed folder, so a new recording differs only where answers do.
    fs.writeFileSync(new URL(file, answersFolder), JSON.stringify(result, null, 1).replaceAll(folder, "/home/demo") + "\n");
    written.push(file);
  }
}
await core.stop();
const stale = fs.readdirSync(answersFolder).filter((name) => name.endsWith(".json") && !written.includes(name));
for (const name of stale) fs.unlinkSync(new URL(name, answersFolder));
console.log(`${written.length} answer files in ${path.relative(process.cwd(), fileURLToPath(answersFolder))}`);
