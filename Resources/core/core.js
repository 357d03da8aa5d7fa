// Lumo Health stand-in core. A classic script, so the desktop's node entry and the phone's in-process host
// run the same text: it defines the global __lhCore and reaches its host only through the start options
// (native file and crypto functions, write) and the global __lhHost (timer, UTF-8). Its text table comes
// as the global __lhCoreTexts, set by a prelude made from texts.json.
(function () {
  "use strict";

  const CORE_VERSION = "0.1.0";
  const PROTOCOL_VERSION = 1;
  const SCHEMA_VERSION = 1;
  const APP_NAME = "Lumo Health";
  const FEEDBACK_ADDRESS = "feedback@bramwick.ch";
  const STATE_FILE = "lumo-health-core-state.json";
  const DEMO_SEED = 0x4c756d6f;
  const DEMO_DAYS = 400;

  const SOURCE_IDS = ["apple_health", "ultrahuman", "withings", "rungap", "strava", "oura", "polar", "whoop", "health_connect", "samsung_health", "intervals_icu"];
  const ACCOUNT_SOURCES = ["withings", "strava", "oura", "polar", "whoop"];   // signed in to, with an optional own client
  const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];
  const BESTS_WINDOWS = ["12m", "2y", "5y", "10y", "all"];
  const APPEARANCES = ["system", "light", "dark", "neutral", "graphite", "clear"];
  const UNIT_OPTIONS = { distance: ["km", "mi"], weight: ["kg", "lb", "st"], temperature: ["c", "f"], height: ["cm", "ftin"], volume: ["l", "floz"] };
  const PROFILE_RANGES = { heightCm: [50, 272], birthYear: [1900, null], maxHr: [80, 240], restingHr: [25, 150], ftpW: [30, 700] };  // null: this year
  const IMPORT_KINDS = ["xml", "zip", "json"];
  const LARGE_FILE_BYTES = 200 * 1024 * 1024;
  const BACKUP_ITERATIONS = 200000;

  let host = null;          // the start options
  let state = null;         // what persists in the state file
  let secrets = null;       // unsealed credentials; null while the shared store is locked
  let sharedLock = null;    // null, or the lock reason
  let importRun = null;     // {progress, cancelled} of the running or last file import
  let fetchPaused = false;

  // ---------------------------------------------------------------- errors

  class CoreError extends Error {
    constructor(code, message) {
      super(message);
      this.code = code;
    }
  }
  const invalidParams = () => new CoreError(-32602, "Invalid params");
  const coreFailure = (name) => new CoreError(-32000, name);

  class HostError extends Error {
    constructor(code, message) {
      super(message);
      this.code = code;
    }
    get name() { return "HostError"; }
  }

  // ---------------------------------------------------------------- host access

  function native(group, name, ...args) {
    const answer = host.native[group][name](...args);
    if (answer.err) throw new HostError(answer.err.code, answer.err.message);
    return answer.ok;
  }

  const utf8 = (text) => __lhHost.utf8Encode(text);
  const fromUtf8 = (bytes) => __lhHost.utf8Decode(bytes);
  const pause = () => new Promise((resolve) => __lhHost.setTimeout(resolve, 0));

  function emit(name, data) {
    host.write(JSON.stringify({ jsonrpc: "2.0", method: "event", params: { name, data } }));
  }

  function joinPath(folder, name) {
    return folder.endsWith("/") ? folder + name : folder + "/" + name;
  }

  function baseName(file) {
    return file.slice(file.lastIndexOf("/") + 1);
  }

  // The file-type bits of a path, 0 when it cannot be read.
  function fileType(file) {
    try {
      return native("fs", "stat", file).mode & 0o170000;
    } catch (error) {
      return 0;
    }
  }

  const isFolder = (file) => fileType(file) === 0o040000;
  const isPlainFile = (file) => fileType(file) === 0o100000;

  function writeAll(fd, bytes) {
    for (let written = 0; written < bytes.length;) {
      written += native("fs", "write", fd, bytes.subarray(written));
    }
  }

  // Written through a private temporary file that replaces the target only once it is complete.
  function writeFileAtomically(file, bytes) {
    const temporary = file + ".tmp-" + native("process", "pid") + "-" + hex(native("crypto", "randomBytes", 6));
    const fd = native("fs", "open", temporary, "wx", 0o600);
    try {
      writeAll(fd, bytes);
      native("fs", "fsync", fd);
    } finally {
      native("fs", "close", fd);
    }
    try {
      native("fs", "rename", temporary, file);
    } catch (error) {
      host.native.fs.unlink(temporary);  // best effort; the rename's error is the one to report
      throw error;
    }
  }

  // A new file that never replaces an existing one: "name.ext", then "name 2.ext", "name 3.ext", ...
  function writeNewFile(folder, name, bytes) {
    const dot = name.lastIndexOf(".");
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : "";
    for (let attempt = 1; attempt < 1000; attempt++) {
      const file = joinPath(folder, attempt === 1 ? name : stem + " " + attempt + extension);
      let fd;
      try {
        fd = native("fs", "open", file, "wx", 0o600);
      } catch (error) {
        if (error.code === "EEXIST") continue;
        throw error;
      }
      try {
        writeAll(fd, bytes);
      } finally {
        native("fs", "close", fd);
      }
      return file;
    }
    throw coreFailure("FileNameExhaustedError");
  }

  // ---------------------------------------------------------------- bytes

  const BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 3) {
      const chunk = (bytes[i] << 16) | ((bytes[i + 1] || 0) << 8) | (bytes[i + 2] || 0);
      text += BASE64[chunk >> 18] + BASE64[(chunk >> 12) & 63];
      text += i + 1 < bytes.length ? BASE64[(chunk >> 6) & 63] : "=";
      text += i + 2 < bytes.length ? BASE64[chunk & 63] : "=";
    }
    return text;
  }

  function fromBase64(text) {
    if (typeof text !== "string" || !/^[A-Za-z0-9+/]*={0,2}$/.test(text) || text.length % 4 !== 0) return null;
    const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
    const bytes = new Uint8Array((text.length / 4) * 3 - padding);
    let at = 0;
    for (let i = 0; i < text.length; i += 4) {
      const chunk = [0, 1, 2, 3].reduce((sum, k) => (sum << 6) | Math.max(BASE64.indexOf(text[i + k]), 0), 0);
      for (const shift of [16, 8, 0]) {
        if (at < bytes.length) bytes[at++] = (chunk >> shift) & 255;
      }
    }
    return bytes;
  }

  function hex(bytes) {
    return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
  }

  // ---------------------------------------------------------------- sealing

  // AES-256-GCM with a fresh 12-byte nonce; the purpose text is bound as additional data, so a box
  // sealed for one use never opens as another.
  function seal(key, purpose, value) {
    const nonce = native("crypto", "randomBytes", 12);
    const box = native("crypto", "aesGcmEncrypt", key, nonce, utf8(purpose), utf8(JSON.stringify(value)));
    return { nonce: toBase64(nonce), cipher: toBase64(box.cipher), tag: toBase64(box.tag) };
  }

  // The opened value, or null when the box is malformed or does not open with this key.
  function open(key, purpose, box) {
    if (!box || typeof box !== "object") return null;
    const parts = [box.nonce, box.cipher, box.tag].map(fromBase64);
    if (parts.includes(null)) return null;
    const answer = host.native.crypto.aesGcmDecrypt(key, parts[0], utf8(purpose), parts[1], parts[2]);
    if (answer.err) return null;
    try {
      return JSON.parse(fromUtf8(answer.ok));
    } catch (error) {
      return null;
    }
  }

  const hmac = (key, data) => native("crypto", "hmacSha256", key, data);

  // PBKDF2-HMAC-SHA256 for one 32-byte block (RFC 8018): the hosts offer HMAC but no KDF of their own.
  function passwordKey(password, salt, iterations) {
    const passwordBytes = utf8(password);
    const firstInput = new Uint8Array(salt.length + 4);
    firstInput.set(salt);
    firstInput[salt.length + 3] = 1;
    let block = hmac(passwordBytes, firstInput);
    const key = block.slice();
    for (let i = 1; i < iterations; i++) {
      block = hmac(passwordBytes, block);
      for (let k = 0; k < key.length; k++) key[k] ^= block[k];
    }
    passwordBytes.fill(0);
    return key;
  }

  // ---------------------------------------------------------------- texts

  function textLanguage(tag) {
    const language = tag.split("-")[0].toLowerCase();
    return Object.prototype.hasOwnProperty.call(__lhCoreTexts, language) ? language : "en";
  }

  // A tag is kept when its language has a table; every other tag falls back to English.
  function supportedTag(tag) {
    return isLanguageTag(tag) && textLanguage(tag) === tag.split("-")[0].toLowerCase() ? tag : "en";
  }

  function fill(template, values) {
    return template.replace(/\{([A-Za-z0-9_]+)\}/g, (whole, name) =>
      Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole);
  }

  function text(key, values) {
    const table = __lhCoreTexts[textLanguage(resolvedAppLocale())];
    const template = table[key] !== undefined ? table[key] : __lhCoreTexts.en[key];
    return template === undefined ? key : fill(template, Object.assign({ app: APP_NAME }, values || {}));
  }

  function isLanguageTag(tag) {
    return typeof tag === "string" && /^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(tag);
  }

  // The locale whose texts the core uses: the preference (or the system's tag), kept as a tag when its
  // language has a table, else English.
  function resolvedAppLocale() {
    const preference = state.settings.localePreference;
    return supportedTag((preference === "system" ? host.systemLocaleTag : preference).replace(/_/g, "-").split(".")[0]);
  }

  // ---------------------------------------------------------------- demo health data

  // One value per day from a fixed seed and the day's number, so a day keeps its values whatever today is.
  function dayRandom(dayNumber, salt) {
    let x = (DEMO_SEED ^ Math.imul(dayNumber + 1, 0x9e3779b1) ^ Math.imul(salt + 1, 0x85ebca6b)) >>> 0;
    x = Math.imul(x ^ (x >>> 16), 0x7feb352d) >>> 0;
    x = Math.imul(x ^ (x >>> 15), 0x846ca68b) >>> 0;
    return ((x ^ (x >>> 16)) >>> 0) / 4294967296;
  }

  function dayKey(date) {
    const pad = (n, width) => String(n).padStart(width, "0");
    return pad(date.getFullYear(), 4) + "-" + pad(date.getMonth() + 1, 2) + "-" + pad(date.getDate(), 2);
  }

  function demoDay(date) {
    const dayNumber = Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86400000);
    const r = (salt) => dayRandom(dayNumber, salt);
    const weekend = date.getDay() === 0 || date.getDay() === 6;
    const sleepMinutes = Math.round(400 + r(1) * 90 + (weekend ? 30 : 0));
    const bedtime = new Date(date.getFullYear(), date.getMonth(), date.getDate() - 1, 22, 15 + Math.floor(r(2) * 75));
    const day = {
      day: dayKey(date),
      steps: Math.round(5200 + r(3) * 7800 + (weekend ? 1500 : 0)),
      activeKcal: Math.round(280 + r(4) * 420),
      restingHr: Math.round(52 + r(5) * 8),
      hrvMs: Math.round(38 + r(6) * 30),
      weightKg: Math.round((74.5 + Math.sin(dayNumber / 45) * 1.2 + r(7) * 0.6) * 10) / 10,
      sleep: { start: bedtime.getTime(), end: bedtime.getTime() + (sleepMinutes + 25) * 60000, minutes: sleepMinutes },
      workouts: [],
    };
    if (r(8) < 0.42) {
      const sport = ["running", "cycling", "walking", "strength"][Math.floor(r(9) * 4)];
      const minutes = Math.round(30 + r(10) * 60);
      const startAt = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 17, Math.floor(r(11) * 90)).getTime();
      const speedKmh = { running: 10.5, cycling: 26, walking: 5.2, strength: 0 }[sport];
      day.workouts.push({
        id: "demo-" + day.day,
        sport,
        start: startAt,
        end: startAt + minutes * 60000,
        minutes,
        distanceKm: Math.round(speedKmh * (minutes / 60) * (0.9 + r(12) * 0.2) * 100) / 100,
        avgHr: Math.round(120 + r(13) * 35),
      });
    }
    return day;
  }

  const MEASUREMENTS_PER_DAY = 6;
  const MEASUREMENTS_PER_WORKOUT = 4;

  let demoCache = { today: null, days: [] };

  // The span ends today; it is built again once the date has moved on.
  function demoDays() {
    if (state.healthData !== "demo") return [];
    const today = new Date();
    if (demoCache.today !== dayKey(today)) {
      const days = [];
      for (let back = DEMO_DAYS - 1; back >= 0; back--) {
        days.push(demoDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - back)));
      }
      demoCache = { today: dayKey(today), days };
    }
    return demoCache.days;
  }

  function measurementCount(days) {
    return days.reduce((sum, day) => sum + MEASUREMENTS_PER_DAY + day.workouts.length * MEASUREMENTS_PER_WORKOUT, 0);
  }

  // ---------------------------------------------------------------- state

  function defaultState() {
    return {
      version: 1,
      welcomed: false,
      healthData: "demo",
      settings: {
        appearance: "system",
        localePreference: "system",
        bestsWindow: "12m",
        healthSourceGapHints: true,
        healthWorkoutOnlineExtras: true,
        healthInboxFolder: null,
        healthWorkoutFolder: null,
      },
      units: {},
      profile: {},
      layout: { order: SECTION_IDS.slice(), hidden: [] },
      widgetLayout: null,
      importDiagnostic: null,
      lastInboxSyncAt: null,
      secrets: null,
    };
  }

  const isObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);
  const isText = (value) => typeof value === "string";
  const isNumber = (value) => typeof value === "number" && Number.isFinite(value);

  // A stored state is taken only as a whole; anything malformed counts as a damaged file.
  function readState(value) {
    if (!isObject(value) || value.version !== 1 || !isObject(value.settings)) return null;
    const settings = defaultState().settings;
    for (const key of Object.keys(settings)) {
      if (value.settings[key] !== undefined) settings[key] = value.settings[key];
    }
    const validSettings = APPEARANCES.includes(settings.appearance)
      && (settings.localePreference === "system" || isLanguageTag(settings.localePreference))
      && BESTS_WINDOWS.includes(settings.bestsWindow)
      && typeof settings.healthSourceGapHints === "boolean" && typeof settings.healthWorkoutOnlineExtras === "boolean"
      && [settings.healthInboxFolder, settings.healthWorkoutFolder].every((folder) => folder === null || isText(folder));
    const units = readUnitChoices(value.units);
    const profile = readProfilePatch(value.profile);
    const layout = readLayout(value.layout);
    if (!validSettings || !units || !profile || !layout || typeof value.welcomed !== "boolean" || !["demo", "none"].includes(value.healthData)) return null;
    return {
      version: 1,
      welcomed: value.welcomed,
      healthData: value.healthData,
      settings,
      units,
      profile,
      layout,
      widgetLayout: value.widgetLayout === undefined ? null : value.widgetLayout,
      importDiagnostic: isText(value.importDiagnostic) ? value.importDiagnostic : null,
      lastInboxSyncAt: isText(value.lastInboxSyncAt) ? value.lastInboxSyncAt : null,
      secrets: isObject(value.secrets) ? value.secrets : null,
    };
  }

  const stateFile = () => joinPath(host.userData, STATE_FILE);

  function loadState() {
    native("fs", "mkdir", host.userData, true, 0o700);
    if (!native("fs", "exists", stateFile())) return defaultState();
    let loaded = null;
    try {
      loaded = readState(JSON.parse(fromUtf8(native("fs", "readFile", stateFile()))));
    } catch (error) {
      if (error instanceof HostError) throw error;
    }
    if (loaded) return loaded;
    const aside = stateFile().replace(/\.json$/, "") + ".damaged-" + Date.now() + ".json";
    native("fs", "rename", stateFile(), aside);
    report("state file damaged, moved aside as " + baseName(aside));
    return defaultState();
  }

  function saveState() {
    writeFileAtomically(stateFile(), utf8(JSON.stringify(state, null, 1)));
  }

  function report(line) {
    if (typeof host.logLine === "function") host.logLine(line);
  }

  // ---------------------------------------------------------------- shared store and credentials

  const SECRETS_PURPOSE = "lumo-health-core secrets v1";

  function secretsKey() {
    return hmac(host.dataKey, utf8(SECRETS_PURPOSE));
  }

  // Without a key the store is locked; with a key that does not open the stored credentials it is
  // locked as the wrong key, and nothing is overwritten.
  function unlockSharedStore() {
    if (!host.dataKey) {
      sharedLock = host.dataKeyUnavailable ? "unavailable" : "noKey";
      return;
    }
    if (!state.secrets) {
      secrets = { tokens: {}, own: {} };
      return;
    }
    const opened = open(secretsKey(), SECRETS_PURPOSE, state.secrets);
    if (isObject(opened) && isObject(opened.tokens) && isObject(opened.own)) secrets = opened;
    else sharedLock = "wrongKey";
  }

  function requireUnlocked() {
    if (sharedLock) throw coreFailure("SharedDataLockedError");
  }

  function saveSecrets() {
    state.secrets = seal(secretsKey(), SECRETS_PURPOSE, secrets);
    saveState();
  }

  function secretsStatus() {
    const tokens = secrets ? secrets.tokens : {};
    const own = secrets ? secrets.own : {};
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
      choices: Object.assign({}, state.units),
      defaults: defaults.units,
      units: Object.assign({}, defaults.units, state.units),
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
        : PROFILE_RANGES[key] !== undefined && (entry === null || inRange(key, entry));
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
    for (const key of Object.keys(state.profile)) {
      const value = state.profile[key];
      if (value === null) continue;
      fields[key] = { value, source: "manual" };
      if (key === "heightCm") display[key] = heightText(value, effectiveUnits().height);
      else if (key !== "sex") display[key] = { input: formatNumber(value), withUnit: formatNumber(value) + PROFILE_UNITS[key] };
    }
    fields.display = display;
    const ftp = demoFtpEstimate();
    if (ftp !== null) fields.ftpEstimate = ftp;
    return fields;
  }

  function demoFtpEstimate() {
    const rides = demoDays().flatMap((day) => day.workouts).filter((workout) => workout.sport === "cycling");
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
    return sharedLock ? "locked" : "ok";
  }

  function sourceStatus(source, days) {
    const own = secrets ? secrets.own : {};
    const tokens = secrets ? secrets.tokens : {};
    const rows = source === "apple_health" ? measurementCount(days) : 0;
    const configured = source === "apple_health" ? rows > 0 || Boolean(state.settings.healthInboxFolder)
      : source === "rungap" ? Boolean(state.settings.healthWorkoutFolder)
        : Boolean(tokens[source] || own[source]);
    if (rows === 0) return { rows, configured, text: text(configured ? "main.source.offline" : "main.source.empty") };
    const lastDay = days[days.length - 1].day;
    return { rows, lastDay, configured, text: text("main.source.demo", { rows, day: lastDay }) };
  }

  function settingsSnapshot() {
    const days = demoDays();
    const sources = {};
    for (const source of SOURCE_IDS) sources[source] = sourceStatus(source, days);
    if (state.lastInboxSyncAt) sources.lastInboxSyncAt = state.lastInboxSyncAt;
    const settings = Object.assign({}, state.settings);
    for (const folder of ["healthInboxFolder", "healthWorkoutFolder"]) {
      if (settings[folder] === null) delete settings[folder];
    }
    const snapshot = {
      settings,
      secrets: secretsStatus(),
      sources,
      importProgress: importRun ? importRun.progress : null,
      hasImportDiagnostic: state.importDiagnostic !== null,
      sharedStoreState: sharedStoreState(),
      lumoAssistantInstalled: false,
    };
    if (sharedLock) snapshot.sharedLockReason = sharedLock;
    return snapshot;
  }

  function changeSettings(kind, change) {
    change();
    saveState();
    emit("settings.changed", { kind });
    return { ok: true };
  }

  // ---------------------------------------------------------------- file imports

  function inputKind(file) {
    const extension = file.slice(file.lastIndexOf(".") + 1).toLowerCase();
    return IMPORT_KINDS.includes(extension) ? extension : null;
  }

  function progressEvent(run, progress) {
    run.progress = progress;
    emit("import.progress", progress);
  }

  const importRunning = () => Boolean(importRun && importRun.progress && importRun.progress.phase === "running");

  const RECORD_TAG = [60, 82, 101, 99, 111, 114, 100, 32]; // "<Record "

  // Tags that start in [from, to); a tag may run past `to`.
  function countRecords(bytes, from, to) {
    let count = 0;
    for (let at = bytes.indexOf(60, from); at !== -1 && at < to; at = bytes.indexOf(60, at + 1)) {
      if (RECORD_TAG.every((byte, k) => bytes[at + k] === byte)) count++;
    }
    return count;
  }

  // Reads the file in slices, reporting progress and counting the records it holds. The stand-in keeps
  // its demo data, so a read file ends as a failed import with a diagnostic that says why.
  async function importFile(file) {
    const kind = inputKind(file);
    const bytes = native("fs", "readFile", file);
    const run = { cancelled: false, progress: null };
    importRun = run;
    const base = { inputKind: kind, totalBytes: bytes.length, largeFile: bytes.length >= LARGE_FILE_BYTES };
    const slice = 1 << 20;
    let records = 0;
    for (let read = 0; read < bytes.length; read += slice) {
      progressEvent(run, Object.assign({ phase: "running", readBytes: read }, base));
      await pause();
      if (run.cancelled) {
        progressEvent(run, Object.assign({ phase: "cancelled", readBytes: read }, base));
        return { ok: false, message: text("health.import.cancelled") };
      }
      if (kind === "xml") records += countRecords(bytes, read, Math.min(read + slice, bytes.length));
    }
    state.importDiagnostic = text("main.import.diagnostic", { file: baseName(file), bytes: bytes.length, records, version: CORE_VERSION });
    state.lastInboxSyncAt = new Date().toISOString();
    saveState();
    progressEvent(run, Object.assign({ phase: "failed", readBytes: bytes.length }, base));
    return { ok: false, message: text("main.import.notMerged", { file: baseName(file) }) };
  }

  function requireNoImport() {
    if (importRunning()) throw coreFailure("ImportRunningError");
  }

  function inboxFiles() {
    const folder = state.settings.healthInboxFolder;
    if (!folder || !isFolder(folder)) return null;
    return native("fs", "readdir", folder).filter((name) => inputKind(name) && !name.startsWith(".")).map((name) => joinPath(folder, name));
  }

  async function rereadInbox() {
    requireUnlocked();
    requireNoImport();
    const files = inboxFiles();
    if (files === null) return { ok: false, message: text("main.inbox.noFolder") };
    if (files.length === 0) return { ok: true, message: text("main.inbox.empty") };
    let last = null;
    for (const file of files) {
      last = await importFile(file);
      if (importRun === null || importRun.cancelled) break;
    }
    return last;
  }

  // The file is copied into the inbox under its own base name and read from there.
  async function addToInbox(file) {
    requireUnlocked();
    requireNoImport();
    if (!isText(file) || !file.startsWith("/") || !isPlainFile(file) || !inputKind(file)) {
      return { ok: false, message: text("main.inbox.unsupportedFile") };
    }
    const folder = state.settings.healthInboxFolder;
    if (!folder || !isFolder(folder)) return { ok: false, message: text("main.inbox.noFolder") };
    const copy = writeNewFile(folder, baseName(file), native("fs", "readFile", file));
    return importFile(copy);
  }

  // ---------------------------------------------------------------- export and backup

  function exportData(folder) {
    requireUnlocked();
    const days = demoDays();
    const document = { format: "lumo-health-export", version: 1, exportedAt: new Date().toISOString(), units: effectiveUnits(), profile: state.profile, days };
    const file = writeNewFile(folder, APP_NAME + " Export " + dayKey(new Date()) + ".json", utf8(JSON.stringify(document, null, 1)));
    return { ok: true, folder, message: text("main.export.done", { file: baseName(file), days: days.length }) };
  }

  const BACKUP_PURPOSE = "lumo-health-backup v1";

  function backupContent() {
    const content = {};
    for (const key of ["welcomed", "healthData", "settings", "units", "profile", "layout", "widgetLayout"]) content[key] = state[key];
    content.credentials = secrets;
    return content;
  }

  function requireBackupParams(params) {
    if (!isText(params.path) || !params.path.startsWith("/") || !isText(params.password) || params.password === "") throw invalidParams();
  }

  function createBackup(params) {
    requireBackupParams(params);
    requireUnlocked();
    if (isFolder(params.path)) throw coreFailure("bad_file");
    const salt = native("crypto", "randomBytes", 16);
    const key = passwordKey(params.password, salt, BACKUP_ITERATIONS);
    const file = {
      format: "lumo-health-backup",
      version: 1,
      kdf: { name: "pbkdf2-sha256", iterations: BACKUP_ITERATIONS, salt: toBase64(salt) },
      box: seal(key, BACKUP_PURPOSE, backupContent()),
    };
    key.fill(0);
    writeFileAtomically(params.path, utf8(JSON.stringify(file)));
    return { ok: true };
  }

  function readBackupFile(file) {
    if (!isPlainFile(file)) throw coreFailure("bad_file");
    let parsed;
    try {
      parsed = JSON.parse(fromUtf8(native("fs", "readFile", file)));
    } catch (error) {
      throw coreFailure("bad_file");
    }
    const kdf = isObject(parsed) ? parsed.kdf : null;
    const salt = kdf ? fromBase64(kdf.salt) : null;
    if (!isObject(parsed) || parsed.format !== "lumo-health-backup" || parsed.version !== 1 || !isObject(kdf)
      || kdf.name !== "pbkdf2-sha256" || !Number.isInteger(kdf.iterations) || kdf.iterations < 1 || kdf.iterations > 10000000 || !salt) {
      throw coreFailure("bad_file");
    }
    return { iterations: kdf.iterations, salt, box: parsed.box };
  }

  function restoreBackup(params) {
    requireBackupParams(params);
    requireUnlocked();
    requireNoImport();
    const file = readBackupFile(params.path);
    const key = passwordKey(params.password, file.salt, file.iterations);
    const content = open(key, BACKUP_PURPOSE, file.box);
    key.fill(0);
    if (content === null) throw coreFailure("wrong_password");
    const restored = readState(Object.assign(defaultState(), content, { version: 1, secrets: null, importDiagnostic: null, lastInboxSyncAt: null }));
    const credentials = content.credentials;
    if (!restored || !isObject(credentials) || !isObject(credentials.tokens) || !isObject(credentials.own)) throw coreFailure("bad_file");
    state = restored;
    secrets = credentials;
    saveSecrets();
    emit("settings.changed", { kind: "settings" });
    emit("layout.changed", state.layout);
    emit("health.dataChanged", {});
    return { measurements: measurementCount(demoDays()) };
  }

  // ---------------------------------------------------------------- named settings actions

  function requireSource(source) {
    if (!SOURCE_IDS.includes(source)) throw invalidParams();
    return source;
  }

  function requirePayload(payload, check) {
    if (!check(payload)) throw invalidParams();
    return payload;
  }

  const offline = (key) => ({ ok: false, message: text(key) });

  function saveCredential(change) {
    if (sharedLock) return { ok: false, message: text("main.shared.locked"), locked: true };
    change();
    saveSecrets();
    emit("settings.changed", { kind: "settings" });
    return null;
  }

  function saveToken(source, token) {
    requirePayload(token, isText);
    const trimmed = token.trim();
    const refused = saveCredential(() => {
      if (trimmed) secrets.tokens[source] = trimmed;
      else delete secrets.tokens[source];
    });
    return refused || (trimmed ? offline("main.offline.tokenSaved") : { ok: true, message: text("main.credentials.removed") });
  }

  function saveOwnClient(source, payload) {
    requirePayload(payload, (value) => isObject(value) && isText(value.id) && isText(value.secret));
    const id = payload.id.trim();
    const secret = payload.secret.trim();
    const refused = saveCredential(() => {
      if (id || secret) secrets.own[source] = { id, secret };
      else delete secrets.own[source];
    });
    return refused || { ok: true, message: text(id || secret ? "main.credentials.saved" : "main.credentials.removed") };
  }

  function disconnect(payload) {
    requirePayload(payload, isObject);
    const source = requireSource(payload.source);
    const refused = saveCredential(() => {
      delete secrets.tokens[source];
      delete secrets.own[source];
    });
    return refused || { ok: true, message: text("main.credentials.removed") };
  }

  function pickFolder(kind, folder) {
    if (!isText(folder) || !folder.startsWith("/") || !isFolder(folder)) return { ok: false, message: text("main.folder.missing") };
    if (kind === "export") return exportData(folder);
    const key = kind === "inbox" ? "healthInboxFolder" : "healthWorkoutFolder";
    return Object.assign(changeSettings("settings", () => { state.settings[key] = folder; }), { folder });
  }

  const WITHINGS_REDIRECT_HOST = "withings.lumo-health.localhost";

  function withingsHostsLine() {
    return "127.0.0.1 " + WITHINGS_REDIRECT_HOST;
  }

  function withingsHostsPresent() {
    try {
      const hosts = fromUtf8(native("fs", "readFile", "/etc/hosts"));
      return hosts.split("\n").some((line) => line.replace(/#.*/, "").trim().split(/\s+/).slice(1).includes(WITHINGS_REDIRECT_HOST));
    } catch (error) {
      return false;
    }
  }

  function deleteAllData() {
    const keep = state.settings.localePreference;
    state = defaultState();
    state.healthData = "none";
    state.settings.localePreference = keep;
    secrets = sharedLock ? null : { tokens: {}, own: {} };
    if (importRunning()) importRun.cancelled = true;
    importRun = null;
    saveState();
    emit("settings.changed", { kind: "settings" });
    emit("layout.changed", state.layout);
    emit("health.dataChanged", {});
    return { ok: true, message: text("main.deleted") };
  }

  const ACTIONS = {
    snapshot: () => settingsSnapshot(),
    appearance: (payload) => changeSettings("appearance", () => {
      state.settings.appearance = requirePayload(payload, (value) => APPEARANCES.includes(value));
    }),
    bestsWindow: (payload) => changeSettings("settings", () => {
      state.settings.bestsWindow = requirePayload(payload, (value) => BESTS_WINDOWS.includes(value));
    }),
    sourceGapHints: (payload) => changeSettings("settings", () => {
      state.settings.healthSourceGapHints = requirePayload(payload, (value) => typeof value === "boolean");
    }),
    workoutOnlineExtras: (payload) => changeSettings("settings", () => {
      state.settings.healthWorkoutOnlineExtras = requirePayload(payload, (value) => typeof value === "boolean");
    }),
    sync: () => offline("main.offline.fetch"),
    "source-sync": (payload) => {
      requirePayload(payload, (value) => isObject(value) && (Number.isInteger(value.days) || value.all === true));
      requireSource(payload.source);
      return offline("main.offline.fetch");
    },
    "oauth-cancel": () => ({ ok: true }),
    "source-disconnect": disconnect,
    "ultrahuman": (payload) => saveToken("ultrahuman", payload),
    "intervals-key": (payload) => saveToken("intervals_icu", payload),
    "ultrahuman-fields": () => offline("main.offline.fetch"),
    "withings-hosts": () => ({ ok: withingsHostsPresent() }),
    pick: (payload, folder) => pickFolder(requirePayload(payload, (value) => ["inbox", "workouts", "export"].includes(value)), folder),
    "icloud-inbox": () => offline("main.offline.icloud"),
    "inbox-reread": () => rereadInbox(),
    "inbox-add-file": (payload) => addToInbox(requirePayload(payload, isText)),
    "import-cancel": () => {
      const running = importRunning();
      if (running) importRun.cancelled = true;
      return { ok: running };
    },
    "import-diagnostic": () => state.importDiagnostic === null
      ? { ok: false, message: text("main.import.noDiagnostic") }
      : { ok: true, copyText: state.importDiagnostic, message: text("main.import.diagnosticCopied") },
    "delete-all-data": () => deleteAllData(),
  };
  for (const source of ACCOUNT_SOURCES) {
    ACTIONS[source + "-connect"] = () => offline("main.offline.signIn");
    ACTIONS[source + "-own"] = (payload) => saveOwnClient(source, payload);
  }

  function settingsAction(params) {
    if (!isText(params.action) || !Object.prototype.hasOwnProperty.call(ACTIONS, params.action)) throw invalidParams();
    if (params.host !== undefined && !(isObject(params.host) && (params.host.folder === null || isText(params.host.folder)))) throw invalidParams();
    return ACTIONS[params.action](params.payload, params.host ? params.host.folder : undefined);
  }

  // ---------------------------------------------------------------- methods

  function requireString(params, key) {
    if (!isText(params[key])) throw invalidParams();
    return params[key];
  }

  function settingsSummary() {
    const days = demoDays();
    const summary = {
      resolvedAppLocale: resolvedAppLocale(),
      welcomed: state.welcomed,
      hasMeasurements: days.length > 0,
      appearance: state.settings.appearance,
      localePreference: state.settings.localePreference,
      sharedStoreState: sharedStoreState(),
      lumoAssistantInstalled: false,
    };
    if (days.length) summary.earliestDay = days[0].day;
    return summary;
  }

  function feedbackDraft(params) {
    const [version, macos, arch] = ["version", "macos", "arch"].map((key) => requireString(params, key));
    const subject = text("health.feedback.subject", { version });
    const body = [text("health.feedback.prompt"), "", text("health.feedback.screenshot"), "", "---",
      "Version: " + version, "macOS: " + macos, "Arch: " + arch, "Locale: " + resolvedAppLocale()].join("\n");
    return {
      url: "mailto:" + FEEDBACK_ADDRESS + "?subject=" + encodeURIComponent(subject) + "&body=" + encodeURIComponent(body),
      text: ["To: " + FEEDBACK_ADDRESS, "Subject: " + subject, "", body].join("\n"),
    };
  }

  function settingsGuide() {
    return {
      withingsHostsLine: withingsHostsLine(),
      withingsHostsCommand: "echo '" + withingsHostsLine() + "' | sudo tee -a /etc/hosts",
      redirects: { oura: "dodizavudi://oauth/oura", polar: "dodizavudi://oauth/polar", whoop: "dodizavudi://oauth/whoop" },
      appleSampleJson: JSON.stringify({ type: "lumo-health-day", day: "2026-03-01", steps: 8423, restingHr: 55, sleepMinutes: 452 }, null, 2),
      appleGuideSteps: [1, 2, 3].map((step) => text("main.guide.appleStep" + step)),
    };
  }

  function setLocale(params) {
    const preference = requireString(params, "preference");
    if (preference !== "system" && !isLanguageTag(preference)) throw invalidParams();
    changeSettings("settings", () => { state.settings.localePreference = preference; });
    return { resolvedAppLocale: resolvedAppLocale(), localePreference: preference };
  }

  function setProfile(params) {
    const patch = readProfilePatch(params);
    if (!patch) throw invalidParams();
    Object.assign(state.profile, patch);
    saveState();
    emit("settings.changed", { kind: "profile" });
    return profileFields();
  }

  function parseProfile(params) {
    const field = requireString(params, "field");
    const heightUnit = requireString(params, "heightUnit");
    if (PROFILE_RANGES[field] === undefined || !UNIT_OPTIONS.height.includes(heightUnit)) throw invalidParams();
    return parseProfileInput(field, requireString(params, "input"), heightUnit);
  }

  function setUnits(params) {
    const mac = rememberMac(params);
    const choices = readUnitChoices(params.choices);
    if (!choices) throw invalidParams();
    changeSettings("settings", () => { state.units = choices; });
    return unitsState(mac);
  }

  function setLayout(params) {
    const layout = readLayout(params);
    if (!layout) throw invalidParams();
    state.layout = layout;
    saveState();
    emit("layout.changed", layout);
    return layout;
  }

  // ---------------------------------------------------------------- link methods

  function daySummary(day) {
    return {
      day: day.day,
      steps: day.steps,
      activeKcal: day.activeKcal,
      restingHr: day.restingHr,
      hrvMs: day.hrvMs,
      weightKg: day.weightKg,
      sleepMinutes: day.sleep.minutes,
      workouts: day.workouts.map((workout) => ({ id: workout.id, sport: workout.sport, minutes: workout.minutes })),
    };
  }

  function findDay(params) {
    const key = requireString(params, "day");
    if (!/^\d{4}-\d{2}-\d{2}$/.test(key)) throw invalidParams();
    return demoDays().find((day) => day.day === key) || null;
  }

  function linkRange(params) {
    const count = params.days === undefined ? 7 : params.days;
    if (!Number.isInteger(count) || count < 1 || count > DEMO_DAYS) throw invalidParams();
    return { days: demoDays().slice(-count).map(daySummary) };
  }

  function linkText(params) {
    const day = findDay(params);
    if (!day) return { text: text("main.link.noData") };
    return { text: text("main.link.daySummary", { day: day.day, steps: day.steps, sleep: day.sleep.minutes, restingHr: day.restingHr }) };
  }

  function linkWorkout(params) {
    const id = requireString(params, "id");
    const workout = demoDays().flatMap((day) => day.workouts).find((candidate) => candidate.id === id);
    if (!workout) throw invalidParams();
    return workout;
  }

  function linkMeasurements() {
    const days = demoDays();
    return { count: measurementCount(days), firstDay: days.length ? days[0].day : null, lastDay: days.length ? days[days.length - 1].day : null };
  }

  function linkProfile() {
    const profile = {};
    for (const key of Object.keys(PROFILE_RANGES).concat("sex")) profile[key] = state.profile[key] === undefined ? null : state.profile[key];
    return profile;
  }

  // ---------------------------------------------------------------- method table

  const METHODS = {
    "core.hello": () => ({ coreVersion: CORE_VERSION, appName: APP_NAME, schemaVersion: SCHEMA_VERSION, protocolVersion: PROTOCOL_VERSION, builtinWithings: false, builtinStrava: false }),
    "settings.get": () => settingsSummary(),
    "i18n.messages": (params) => {
      const locale = supportedTag(requireString(params, "locale"));
      return { locale, messages: __lhCoreTexts[textLanguage(locale)] };
    },
    "feedback.compose": feedbackDraft,
    "settings.action": settingsAction,
    "withings.complete": (params) => {
      requireString(params, "url");
      return { ok: false };
    },
    "units.get": (params) => unitsState(rememberMac(params)),
    "units.set": setUnits,
    "profile.get": () => profileFields(),
    "profile.set": setProfile,
    "profile.parse": parseProfile,
    "layout.get": () => state.layout,
    "layout.set": setLayout,
    "locale.set": setLocale,
    "welcome.done": () => {
      state.welcomed = true;
      saveState();
      return { welcomed: true };
    },
    "settings.guide": () => settingsGuide(),
    "onboarding.lumoOrigin": () => ({ fromLumo: false, sources: [] }),
    "backup.create": createBackup,
    "backup.restore": restoreBackup,
    "fetch.pause": (params) => {
      if (typeof params.paused !== "boolean") throw invalidParams();
      fetchPaused = params.paused;
      return { paused: fetchPaused };
    },
    "fetch.state": () => ({ paused: fetchPaused, syncing: importRunning() }),
    "link.range": linkRange,
    "link.day": (params) => {
      const day = findDay(params);
      return { day: day ? daySummary(day) : null };
    },
    "link.daySleep": (params) => {
      const day = findDay(params);
      return { nights: day ? [day.sleep] : [] };
    },
    "link.text": linkText,
    "link.measurements": linkMeasurements,
    "link.workout": linkWorkout,
    "link.profile": linkProfile,
    "link.settings": () => ({ units: effectiveUnits(), locale: resolvedAppLocale(), appearance: state.settings.appearance }),
    "link.legacyImport": () => { throw coreFailure("setup_needed"); },
  };

  // ---------------------------------------------------------------- line protocol

  function answer(id, result) {
    host.write(JSON.stringify({ jsonrpc: "2.0", id, result }));
  }

  function answerError(id, code, message) {
    host.write(JSON.stringify({ jsonrpc: "2.0", id, error: { code, message } }));
  }

  // Error answers name the method's fault only; parameters never reach an answer or a log line.
  function handleLine(line) {
    let message;
    try {
      message = JSON.parse(line);
    } catch (error) {
      answerError(null, -32700, "Parse error");
      return;
    }
    const id = isObject(message) && (Number.isInteger(message.id) || isText(message.id)) ? message.id : null;
    if (!isObject(message) || message.jsonrpc !== "2.0" || !isText(message.method) || id === null) {
      answerError(id, -32600, "Invalid Request");
      return;
    }
    if (!Object.prototype.hasOwnProperty.call(METHODS, message.method)) {
      answerError(id, -32601, "Method not found");
      return;
    }
    const params = message.params === undefined ? {} : message.params;
    Promise.resolve()
      .then(() => {
        if (!isObject(params)) throw invalidParams();
        return METHODS[message.method](params);
      })
      .then((result) => answer(id, result), (error) => {
        if (error instanceof CoreError) {
          answerError(id, error.code, error.message);
          return;
        }
        if (error instanceof HostError) {
          report("file error " + error.code + " in " + message.method);
          answerError(id, -32000, "FileSystemError");
          return;
        }
        if (typeof host.reportCrash === "function") host.reportCrash(error);
        answerError(id, -32603, "Internal error");
      });
  }

  function start(options) {
    host = options;
    emit("startup.progress", { step: "state" });
    state = loadState();
    unlockSharedStore();
    emit("startup.progress", { step: "data" });
    demoDays();  // builds the span once, before the first request needs it
    emit("startup.progress", { step: "done" });
    emit("ready", { coreVersion: CORE_VERSION, protocolVersion: PROTOCOL_VERSION });
  }

  globalThis.__lhCore = { start, handleLine };
})();
