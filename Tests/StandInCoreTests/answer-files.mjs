// The recorded answer files (Tests/Fixtures/answers): one stand-in answer per file, named after the model
// the app decodes it into ("DashboardView.json", "ActionResult.locked.json"). The app's decoder tests read
// the same files, so an answer whose shape the files hold is one the app decodes. A live answer conforms
// when every member it carries, with its type, occurs at the same place in some file of its model.
import fs from "node:fs";

export const answersFolder = new URL("../Fixtures/answers/", import.meta.url);

// Objects under these members are keyed by data (days, sports, text keys), not by fixed names.
const MAP_MEMBERS = new Set(["messages", "dayOf", "firstByDay", "tabs", "colors", "noPoints", "pages", "spans", "heights", "display", "errorVars",
  "variants", "sports"]);

const typeOf = (value) => value === null ? "null" : Array.isArray(value) ? "array" : typeof value;

// Array items are told apart by what names their kind: a section by its id, a series or legend item by its kind.
function itemPath(path, item) {
  if (typeOf(item) !== "object") return path + "[]";
  if (path.endsWith(".sections") && typeof item.id === "string" && !("name" in item)) return `${path}[id=${item.id}]`;
  if (typeof item.kind === "string") return `${path}[kind=${item.kind}]`;
  return path + "[]";
}

// Every place in a value with the types found there ("answer.sections[id=sleep].chart.tabs[].series[kind=bar].values[]"
// -> {number, null}), and the member names each object at a place carried.
export function shapeOf(value, shape = { types: new Map(), members: new Map() }, path = "answer") {
  if (!shape.types.has(path)) shape.types.set(path, new Set());
  shape.types.get(path).add(typeOf(value));
  if (Array.isArray(value)) {
    for (const item of value) shapeOf(item, shape, itemPath(path, item));
  } else if (typeOf(value) === "object") {
    const asMap = MAP_MEMBERS.has(path.slice(path.lastIndexOf(".") + 1));
    if (!asMap) {
      if (!shape.members.has(path)) shape.members.set(path, []);
      shape.members.get(path).push(new Set(Object.keys(value)));
    }
    for (const [key, member] of Object.entries(value)) shapeOf(member, shape, asMap ? path + ".*" : path + "." + key);
  }
  return shape;
}

// A member that some recorded object goes without is optional, so null (which the app reads as absent) fits it.
function optional(shape, path) {
  const dot = path.lastIndexOf(".");
  const instances = shape.members.get(path.slice(0, dot));
  return Boolean(instances) && instances.some((keys) => !keys.has(path.slice(dot + 1)));
}

export const answerFiles = () => fs.readdirSync(answersFolder).filter((name) => name.endsWith(".json")).sort();
export const modelOf = (file) => file.slice(0, file.indexOf("."));
export const readAnswerFile = (file) => JSON.parse(fs.readFileSync(new URL(file, answersFolder), "utf8"));

const recorded = new Map();

// The union of the shapes of a model's files.
export function recordedShape(model) {
  if (!recorded.has(model)) {
    const files = answerFiles().filter((file) => modelOf(file) === model);
    if (files.length === 0) throw new Error(`no recorded answer file for ${model}`);
    recorded.set(model, files.reduce((shape, file) => shapeOf(readAnswerFile(file), shape), undefined));
  }
  return recorded.get(model);
}

// Throws, naming the first place the recorded files do not hold; answers the value.
export function conforms(value, model) {
  const known = recordedShape(model);
  for (const [path, types] of shapeOf(value).types) {
    const allowed = known.types.get(path);
    if (!allowed) throw new Error(`${model}: ${path} occurs in no recorded answer`);
    for (const type of types) {
      if (!allowed.has(type) && !(type === "null" && optional(known, path))) throw new Error(`${model}: ${path} is ${type}, recorded only as ${[...allowed].join("|")}`);
    }
  }
  return value;
}
