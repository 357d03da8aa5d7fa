// The app's reading rules for the core's answers: a key ending in "?" is optional (absent or null),
// every other key is required; integers are whole numbers; enumerations match their raw texts exactly.
// A value the app would refuse throws, naming the path.

const kinds = {
  string: (value) => typeof value === "string",
  boolean: (value) => typeof value === "boolean",
  integer: (value) => Number.isInteger(value),
  number: (value) => typeof value === "number" && Number.isFinite(value),
};

export const oneOf = (...raw) => ({ oneOf: raw });
export const arrayOf = (item) => ({ arrayOf: item });
export const mapOf = (item) => ({ mapOf: item });

export function decode(value, model, at = "answer") {
  if (typeof model === "string") {
    if (!kinds[model](value)) throw new Error(`${at}: expected ${model}, got ${JSON.stringify(value)}`);
  } else if (model.oneOf) {
    if (!model.oneOf.includes(value)) throw new Error(`${at}: ${JSON.stringify(value)} is none of ${model.oneOf}`);
  } else if (model.arrayOf) {
    if (!Array.isArray(value)) throw new Error(`${at}: expected an array`);
    value.forEach((item, index) => decode(item, model.arrayOf, `${at}[${index}]`));
  } else {
    if (value === null || typeof value !== "object" || Array.isArray(value)) throw new Error(`${at}: expected an object`);
    if (model.mapOf) {
      for (const [key, item] of Object.entries(value)) decode(item, model.mapOf, `${at}.${key}`);
      return value;
    }
    for (const [declared, member] of Object.entries(model)) {
      const optional = declared.endsWith("?");
      const key = optional ? declared.slice(0, -1) : declared;
      if (value[key] === undefined || value[key] === null) {
        if (!optional) throw new Error(`${at}.${key}: required`);
      } else {
        decode(value[key], member, `${at}.${key}`);
      }
    }
  }
  return value;
}

const SOURCE_IDS = ["apple_health", "ultrahuman", "withings", "rungap", "strava", "oura", "polar", "whoop", "health_connect", "samsung_health", "intervals_icu"];
const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];

const section = oneOf(...SECTION_IDS);
const healthUnits = {
  distance: oneOf("km", "mi"), weight: oneOf("kg", "lb", "st"), temperature: oneOf("c", "f"), height: oneOf("cm", "ftin"), volume: oneOf("l", "floz"),
};
const profileSource = oneOf("apple_health", "polar", "health_connect", "withings", "manual");
const profileNumber = { value: "number", source: profileSource };

export const models = {
  CoreHello: { coreVersion: "string", appName: "string", schemaVersion: "integer", protocolVersion: "integer", "builtinWithings?": "boolean", "builtinStrava?": "boolean" },
  CoreSettingsSnapshot: {
    resolvedAppLocale: "string", welcomed: "boolean", hasMeasurements: "boolean", appearance: "string", localePreference: "string",
    sharedStoreState: "string", "earliestDay?": "string", "lumoAssistantInstalled?": "boolean",
  },
  MessagesResult: { locale: "string", messages: mapOf("string") },
  FeedbackDraft: { url: "string", text: "string" },
  SettingsSnapshot: {
    settings: {
      "healthInboxFolder?": "string", "healthWorkoutFolder?": "string", "healthSourceGapHints?": "boolean", "healthWorkoutOnlineExtras?": "boolean",
      "bestsWindow?": "string", appearance: "string", localePreference: "string",
    },
    secrets: Object.assign(Object.fromEntries(["ultrahuman", "withings", "withingsOwn", "strava", "stravaOwn", "oura", "ouraOwn", "polar", "polarOwn", "whoop", "whoopOwn", "intervals"]
      .map((flag) => [flag, "boolean"])), { stravaOwnClientId: "string" }),
    sources: Object.assign(Object.fromEntries(SOURCE_IDS.map((source) => [source, { rows: "integer", "lastDay?": "string", configured: "boolean", text: "string" }])),
      { "lastInboxSyncAt?": "string", "lastApiSyncAt?": "string", "lastWorkoutSyncAt?": "string" }),
    "importProgress?": {
      phase: oneOf("running", "done", "cancelled", "failed"), inputKind: oneOf("xml", "zip", "json"), readBytes: "integer", "totalBytes?": "integer", largeFile: "boolean",
    },
    hasImportDiagnostic: "boolean",
    sharedStoreState: oneOf("ok", "newer", "locked", "manifestCorrupt", "secretsCorrupt", "settingsCorrupt", "profileCorrupt", "monthCorrupt"),
    "lumoAssistantInstalled?": "boolean",
  },
  ActionResult: { ok: "boolean", "message?": "string", "folder?": "string", "report?": "string", "copyText?": "string", "locked?": "boolean" },
  LocaleResult: { resolvedAppLocale: "string", localePreference: "string" },
  SettingsGuide: {
    withingsHostsLine: "string", withingsHostsCommand: "string", redirects: { oura: "string", polar: "string", whoop: "string" },
    appleSampleJson: "string", appleGuideSteps: arrayOf("string"),
  },
  UnitsState: {
    choices: Object.fromEntries(Object.entries(healthUnits).map(([key, unit]) => [key + "?", unit])),
    defaults: healthUnits, units: healthUnits, defaultSource: oneOf("mac", "language"),
  },
  ProfileFields: {
    "heightCm?": profileNumber, "birthYear?": profileNumber, "sex?": { value: oneOf("male", "female"), source: profileSource },
    "maxHr?": profileNumber, "restingHr?": profileNumber, "ftpW?": profileNumber, "ftpEstimate?": "number",
    "display?": mapOf({ input: "string", withUnit: "string" }),
  },
  ProfileParseResult: { ok: "boolean", "value?": "number", "errorKey?": "string", "errorVars?": mapOf("string") },
  DashboardLayout: { order: arrayOf(section), hidden: arrayOf(section) },
  LumoOrigin: { fromLumo: "boolean", sources: arrayOf("string"), "since?": "string" },
  WelcomeDoneResult: { welcomed: "boolean" },
  BackupCreateResult: { ok: "boolean" },
  BackupRestoreResult: { measurements: "integer" },
  FetchPauseResult: { paused: "boolean" },
  FetchState: { paused: "boolean", syncing: "boolean" },
  DaySleepResult: { nights: arrayOf({ start: "integer", end: "integer", minutes: "integer" }) },
};
