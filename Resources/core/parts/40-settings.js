// Credentials, units, profile, layout and the settings snapshot.
(function (lh) {
  "use strict";

  const { ACCOUNT_SOURCES, PROFILE_RANGES, SECTION_IDS, SOURCE_IDS, UNIT_OPTIONS, coreFailure, demoDays, emit, hmac,
    invalidParams, isNumber, isObject, measurementCount, open, resolvedAppLocale, saveState, seal, text, utf8 , hasOwn } = lh;

  // ---------------------------------------------------------------- shared store and credentials

  const SECRETS_PURPOSE = "lumo-health-core secrets v1";

  function secretsKey() {
    return hmac(lh.host.dataKey, utf8(SECRETS_PURPOSE));
  }

  // Without a key the store is locked; with a key that does not open the stored credentials it is
  // locked as the wrong key, and nothing is overwritten.
  function unlockSharedStore() {
    if (!lh.host.dataKey) {
      lh.sharedLock = lh.host.dataKeyUnavailable ? "unavailable" : "noKey";
      return;
    }
    if (!lh.state.secrets) {
      lh.secrets = { tokens: {}, own: {} };
      return;
    }
    const opened = open(secretsKey(), SECRETS_PURPOSE, lh.state.secrets);
    if (isObject(opened) && isObject(opened.tokens) && isObject(opened.own)) lh.secrets = opened;
    else lh.sharedLock = "wrongKey";
  }

  function requireUnlocked() {
    if (lh.sharedLock) throw coreFailure("SharedDataLockedError");
  }

  function saveSecrets() {
    lh.state.secrets = seal(secretsKey(), SECRETS_PURPOSE, lh.secrets);
    saveState();
  }

  function secretsStatus() {
    const tokens = lh.secrets ? lh.secrets.tokens : {};
    const own = lh.secrets ? lh.secrets.own : {};
    const status = { ultrahuman: Boolean(tokens.ultrahuman), intervals: Boolean(tokens.intervals_icu) };
    for (const source of ACCOUNT_SOURCES) {
      status[source] = Boolean(tokens[source]);
      status[source + "Own"] = Boolean(own[source]);
    }
    status.stravaOwnClientId = own.strava ? own.strava.id : "";
    return status;
  }

  // ---------------------------------------------------------------- units

  function readUnitChoices(value) {
    if (!isObject(value)) return null;
    const choices = {};
    for (const dimension of Object.keys(UNIT_OPTIONS)) {
      const choice = value[dimension];
      if (choice === undefined || choice === null) continue;
      if (!UNIT_OPTIONS[dimension].includes(choice)) return null;
      choices[dimension] = choice;
    }
    return choices;
  }

  const IMPERIAL_REGIONS = ["US", "LR", "MM"];

  function unitDefaults(mac) {
    const known = ["measurementUnits", "metricUnits", "temperatureUnit", "regionCode"].some((key) => mac[key] !== undefined && mac[key] !== null);
    const region = known ? mac.regionCode : resolvedAppLocale().split("-")[1];
    let metric = !IMPERIAL_REGIONS.includes(String(region || "").toUpperCase());
    if (known && typeof mac.measurementUnits === "string") metric = mac.measurementUnits !== "Inches";
    if (known && typeof mac.metricUnits === "boolean") metric = mac.metricUnits;
    let temperature = metric ? "c" : "f";
    if (known && mac.temperatureUnit === "Celsius") temperature = "c";
    if (known && mac.temperatureUnit === "Fahrenheit") temperature = "f";
    return {
      source: known ? "mac" : "language",
      units: { distance: metric ? "km" : "mi", weight: metric ? "kg" : "lb", temperature, height: metric ? "cm" : "ftin", volume: metric ? "l" : "floz" },
    };
  }

  // The computer's unit settings as the app last sent them; the profile's texts use the units they give.
  let lastMacDefaults = {};

  function unitsState(mac) {
    const defaults = unitDefaults(mac);
    return {
      choices: Object.assign({}, lh.state.units),
      defaults: defaults.units,
      units: Object.assign({}, defaults.units, lh.state.units),
      defaultSource: defaults.source,
    };
  }

  const effectiveUnits = () => unitsState(lastMacDefaults).units;

  function rememberMac(params) {
    const mac = params.mac;
    if (!isObject(mac)) throw invalidParams();
    const kinds = { measurementUnits: "string", metricUnits: "boolean", temperatureUnit: "string", regionCode: "string" };
    for (const key of Object.keys(kinds)) {
      if (mac[key] !== undefined && mac[key] !== null && typeof mac[key] !== kinds[key]) throw invalidParams();
    }
    lastMacDefaults = mac;
    return mac;
  }

  // ---------------------------------------------------------------- profile

  function profileRange(field) {
    const range = PROFILE_RANGES[field];
    return [range[0], range[1] === null ? new Date().getFullYear() : range[1]];
  }

  function inRange(field, value) {
    const range = profileRange(field);
    return isNumber(value) && value >= range[0] && value <= range[1];
  }

  function readProfilePatch(value) {
    if (!isObject(value)) return null;
    const patch = {};
    for (const key of Object.keys(value)) {
      const entry = value[key];
      const valid = key === "sex" ? entry === null || entry === "male" || entry === "female"
        : hasOwn(PROFILE_RANGES, key) && (entry === null || inRange(key, entry));
      if (!valid) return null;
      patch[key] = entry;
    }
    return patch;
  }

  function heightText(cm, unit) {
    if (unit !== "ftin") return { input: formatNumber(cm), withUnit: formatNumber(cm) + " cm" };
    const totalInches = Math.round(cm / 2.54);
    const feet = Math.floor(totalInches / 12);
    const inches = totalInches % 12;
    return { input: feet + "' " + inches + "\"", withUnit: feet + " ft " + inches + " in" };
  }

  function formatNumber(value) {
    return String(Math.round(value * 10) / 10);
  }

  const PROFILE_UNITS = { birthYear: "", maxHr: " bpm", restingHr: " bpm", ftpW: " W" };

  function profileFields() {
    const fields = {};
    const display = {};
    for (const key of Object.keys(lh.state.profile)) {
      const value = lh.state.profile[key];
      if (value === null) continue;
      fields[key] = { value, source: "manual" };
    }
    // What the health store holds stands in place of a typed value.
    for (const [key, value] of Object.entries(lh.state.appleProfile)) fields[key] = { value, source: "apple_health" };
    for (const [key, { value }] of Object.entries(fields)) {
      if (key === "heightCm") display[key] = heightText(value, effectiveUnits().height);
      else if (key !== "sex") display[key] = { input: formatNumber(value), withUnit: formatNumber(value) + PROFILE_UNITS[key] };
    }
    fields.display = display;
    const ftp = demoFtpEstimate();
    if (ftp !== null) fields.ftpEstimate = ftp;
    return fields;
  }

  function demoFtpEstimate() {
    const rides = demoDays().slice(-365).flatMap((day) => day.workouts).filter((workout) => workout.sport === "cycling");
    return rides.length ? Math.round(160 + rides.length * 0.8) : null;
  }

  // Accepts "180", "180,5", and for feet and inches "5'11", "5' 11\"", "5 ft 11 in", "5 11".
  function parseProfileInput(field, input, heightUnit) {
    const trimmed = input.trim();
    if (trimmed === "") return { ok: true };
    let value = null;
    if (field === "heightCm" && heightUnit === "ftin") {
      const match = /^(\d{1,2})\s*(?:'|ft|′)?\s*(?:(\d{1,2}(?:[.,]\d+)?)\s*(?:"|in|″)?)?$/.exec(trimmed);
      if (match) value = Math.round((Number(match[1]) * 12 + Number((match[2] || "0").replace(",", "."))) * 2.54 * 10) / 10;
    } else if (/^\d+(?:[.,]\d+)?$/.test(trimmed)) {
      value = Number(trimmed.replace(",", "."));
    }
    if (value !== null && inRange(field, value)) return { ok: true, value };
    if (field === "heightCm") return { ok: false, errorKey: "health.profile.invalidHeight" };
    const range = profileRange(field);
    return { ok: false, errorKey: "main.profile.invalidValue", errorVars: { min: String(range[0]), max: String(range[1]) } };
  }

  // ---------------------------------------------------------------- layout

  function readLayout(value) {
    if (!isObject(value) || !Array.isArray(value.order) || !Array.isArray(value.hidden)) return null;
    const known = (list) => list.every((id) => SECTION_IDS.includes(id));
    if (!known(value.order) || !known(value.hidden)) return null;
    const unique = (list) => list.filter((id, index) => list.indexOf(id) === index);
    return { order: unique(value.order), hidden: unique(value.hidden) };
  }

  // ---------------------------------------------------------------- settings snapshot

  function sharedStoreState() {
    return lh.sharedLock ? "locked" : "ok";
  }

  function sourceStatus(source, days) {
    const own = lh.secrets ? lh.secrets.own : {};
    const tokens = lh.secrets ? lh.secrets.tokens : {};
    const rows = source === "apple_health" ? measurementCount(days) : 0;
    const configured = source === "apple_health" ? rows > 0 || Boolean(lh.state.settings.healthInboxFolder)
      : source === "rungap" ? Boolean(lh.state.settings.healthWorkoutFolder)
        : Boolean(tokens[source] || own[source]);
    if (rows === 0) return { rows, configured, text: text(configured ? "main.source.offline" : "main.source.empty") };
    const lastDay = days[days.length - 1].day;
    return { rows, lastDay, configured, text: text("main.source.demo", { rows, day: lastDay }) };
  }

  function settingsSnapshot() {
    const days = demoDays();
    const sources = {};
    for (const source of SOURCE_IDS) sources[source] = sourceStatus(source, days);
    if (lh.state.lastInboxSyncAt) sources.lastInboxSyncAt = lh.state.lastInboxSyncAt;
    const settings = Object.assign({}, lh.state.settings);
    for (const folder of ["healthInboxFolder", "healthWorkoutFolder"]) {
      if (settings[folder] === null) delete settings[folder];
    }
    const snapshot = {
      settings,
      secrets: secretsStatus(),
      sources,
      importProgress: lh.importRun ? lh.importRun.progress : null,
      hasImportDiagnostic: lh.state.importDiagnostic !== null,
      sharedStoreState: sharedStoreState(),
      lumoAssistantInstalled: lh.state.lumoAssistantInstalled,
    };
    if (lh.sharedLock) snapshot.sharedLockReason = lh.sharedLock;
    return snapshot;
  }

  function changeSettings(kind, change) {
    change();
    saveState();
    emit("settings.changed", { kind });
    return { ok: true };
  }

  const lockedAnswer = () => ({ ok: false, message: text("main.shared.locked"), locked: true });

  Object.assign(lh, { sourceStatus, changeSettings, effectiveUnits, lockedAnswer, parseProfileInput, profileFields, readLayout,
    readProfilePatch, readUnitChoices, rememberMac, requireUnlocked, saveSecrets, secretsStatus, settingsSnapshot,
    sharedStoreState, unitsState, unlockSharedStore });
})(globalThis.__lhCoreParts);
