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

  // Placeholders without a value stay as they are, except {app}, which names the application.
  function fill(template, values) {
    return template.replace(/\{([A-Za-z0-9_]+)\}/g, (whole, name) =>
      Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : name === "app" ? APP_NAME : whole);
  }

  function text(key, values) {
    resolvedAppLocale();
    const table = __lhCoreTexts[localeMemo.language];
    const template = table[key] !== undefined ? table[key] : __lhCoreTexts.en[key];
    if (template === undefined) return key;
    return template.includes("{") ? fill(template, values || {}) : template;
  }

  function isLanguageTag(tag) {
    return typeof tag === "string" && /^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(tag);
  }

  // The locale whose texts the core uses: the preference (or the system's tag), kept as a tag when its
  // language has a table, else English.
  let localeMemo = { preference: null, locale: "en", language: "en" };

  function resolvedAppLocale() {
    const preference = state.settings.localePreference;
    if (localeMemo.preference !== preference) {
      const locale = supportedTag((preference === "system" ? host.systemLocaleTag : preference).replace(/_/g, "-").split(".")[0]);
      localeMemo = { preference, locale, language: textLanguage(locale) };
    }
    return localeMemo.locale;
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

  // Days are numbered by their local calendar date, so a number stays one calendar day across clock changes.
  const dayNumberOf = (date) => Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86400000);
  const dateOfNumber = (number) => {
    const utc = new Date(number * 86400000);
    return new Date(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate());
  };
  const keyOfNumber = (number) => dayKey(dateOfNumber(number));

  // The day number of a "YYYY-MM-DD" text, or null when it names no calendar day.
  function numberOfKey(key) {
    const match = isText(key) ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(key) : null;
    if (!match) return null;
    const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
    const number = Math.round(Date.UTC(year, month - 1, day) / 86400000);
    return keyOfNumber(number) === key ? number : null;
  }

  const pad2 = (n) => String(n).padStart(2, "0");
  const localMinuteKey = (ms) => {
    const at = new Date(ms);
    return dayKey(at) + "T" + pad2(at.getHours()) + ":" + pad2(at.getMinutes());
  };

  const SPORTS = ["running", "cycling", "walking", "strength"];
  const SPEED_KMH = { running: 10.5, cycling: 26, walking: 5.2, strength: 0 };

  function demoDay(date) {
    const dayNumber = dayNumberOf(date);
    const r = (salt) => dayRandom(dayNumber, salt);
    const weekend = date.getDay() === 0 || date.getDay() === 6;
    const sleepMinutes = Math.round(400 + r(1) * 90 + (weekend ? 30 : 0));
    const bedtime = new Date(date.getFullYear(), date.getMonth(), date.getDate() - 1, 22, 15 + Math.floor(r(2) * 75));
    const day = {
      day: dayKey(date),
      number: dayNumber,
      steps: Math.round(5200 + r(3) * 7800 + (weekend ? 1500 : 0)),
      activeKcal: Math.round(280 + r(4) * 420),
      restingHr: Math.round(52 + r(5) * 8),
      hrvMs: Math.round(38 + r(6) * 30),
      weightKg: Math.round((74.5 + Math.sin(dayNumber / 45) * 1.2 + r(7) * 0.6) * 10) / 10,
      bodyFatPct: Math.round((18.5 + Math.sin(dayNumber / 60) * 1.5 + r(14) * 0.8) * 10) / 10,
      sleep: { start: bedtime.getTime(), end: bedtime.getTime() + (sleepMinutes + 25) * 60000, minutes: sleepMinutes },
      deepMinutes: Math.round(sleepMinutes * (0.13 + r(15) * 0.08)),
      remMinutes: Math.round(sleepMinutes * (0.18 + r(16) * 0.06)),
      workouts: [],
    };
    if (r(8) < 0.42) {
      const sport = SPORTS[Math.floor(r(9) * 4)];
      const minutes = Math.round(30 + r(10) * 60);
      const startAt = new Date(date.getFullYear(), date.getMonth(), date.getDate(), 17, Math.floor(r(11) * 90)).getTime();
      day.workouts.push({
        id: "demo-" + day.day,
        start: localMinuteKey(startAt),
        sport,
        startAt,
        end: startAt + minutes * 60000,
        minutes,
        distanceKm: Math.round(SPEED_KMH[sport] * (minutes / 60) * (0.9 + r(12) * 0.2) * 100) / 100,
        avgHr: Math.round(120 + r(13) * 35),
        kcal: Math.round(minutes * (6 + r(17) * 5)),
      });
    }
    return day;
  }

  const MEASUREMENTS_PER_DAY = 8;
  const MEASUREMENTS_PER_WORKOUT = 5;
  const DEMO_SPAN_DAYS = 3653;   // ten years: dashboards keep years of history and must stay fast with it

  let demoCache = { today: null, days: [], first: 0 };

  // The span ends today; it is built again once the date has moved on. A host may ask for a shorter span.
  function demoDays() {
    if (state.healthData !== "demo") return [];
    const today = new Date();
    if (demoCache.today !== dayKey(today)) {
      const span = Number.isInteger(host.demoDays) && host.demoDays > 0 ? Math.min(host.demoDays, DEMO_SPAN_DAYS) : DEMO_SPAN_DAYS;
      const days = [];
      for (let back = span - 1; back >= 0; back--) {
        days.push(demoDay(new Date(today.getFullYear(), today.getMonth(), today.getDate() - back)));
      }
      demoCache = { today: dayKey(today), days, first: days[0].number };
    }
    return demoCache.days;
  }

  // The stored day of a day number, or null outside the data (or for no number).
  function dayAt(number) {
    if (number === null) return null;
    const days = demoDays();
    const index = number - demoCache.first;
    return index >= 0 && index < days.length ? days[index] : null;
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
      widgetLayout: readWidgetLayout(value.widgetLayout),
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

  // A locked store answers as a locked action, so a data repair stops instead of counting a failure.
  async function rereadInbox() {
    if (sharedLock) return lockedAnswer();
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
  const lockedAnswer = () => ({ ok: false, message: text("main.shared.locked"), locked: true });

  function saveCredential(change) {
    if (sharedLock) return lockedAnswer();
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

  // ---------------------------------------------------------------- display formats

  const formatters = new Map();

  // Intl formatters are costly to make and are reused per locale; a tag Intl refuses falls back to English.
  function formatter(kind, name, options) {
    const locale = resolvedAppLocale();
    const key = kind + "|" + name + "|" + locale;
    if (!formatters.has(key)) {
      const make = (tag) => kind === "number" ? new Intl.NumberFormat(tag, options) : new Intl.DateTimeFormat(tag, Object.assign({ timeZone: "UTC" }, options));
      let made;
      try {
        made = make(locale);
      } catch (error) {
        made = make("en");
      }
      formatters.set(key, made);
    }
    return formatters.get(key);
  }

  const formatNumberIn = (value, digits) => formatter("number", digits, { minimumFractionDigits: digits, maximumFractionDigits: digits }).format(value);

  const DAY_STYLES = {
    short: { day: "numeric", month: "short" },
    weekday: { weekday: "short", day: "numeric", month: "short" },
    long: { weekday: "long", day: "numeric", month: "long", year: "numeric" },
    full: { day: "numeric", month: "short", year: "numeric" },
    month: { month: "short", year: "numeric" },
  };
  const formatDay = (number, style) => formatter("date", style, DAY_STYLES[style]).format(new Date(number * 86400000));

  const clockText = (ms) => {
    const at = new Date(ms);
    return pad2(at.getHours()) + ":" + pad2(at.getMinutes());
  };
  const durationText = (minutes) => {
    const whole = Math.round(minutes);
    return text("main.format.duration", { h: Math.floor(whole / 60), m: pad2(whole % 60) });
  };
  const elapsedText = (minutes) => Math.floor(minutes) + ":" + pad2(Math.round((minutes % 1) * 60) % 60);
  const withUnit = (key, value, digits) => text(key, { value: formatNumberIn(value, digits) });

  // ---------------------------------------------------------------- measures

  const WEIGHT_PER_KG = { kg: 1, lb: 2.20462, st: 1 / 6.35029 };
  const DISTANCE_PER_KM = { km: 1, mi: 0.621371 };
  const workoutSum = (field) => (day) => day.workouts.reduce((sum, workout) => sum + workout[field], 0);

  // Every figure the dashboard shows, in the units the user reads: how a day gives it, how it reads, and
  // whether a period adds its days up (else it averages them).
  function measures() {
    const units = effectiveUnits();
    const weightFactor = WEIGHT_PER_KG[units.weight];
    const distanceFactor = DISTANCE_PER_KM[units.distance];
    const distanceKey = "main.format.distance." + units.distance;
    const table = {
      sleep: { of: (day) => day.sleep.minutes, format: durationText, color: "#6f6cd9" },
      deepSleep: { of: (day) => day.deepMinutes, format: durationText, color: "#3f3ca8" },
      steps: { of: (day) => day.steps, format: (value) => formatNumberIn(value, 0), color: "#2fa36b" },
      activeKcal: { of: (day) => day.activeKcal, format: (value) => withUnit("main.format.kcal", value, 0), color: "#e0833a" },
      workoutMinutes: { of: workoutSum("minutes"), format: durationText, color: "#e86a33", adds: true },
      distance: { of: (day) => workoutSum("distanceKm")(day) * distanceFactor, format: (value) => withUnit(distanceKey, value, 1), color: "#d9862b", adds: true },
      weight: { of: (day) => day.weightKg * weightFactor, format: (value) => withUnit("main.format.weight." + units.weight, value, 1), color: "#2a9d9a", latest: true },
      bodyFat: { of: (day) => day.bodyFatPct, format: (value) => withUnit("main.format.percent", value, 1), color: "#5bb5b0" },
      restingHr: { of: (day) => day.restingHr, format: (value) => withUnit("main.format.bpm", value, 0), color: "#d9475a" },
      hrv: { of: (day) => day.hrvMs, format: (value) => withUnit("main.format.ms", value, 0), color: "#b0479e" },
    };
    // Long periods repeat the same few values thousands of times; each is formatted once per answer.
    for (const measure of Object.values(table)) measure.format = remembered(measure.format);
    return Object.assign(table, { units });
  }

  function remembered(format) {
    const texts = new Map();
    return (value) => {
      if (!texts.has(value)) texts.set(value, format(value));
      return texts.get(value);
    };
  }

  const measureName = (id) => text("main.measure." + id);

  // The stored days from day number `from` to `to`, both included.
  function daysBetween(from, to) {
    const days = demoDays();
    return days.slice(Math.max(from - demoCache.first, 0), Math.max(to - demoCache.first + 1, 0));
  }

  // A period's figure: the sum or the mean of its days, the last day's value for a latest measure, or null
  // without days.
  function figure(measure, from, to) {
    const days = daysBetween(from, to);
    if (days.length === 0) return null;
    if (measure.latest) return measure.of(days[days.length - 1]);
    const total = days.reduce((sum, day) => sum + measure.of(day), 0);
    return measure.adds ? total : total / days.length;
  }

  const rounded = (value) => value === null ? null : Math.round(value * 10) / 10;

  // ---------------------------------------------------------------- periods and comparison

  const RANGE_CHOICES = [[7, "d7"], [14, "d14"], [30, "d30"], [90, "d90"], [365, "d365"], [-1, "year"], [0, "all"]];
  const COMPARE_KINDS = ["previous", "lastYear", "custom"];
  const MAX_PERIOD_DAYS = 36600;

  const todayNumber = () => dayNumberOf(new Date());

  // -1 is the year so far, 0 the whole history; any other count ends today.
  function readPeriod(days) {
    if (!Number.isInteger(days) || days < -1 || days > MAX_PERIOD_DAYS) throw invalidParams();
    const to = todayNumber();
    if (days > 0) return { days, from: to - days + 1, to };
    if (days === -1) return { days, from: dayNumberOf(new Date(new Date().getFullYear(), 0, 1)), to };
    return { days, from: demoDays().length ? demoCache.first : to, to };
  }

  function readCompare(compare) {
    if (compare === undefined || compare === null) return null;
    if (!isObject(compare) || !COMPARE_KINDS.includes(compare.kind)) throw invalidParams();
    for (const key of ["fromDay", "toDay"]) {
      if (compare[key] !== undefined && compare[key] !== null && !isText(compare[key])) throw invalidParams();
    }
    return compare;
  }

  const shiftYears = (number, years) => {
    const date = dateOfNumber(number);
    return dayNumberOf(new Date(date.getFullYear() + years, date.getMonth(), date.getDate()));
  };

  // The compared period of a kind, or null when the request does not name a usable one.
  function comparedRange(kind, period, request) {
    if (kind === "previous") return { from: 2 * period.from - period.to - 1, to: period.from - 1 };
    if (kind === "lastYear") return { from: shiftYears(period.from, -1), to: shiftYears(period.to, -1) };
    const from = request ? numberOfKey(request.fromDay) : null;
    const to = request ? numberOfKey(request.toDay) : null;
    return from !== null && to !== null && from <= to ? { from, to } : null;
  }

  const hasDataIn = (range) => range !== null && daysBetween(range.from, range.to).length > 0;
  const rangeText = (range) => text("main.format.range", { from: formatDay(range.from, "full"), to: formatDay(range.to, "full") });

  function compareAnswer(period, request, active) {
    const options = COMPARE_KINDS.map((kind) => {
      const range = comparedRange(kind, period, request && request.kind === kind ? request : null);
      const option = { kind, label: text("main.compare." + kind), disabled: kind !== "custom" && !hasDataIn(range) };
      if (range) Object.assign(option, { fromDay: keyOfNumber(range.from), toDay: keyOfNumber(range.to), hint: rangeText(range) });
      return option;
    });
    const answer = {
      dialog: { live: rangeText(period), liveFrom: keyOfNumber(period.from), liveTo: keyOfNumber(period.to), locale: resolvedAppLocale(), options },
    };
    if (active) {
      answer.active = { kind: request.kind, fromDay: keyOfNumber(active.from), toDay: keyOfNumber(active.to), chip: text("main.compare.chip", { range: rangeText(active) }) };
    }
    return answer;
  }

  // Charts show days up to three months, weeks up to a good year and months beyond.
  function buckets(period) {
    const length = period.to - period.from + 1;
    const list = [];
    if (length <= 400) {
      const step = length <= 92 ? 1 : 7;
      for (let from = period.from; from <= period.to; from += step) list.push({ from, to: Math.min(from + step - 1, period.to), step });
      return list;
    }
    for (let month = dateOfNumber(period.from); dayNumberOf(month) <= period.to; month = new Date(month.getFullYear(), month.getMonth() + 1, 1)) {
      const from = Math.max(dayNumberOf(new Date(month.getFullYear(), month.getMonth(), 1)), period.from);
      const to = Math.min(dayNumberOf(new Date(month.getFullYear(), month.getMonth() + 1, 0)), period.to);
      list.push({ from, to, step: 30 });
    }
    return list;
  }

  const bucketLabel = (bucket) => bucket.step === 1 ? formatDay(bucket.from, "weekday")
    : bucket.step === 7 ? text("main.format.week", { day: formatDay(bucket.from, "full") }) : formatDay(bucket.from, "month");
  const bucketTick = (bucket) => formatDay(bucket.from, bucket.step === 30 ? "month" : "short");

  // ---------------------------------------------------------------- dashboard sections

  const CHART_SECTIONS = [
    { id: "sleep", icon: "moon", tone: "indigo", topic: "sleep", halfWidth: false, tabs: [["duration", "sleep", "bar"], ["deep", "deepSleep", "bar"]] },
    { id: "body", icon: "body", tone: "teal", topic: "body", halfWidth: true, tabs: [["weight", "weight", "line"], ["bodyFat", "bodyFat", "line"]] },
    { id: "activity", icon: "steps", tone: "green", topic: "activity", halfWidth: false, tabs: [["steps", "steps", "bar"], ["activeKcal", "activeKcal", "bar"]] },
    { id: "workoutChart", icon: "flame", tone: "orange", topic: "workout", halfWidth: true, tabs: [["minutes", "workoutMinutes", "bar"], ["distance", "distance", "bar"]] },
    { id: "vitals", icon: "pulse", tone: "red", topic: "vitals", halfWidth: true, tabs: [["restingHr", "restingHr", "line"], ["hrv", "hrv", "line"]] },
  ];
  const CHART_SECTION_IDS = ["sleep", "body", "activity", "nutrition", "workoutChart", "vitals"];
  const HALF_WIDTH = new Set(CHART_SECTIONS.filter((chart) => chart.halfWidth).map((chart) => chart.id));
  const COMPARE_COLOR = "#8e8e93";
  const TICK_COUNT = 5;

  function seriesOf(key, name, color, kind, values, dashed) {
    return { key, name, color, kind, strokeWidth: kind === "bar" ? 0 : 2, dots: false, hidden: false, values, dashed };
  }

  // The value axis: bars grow from zero, lines get a margin around their values.
  function valueAxis(values, bars, format) {
    const present = values.filter((value) => value !== null);
    let low = present.length ? Math.min(...present) : 0;
    let high = present.length ? Math.max(...present) : 1;
    const margin = Math.max((high - low) * 0.1, Math.abs(high) * 0.02, 0.5);
    low = bars ? 0 : low - margin;
    high += margin;
    const ticks = [0, 0.5, 1].map((share) => low + (high - low) * share).map((y) => ({ y: rounded(y), text: format(y) }));
    return { yDomain: [rounded(low), rounded(high)], yTicks: ticks };
  }

  const PLAIN_LOOK = { shape: (values) => values, baseline: false };
  const meanOf = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

  // One tab of a chart; the look (the focus view's tools) may reshape the values and add a baseline.
  function chartTab(tabId, measureId, kind, context, look = PLAIN_LOOK) {
    const measure = context.measures[measureId];
    const name = measureName(measureId);
    const values = look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from, bucket.to))));
    const compared = context.shift === null ? null
      : look.shape(context.buckets.map((bucket) => rounded(figure(measure, bucket.from + context.shift, bucket.to + context.shift))));
    const series = [seriesOf(tabId, name, measure.color, kind, values, false)];
    const legend = [{ name, color: measure.color, kind: kind === "bar" ? "bar" : "line" }];
    if (compared) {
      series.push(seriesOf(tabId + ".compare", text("main.compare.series"), COMPARE_COLOR, "line", compared, true));
      legend.push({ name: text("main.compare.series"), color: COMPARE_COLOR, kind: "line" });
    }
    const shown = values.filter((value) => value !== null);
    if (look.baseline && shown.length) {
      series.push(seriesOf(tabId + ".baseline", text("main.focus.baseline"), COMPARE_COLOR, "refLine", values.map(() => rounded(meanOf(shown))), true));
      legend.push({ name: text("main.focus.baseline"), color: COMPARE_COLOR, kind: "line" });
    }
    const valueText = (value) => value === null ? text("main.format.noValue") : measure.format(value);
    const points = context.buckets.map((bucket, index) => {
      const rows = [{ name, color: measure.color, text: valueText(values[index]) }];
      if (compared) rows.push({ name: text("main.compare.series"), color: COMPARE_COLOR, text: valueText(compared[index]) });
      return { day: keyOfNumber(bucket.from), date: bucketLabel(bucket), rows };
    });
    const last = context.buckets.length - 1;
    const tickIndexes = [...new Set(Array.from({ length: Math.min(TICK_COUNT, last + 1) }, (_, k) => Math.round(k * last / Math.max(TICK_COUNT - 1, 1))))];
    const xTicks = tickIndexes.map((index) => ({ index, text: bucketTick(context.buckets[index]), anchor: index === 0 ? "start" : index === last ? "end" : "middle" }));
    const present = values.filter((value) => value !== null);
    const footer = present.length === 0 ? [{ text: text("health.chart.emptyDays") }] : [
      { label: text("main.chart.average"), value: measure.format(meanOf(present)) },
      { label: text("main.chart.lowest"), value: measure.format(Math.min(...present)) },
      { label: text("main.chart.highest"), value: measure.format(Math.max(...present)) },
    ];
    return Object.assign({ id: tabId, label: name, footer, legend, xTicks, zeroLine: false, series, points }, valueAxis(values.concat(compared || []), kind === "bar", measure.format));
  }

  function chartSection(chart, context) {
    return {
      id: chart.id,
      title: text("health.layout.section." + chart.id),
      halfWidth: chart.halfWidth,
      chart: { icon: chart.icon, tone: chart.tone, topic: chart.topic, defaultTab: chart.tabs[0][0], tabs: chart.tabs.map(([tabId, measureId, kind]) => chartTab(tabId, measureId, kind, context)) },
    };
  }

  const sportName = (sport) => text(sport === "walking" ? "health.sport.walkingTab" : "health.sport." + sport);

  function trainingSection(context) {
    const workouts = daysBetween(context.period.from, context.period.to).flatMap((day) => day.workouts);
    const minutes = workouts.reduce((sum, workout) => sum + workout.minutes, 0);
    const bySport = new Map();
    for (const workout of workouts) bySport.set(workout.sport, (bySport.get(workout.sport) || 0) + 1);
    const top = [...bySport.entries()].sort((a, b) => b[1] - a[1])[0];
    const chip = (key, value) => ({ label: text("main.training." + key), value, tooltip: text("main.training." + key + "Tip", { value }) });
    const chips = [
      chip("count", formatNumberIn(workouts.length, 0)),
      chip("time", durationText(minutes)),
      chip("distance", context.measures.distance.format(figure(context.measures.distance, context.period.from, context.period.to) || 0)),
    ];
    if (top) chips.push(chip("topSport", sportName(top[0])));
    return {
      id: "training",
      title: text("health.layout.section.training"),
      spoken: chips.map((item) => item.label + ": " + item.value).join(", "),
      chips,
    };
  }

  const DAY_TABLE_MEASURES = ["sleep", "steps", "restingHr", "hrv", "weight"];

  function workoutsText(workouts, full) {
    return workouts.map((workout) => full ? text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }) : sportName(workout.sport)).join(", ");
  }

  // One row per day of the period, newest first.
  function dayTableSection(context) {
    const columns = [{ key: "day", label: text("main.dayTable.day"), sortable: true }]
      .concat(DAY_TABLE_MEASURES.map((key) => ({ key, label: measureName(key), sortable: true })))
      .concat([{ key: "workouts", label: text("health.workouts.title"), sortable: false }]);
    const rows = daysBetween(context.period.from, context.period.to).reverse().map((day) => {
      const label = formatDay(day.number, "weekday");
      const cells = [{ key: "day", text: label, sort: day.day }].concat(DAY_TABLE_MEASURES.map((key) => {
        const value = context.measures[key].of(day);
        return { key, text: context.measures[key].format(value), sort: rounded(value) };
      }));
      const row = { day: day.day, label, cells, workoutsShort: day.workouts.length ? workoutsText(day.workouts, false) : "–" };
      if (day.workouts.length) row.workoutsFull = workoutsText(day.workouts, true);
      return row;
    });
    return {
      id: "dayTable",
      title: text("health.layout.section.dayTable"),
      subtitle: text("main.dayTable.subtitle", { count: formatNumberIn(rows.length, 0) }),
      columns,
      rows,
      compactColumns: ["day", "sleep", "steps"],
    };
  }

  function sourcesSection() {
    const days = demoDays();
    const lines = days.length
      ? [text("main.source.demo", { rows: formatNumberIn(measurementCount(days), 0), day: formatDay(days[days.length - 1].number, "full") })]
      : [text("main.source.empty")];
    return { id: "sources", title: text("health.layout.section.sources"), lines, rule: text("main.sources.rule"), disclaimer: text("health.disclaimer") };
  }

  const emptyHint = () => ({ text: text("main.dashboard.emptyPeriod"), settingsLabel: text("main.dashboard.openStatus") });

  // The section element of a layout id, or null when there is nothing to show for it.
  function sectionFor(id, context) {
    if (!context.hasDays) return id === "sources" ? sourcesSection() : null;
    if (id === "training") return trainingSection(context);
    if (id === "dayTable") return dayTableSection(context);
    if (id === "sources") return sourcesSection();
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === id);
    return chart ? chartSection(chart, context) : null;
  }

  // The stored order, completed by the sections it leaves out, so that every section can be placed.
  function effectiveLayout() {
    const order = state.layout.order.concat(SECTION_IDS.filter((id) => !state.layout.order.includes(id)));
    return { order, hidden: state.layout.hidden };
  }

  // ---------------------------------------------------------------- the dashboard answer

  // [KPI id and measure, group, section it opens, chart tab]
  const KPIS = [
    ["sleep", "sleep", "sleep", "duration"],
    ["steps", "activity", "activity", "steps"],
    ["activeKcal", "activity", "activity", "activeKcal"],
    ["workoutMinutes", "workout", "workoutChart", "minutes"],
    ["weight", "body", "body", "weight"],
    ["restingHr", "vitals", "vitals", "restingHr"],
    ["hrv", "vitals", "vitals", "hrv"],
  ];
  const SECTION_PAGES = { sleep: "sleep", body: "body", activity: "activity", nutrition: "activity", vitals: "vitals", workoutChart: "workout", training: "workout" };
  const LOWER_IS_BETTER = new Set(["restingHr"]);
  const FLAT_SHARE = 0.02;

  // The change of a figure against the reference period, or null when either has no value.
  function change(measureId, context) {
    const measure = context.measures[measureId];
    const now = figure(measure, context.period.from, context.period.to);
    const before = context.reference ? figure(measure, context.reference.from, context.reference.to) : null;
    if (now === null || before === null || before === 0) return null;
    const share = (now - before) / Math.abs(before);
    const trend = Math.abs(share) < FLAT_SHARE ? "flat" : share > 0 ? "up" : "down";
    const percent = (share > 0 ? "+" : "") + formatNumberIn(share * 100, 0) + " %";
    const tone = trend === "flat" ? "neutral" : (trend === "up") !== LOWER_IS_BETTER.has(measureId) ? "good" : "bad";
    return { trend, symbol: { up: "↑", down: "↓", flat: "→" }[trend], label: text(context.compared ? "main.kpi.trendCompare" : "main.kpi.trendPrevious", { change: percent }), tone };
  }

  function kpi([id, group, section], context) {
    const value = figure(context.measures[id], context.period.from, context.period.to);
    const item = { id, label: measureName(id), value: value === null ? text("main.format.noValue") : context.measures[id].format(value), group };
    const moved = change(id, context);
    if (moved) Object.assign(item, { trend: moved.trend, trendLabel: moved.label, trendSymbol: moved.symbol });
    if (!context.layout.hidden.includes(section)) item.targetSection = section;
    return item;
  }

  const SPARK_POINTS = 14;

  // One widget per headline figure, with a spark line of its last buckets on the unit scale.
  function widget(entry, context) {
    const [id, group, section, tab] = entry;
    const measure = context.measures[id];
    const recent = context.buckets.slice(-SPARK_POINTS);
    const values = recent.map((bucket) => figure(measure, bucket.from, bucket.to));
    const present = values.filter((value) => value !== null);
    const low = Math.min(...present);
    const span = Math.max(...present) - low || 1;
    const item = { id: "kpi." + id, page: SECTION_PAGES[section], size: "small", group: text("main.widgets.group." + group), title: measureName(id), hasData: present.length > 0 };
    if (present.length) {
      const headline = kpi(entry, context);
      item.value = headline.value;
      item.spark = {
        kind: measure.adds || id === "steps" ? "bars" : "line",
        points: values.map((value) => value === null ? null : rounded((value - low) / span * 100) / 100),
        color: measure.color,
        tips: recent.map((bucket, index) => values[index] === null ? null : { date: bucketLabel(bucket), value: measure.format(values[index]) }),
      };
      const moved = change(id, context);
      if (moved) Object.assign(item, { trendText: moved.symbol + " " + moved.label, trendTone: moved.tone });
    }
    item.focus = { section, tab };
    return item;
  }

  function editView(context) {
    const sections = context.layout.order.map((id) => {
      const name = text("health.layout.section." + id);
      const hidden = context.layout.hidden.includes(id);
      const row = {
        id,
        name,
        hidden,
        halfWidth: HALF_WIDTH.has(id),
        moveLabel: text("main.layout.move", { name }),
        toggleLabel: text(hidden ? "health.layout.show" : "health.layout.hide", { name }),
        empty: text("main.layout.emptySection"),
      };
      if (hidden) row.hiddenTag = text("health.layout.hiddenTag");
      const content = context.sections.get(id);
      if (content) row.content = content;
      return row;
    });
    return { hint: text("main.layout.hint"), reset: text("health.layout.reset"), done: text("health.layout.done"), sections };
  }

  function canSync() {
    const credentials = secretsStatus();
    return Boolean(state.settings.healthInboxFolder) || Object.keys(credentials).some((key) => credentials[key] === true);
  }

  // What every answer of a period and comparison works from.
  function periodContext(params) {
    const period = readPeriod(params.days);
    const request = readCompare(params.compare);
    const active = request ? comparedRange(request.kind, period, request) : null;
    return {
      period,
      request,
      active,
      measures: measures(),
      buckets: buckets(period),
      shift: active ? active.from - period.from : null,
      reference: active || comparedRange("previous", period, null),
      compared: Boolean(active),
      hasDays: daysBetween(period.from, period.to).length > 0,
      layout: effectiveLayout(),
    };
  }

  function dashboardView(params) {
    for (const flag of ["editing", "widgets"]) {
      if (params[flag] !== undefined && typeof params[flag] !== "boolean") throw invalidParams();
    }
    const context = periodContext(params);
    const { period, request, active, layout } = context;
    const built = new Map();
    for (const id of layout.order) {
      const section = sectionFor(id, context);
      if (section) built.set(id, section);
    }
    context.sections = built;
    const visible = layout.order.filter((id) => !layout.hidden.includes(id) && built.has(id)).map((id) => built.get(id));
    if (!context.hasDays && layout.order.some((id) => CHART_SECTIONS.some((chart) => chart.id === id) && !layout.hidden.includes(id))) {
      visible.unshift(Object.assign({ id: "emptyCharts" }, emptyHint()));
    }
    const demo = state.healthData === "demo";
    const view = {
      title: text("main.dashboard.title"),
      subtitle: rangeText(period),
      days: period.days,
      ranges: RANGE_CHOICES.map(([days, key]) => ({ days, label: text("main.range." + key), selected: days === period.days })),
      demo,
      canSync: canSync(),
      hasData: demoDays().length > 0,
      kpis: context.hasDays ? KPIS.map((entry) => kpi(entry, context)) : [],
      sections: visible,
      compare: compareAnswer(period, request, active),
    };
    if (demo) view.demoBanner = { text: text("main.dashboard.demoBanner"), stopLabel: text("main.dashboard.demoStop") };
    if (layout.order.every((id) => layout.hidden.includes(id))) view.allHidden = { text: text("main.dashboard.allHidden"), linkLabel: text("health.layout.customize") };
    if (!context.hasDays) view.emptyPeriod = emptyHint();
    if (params.editing === true) view.edit = editView(context);
    if (params.widgets === true) {
      view.widgets = context.hasDays ? KPIS.map((entry) => widget(entry, context)) : [];
      if (state.widgetLayout) view.widgetLayout = state.widgetLayout;
    }
    return view;
  }

  // ---------------------------------------------------------------- chart focus

  const FOCUS_VIEWS = ["trend", "cumulative"];
  const SMOOTHING_WINDOWS = [0, 3, 7];

  function readFocusRequest(params) {
    const valid = CHART_SECTION_IDS.includes(params.section) && isText(params.tab) && Number.isInteger(params.smoothing) && params.smoothing >= 0
      && typeof params.baseline === "boolean" && FOCUS_VIEWS.includes(params.view) && (params.workout === undefined || isText(params.workout));
    if (!valid) throw invalidParams();
    return params;
  }

  // Each value becomes the mean of the window of values up to it.
  function smoothed(values, window) {
    if (window <= 1) return values;
    return values.map((value, index) => {
      const present = values.slice(Math.max(index - window + 1, 0), index + 1).filter((item) => item !== null);
      return value === null || present.length === 0 ? value : rounded(meanOf(present));
    });
  }

  function runningSums(values) {
    let total = 0;
    return values.map((value) => value === null ? null : rounded(total += value));
  }

  // The focused chart's tab as the request asks for it, or null for a section without data.
  function focusTab(params) {
    const request = readFocusRequest(params);
    const context = periodContext(params);
    const chart = CHART_SECTIONS.find((candidate) => candidate.id === request.section);
    if (!chart || !context.hasDays) return null;
    const [tabId, measureId, kind] = chart.tabs.find(([id]) => id === request.tab) || chart.tabs[0];
    const look = {
      shape: request.view === "cumulative" ? runningSums : (values) => smoothed(values, request.smoothing),
      baseline: request.baseline,
    };
    return { request, chart, measure: context.measures[measureId], tab: chartTab(tabId, measureId, kind, context, look) };
  }

  // The statistics of the points from index `from` to `to` of each drawn series.
  function rangeStats({ tab, measure }, from, to) {
    const dateAt = (index) => tab.points[index].date;
    const rows = tab.series.filter((series) => series.kind !== "refLine").map((series) => {
      const present = series.values.map((value, index) => ({ value, index })).slice(from, to + 1).filter((item) => item.value !== null);
      if (present.length === 0) return { name: series.name, color: series.color, empty: text("main.focus.noValues") };
      const sorted = present.slice().sort((a, b) => a.value - b.value);
      const middle = sorted.length >> 1;
      const median = sorted.length % 2 ? sorted[middle].value : (sorted[middle - 1].value + sorted[middle].value) / 2;
      const cells = {
        avg: measure.format(meanOf(present.map((item) => item.value))),
        median: measure.format(median),
        min: measure.format(sorted[0].value),
        minDate: dateAt(sorted[0].index),
        max: measure.format(sorted[sorted.length - 1].value),
        maxDate: dateAt(sorted[sorted.length - 1].index),
        coverage: text("main.focus.coverage", { n: present.length, total: to - from + 1 }),
      };
      return { name: series.name, color: series.color, cells };
    });
    const head = { avg: text("main.chart.average"), median: text("main.focus.median"), min: text("main.chart.lowest"), max: text("main.chart.highest") };
    const range = text("main.format.range", { from: dateAt(from), to: dateAt(to) });
    const copied = [range].concat(rows.map((row) => row.cells
      ? [row.name, head.avg + " " + row.cells.avg, head.median + " " + row.cells.median, head.min + " " + row.cells.min, head.max + " " + row.cells.max].join("\t")
      : row.name + "\t" + row.empty)).join("\n");
    return {
      range,
      table: { head, rows },
      copy: { label: text("main.focus.copy"), copied: text("main.focus.copied"), failed: text("main.focus.copyFailed"), text: copied },
    };
  }

  function chartFocus(params) {
    const focused = focusTab(params);
    if (!focused) return null;
    const { request, chart, tab } = focused;
    return {
      section: chart.id,
      title: text("health.layout.section." + chart.id),
      tabs: chart.tabs.map(([id, measureId]) => ({ id, label: measureName(measureId) })),
      tab,
      tools: {
        views: FOCUS_VIEWS.map((id) => ({ id, label: text("main.focus.view." + id), selected: id === request.view })),
        smoothing: {
          label: text("main.focus.smoothing"),
          options: SMOOTHING_WINDOWS.map((window) => ({ window, label: window ? text("main.focus.smoothingWindow", { n: window }) : text("main.focus.smoothingOff"), selected: window === request.smoothing })),
        },
        baseline: { label: text("main.focus.baseline"), on: request.baseline },
      },
      zoomable: tab.points.length > 1,
      keysHint: text("main.focus.keysHint"),
      stats: rangeStats(focused, 0, tab.points.length - 1),
    };
  }

  // A brushed window's statistics; bounds outside the points are cut to them.
  function chartFocusStats(params) {
    if (!Number.isInteger(params.start) || !Number.isInteger(params.end) || params.start > params.end) throw invalidParams();
    const focused = focusTab(params);
    if (!focused) return null;
    const last = focused.tab.points.length - 1;
    return rangeStats(focused, Math.min(Math.max(params.start, 0), last), Math.min(Math.max(params.end, 0), last));
  }

  // ---------------------------------------------------------------- day details

  const STAGES = {
    awake: { color: "#f2a65a" },
    rem: { color: "#8f7cf0" },
    light: { color: "#7fb3f5" },
    deep: { color: "#3f3ca8" },
  };
  const HR_COLOR = "#d9475a";
  const HRV_COLOR = "#b0479e";
  const NIGHT_POINTS = 48;
  const SCRUB_STEPS = 24;
  const stageName = (stage) => text("main.night.stage." + stage);

  // The night's stage blocks in minutes: sleep cycles of light, deep and REM sleep, deep sleep in the
  // early cycles, short wakings between them, fitted to the day's totals.
  function nightStages(day) {
    const random = (salt) => dayRandom(day.number, 300 + salt);
    const cycles = Math.max(Math.round(day.sleep.minutes / 90), 1);
    const blocks = [["awake", 10]];
    for (let cycle = 0; cycle < cycles; cycle++) {
      const deepShare = Math.max(cycles - cycle - 1, 0.3) / cycles;
      blocks.push(["light", 25 + random(cycle) * 15], ["deep", day.deepMinutes * deepShare * 0.8], ["light", 15], ["rem", day.remMinutes * (cycle + 1) / (cycles * (cycles + 1) / 2)]);
      if (random(cycle + 20) < 0.5 && cycle < cycles - 1) blocks.push(["awake", 3 + random(cycle + 40) * 6]);
    }
    blocks.push(["awake", 8]);
    const inBed = (day.sleep.end - day.sleep.start) / 60000;
    const total = blocks.reduce((sum, block) => sum + block[1], 0);
    let at = 0;
    return blocks.map(([stage, minutes]) => {
      const block = { stage, from: at / total * inBed, minutes: minutes / total * inBed };
      at += minutes;
      return block;
    });
  }

  function stageAt(stages, minute) {
    return stages.find((block) => minute < block.from + block.minutes) || stages[stages.length - 1];
  }

  // A curve over the night from the seed: heart rate falls towards the small hours, HRV rises.
  function nightCurve(day, salt, base, swing, falls) {
    return Array.from({ length: NIGHT_POINTS }, (_, index) => {
      const share = index / (NIGHT_POINTS - 1);
      const shape = Math.sin(share * Math.PI) * (falls ? -1 : 1);
      return base + shape * swing + (dayRandom(day.number, salt + index) - 0.5) * swing * 0.6;
    });
  }

  function curveScale(values) {
    const low = Math.min(...values);
    const high = Math.max(...values);
    return (value) => 0.1 + 0.8 * (1 - (value - low) / (high - low || 1));
  }

  function nightView(day) {
    const stages = nightStages(day);
    const inBed = (day.sleep.end - day.sleep.start) / 60000;
    const hr = nightCurve(day, 400, day.restingHr + 4, 6, true);
    const hrv = nightCurve(day, 500, day.hrvMs, 12, false);
    const hrY = curveScale(hr);
    const hrvY = curveScale(hrv);
    const bpm = (value) => withUnit("main.format.bpm", value, 0);
    const ms = (value) => withUnit("main.format.ms", value, 0);
    const line = (id, color, values, y, format) => ({
      id, color, max: format(Math.max(...values)), min: format(Math.min(...values)),
      points: values.map((value, index) => ({ x: index / (NIGHT_POINTS - 1), y: rounded(y(value) * 100) / 100 })),
    });
    const scrub = Array.from({ length: SCRUB_STEPS + 1 }, (_, step) => {
      const share = step / SCRUB_STEPS;
      const sample = Math.round(share * (NIGHT_POINTS - 1));
      const block = stageAt(stages, share * inBed);
      return {
        clock: clockText(day.sleep.start + share * inBed * 60000),
        hr: { text: bpm(hr[sample]), y: rounded(hrY(hr[sample]) * 100) / 100 },
        hrv: { text: ms(hrv[sample]), y: rounded(hrvY(hrv[sample]) * 100) / 100 },
        stage: { label: stageName(block.stage), color: STAGES[block.stage].color },
      };
    });
    return {
      layers: [
        { id: "stages", label: text("main.night.stages"), color: STAGES.light.color },
        { id: "hr", label: measureName("restingHr"), color: HR_COLOR },
        { id: "hrv", label: measureName("hrv"), color: HRV_COLOR },
      ],
      stages: stages.map((block) => ({ left: rounded(block.from / inBed * 1000) / 1000, width: rounded(block.minutes / inBed * 1000) / 1000, color: STAGES[block.stage].color })),
      lines: [line("hr", HR_COLOR, hr, hrY, bpm), line("hrv", HRV_COLOR, hrv, hrvY, ms)],
      areaTop: { one: 0.35, two: 0.18 },
      scrub,
      names: { hr: text("main.night.heartRate"), hrv: measureName("hrv"), stage: text("main.night.stage") },
      legend: Object.keys(STAGES).map((stage) => ({ label: stageName(stage), color: STAGES[stage].color })),
    };
  }

  // Steps hour by hour: quiet nights, a morning, midday and evening peak, the workout's hour on top.
  function hourlySteps(day) {
    const weights = Array.from({ length: 24 }, (_, hour) => {
      if (hour < 6) return 0;
      const peaks = [8, 12.5, 18].reduce((sum, peak) => sum + Math.exp(-((hour - peak) ** 2) / 3), 0.15);
      const workout = day.workouts.some((item) => new Date(item.startAt).getHours() === hour) ? 2 : 0;
      return (peaks + workout) * (0.6 + dayRandom(day.number, 600 + hour) * 0.8);
    });
    const total = weights.reduce((sum, weight) => sum + weight, 0);
    return weights.map((weight) => Math.round(day.steps * weight / total));
  }

  function activityView(day) {
    const steps = hourlySteps(day);
    const now = new Date();
    const lastHour = day.day === dayKey(now) ? now.getHours() : 23;
    const most = Math.max(...steps) || 1;
    const measure = measures().steps;
    return {
      name: measureName("steps"),
      color: measure.color,
      bars: steps.map((count, hour) => hour > lastHour ? {} : {
        ratio: rounded(count / most * 1000) / 1000,
        tip: { clock: pad2(hour) + ":00–" + pad2((hour + 1) % 24) + ":00", value: measure.format(count) },
      }),
      ticks: [0, 6, 12, 18].map((hour) => ({ hour, text: pad2(hour) + ":00" })),
    };
  }

  // ---------------------------------------------------------------- workouts

  const WORKOUT_SAMPLES = 60;
  const ROUTE_LOW = [0x2a, 0x7f, 0xd9];
  const ROUTE_HIGH = [0xd9, 0x47, 0x5a];

  const mixColor = (from, to, share) => "#" + from.map((channel, k) => Math.round(channel + (to[k] - channel) * share).toString(16).padStart(2, "0")).join("");
  const SPEED_COLOR = "#2a7fd9";

  // Samples along a workout from its seed: minute, heart rate, speed in km/h, route position.
  function workoutSamples(workout) {
    const seed = numberOfKey(workout.start.slice(0, 10));
    const random = (salt) => dayRandom(seed, 700 + salt);
    const speed = workout.distanceKm / (workout.minutes / 60);
    return Array.from({ length: WORKOUT_SAMPLES }, (_, index) => {
      const share = index / (WORKOUT_SAMPLES - 1);
      const warm = Math.min(share * 5, 1);
      const angle = share * Math.PI * 2;
      const radius = 0.32 + Math.sin(angle * 3 + random(1) * 6) * 0.06;
      return {
        share,
        minute: share * workout.minutes,
        hr: Math.round(workout.avgHr * (0.82 + 0.18 * warm) + (random(index + 10) - 0.5) * 8),
        speed: speed > 0 ? speed * (0.9 + random(index + 100) * 0.2) : null,
        x: rounded((0.5 + Math.cos(angle) * radius) * 1000) / 1000,
        y: rounded((0.5 + Math.sin(angle) * radius * 0.8) * 1000) / 1000,
      };
    });
  }

  function paceText(speedKmh, units) {
    const perUnit = 60 / (speedKmh * DISTANCE_PER_KM[units.distance]);
    return text("main.format.pace." + units.distance, { value: elapsedText(perUnit) });
  }

  function workoutSeries(workout, samples, units) {
    const bpm = (value) => withUnit("main.format.bpm", value, 0);
    const lines = [{ key: "hr", name: text("main.night.heartRate"), color: HR_COLOR, values: samples.map((sample) => sample.hr), connectNulls: true }];
    if (workout.distanceKm > 0) {
      lines.push({ key: "pace", name: text("main.workout.pace"), color: SPEED_COLOR, values: samples.map((sample) => rounded(sample.speed)), connectNulls: true });
    }
    const legend = lines.map((line) => ({ name: line.name, color: line.color, kind: "line" }));
    const points = samples.map((sample) => {
      const rows = [{ name: lines[0].name, color: HR_COLOR, text: bpm(sample.hr) }];
      if (sample.speed !== null) rows.push({ name: text("main.workout.pace"), color: SPEED_COLOR, text: paceText(sample.speed, units) });
      return { x: rounded(sample.share * 1000) / 1000, date: elapsedText(sample.minute), rows };
    });
    const xTicks = [0, 0.25, 0.5, 0.75, 1].map((x) => ({ x, text: elapsedText(x * workout.minutes) }));
    return { title: text("main.workout.series"), lines, points, xTicks, legend };
  }

  function workoutRoute(workout, samples, units) {
    const distance = measures().distance;
    const heat = (value, low, high) => mixColor(ROUTE_LOW, ROUTE_HIGH, (value - low) / (high - low || 1));
    const hrs = samples.map((sample) => sample.hr);
    const speeds = samples.map((sample) => sample.speed);
    const [hrLow, hrHigh, speedLow, speedHigh] = [Math.min(...hrs), Math.max(...hrs), Math.min(...speeds), Math.max(...speeds)];
    return {
      aria: text("main.route.aria", { sport: sportName(workout.sport) }),
      metrics: [{ id: "hr", label: text("main.night.heartRate") }, { id: "pace", label: text("main.workout.pace") }],
      defaultMetric: "hr",
      points: samples.map((sample) => ({ x: sample.x, y: sample.y })),
      progress: samples.map((sample) => sample.share),
      colors: { hr: hrs.map((value) => heat(value, hrLow, hrHigh)), pace: speeds.map((value) => heat(value, speedLow, speedHigh)) },
      noPoints: {},
      readouts: samples.map((sample) => ({
        time: elapsedText(sample.minute),
        distance: distance.format(workout.distanceKm * DISTANCE_PER_KM[units.distance] * sample.share),
        pace: paceText(sample.speed, units),
        hr: withUnit("main.format.bpm", sample.hr, 0),
      })),
      start: text("main.route.start"),
      end: text("main.route.end"),
      position: text("main.route.position"),
      seriesX: samples.map((sample) => rounded(sample.share * 1000) / 1000),
    };
  }

  function workoutSummary(workout) {
    const all = measures();
    const samples = workoutSamples(workout);
    const dayNumber = numberOfKey(workout.start.slice(0, 10));
    const facts = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) facts.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    facts.push(text("main.workout.avgHr", { value: formatNumberIn(workout.avgHr, 0) }));
    const hero = [{ label: text("main.workout.duration"), value: durationText(workout.minutes) }];
    if (workout.distanceKm > 0) {
      hero.push({ label: measureName("distance"), value: formatNumberIn(workout.distanceKm * DISTANCE_PER_KM[all.units.distance], 2), unit: text("main.unit." + all.units.distance) });
      hero.push({ label: text("main.workout.pace"), value: paceText(workout.distanceKm / (workout.minutes / 60), all.units) });
    }
    const summary = {
      start: workout.start,
      title: text("main.workout.title", { sport: sportName(workout.sport), day: formatDay(dayNumber, "short") }),
      sport: workout.sport,
      line: facts.join(" · "),
      series: workoutSeries(workout, samples, all.units),
      head: {
        meta: formatDay(dayNumber, "weekday") + " · " + clockText(workout.startAt) + "–" + clockText(workout.end),
        hero,
        minor: [
          { label: text("main.workout.avgHrLabel"), value: withUnit("main.format.bpm", workout.avgHr, 0) },
          { label: measureName("activeKcal"), value: withUnit("main.format.kcal", workout.kcal, 0) },
        ],
        badges: [],
      },
      partTitles: { context: text("main.workout.part.context"), course: text("main.workout.part.course"), parts: text("main.workout.part.parts"), environment: text("main.workout.part.environment") },
    };
    if (workout.distanceKm > 0) summary.route = workoutRoute(workout, samples, all.units);
    return summary;
  }

  // The workout of a start key as the answers give it, or null.
  function findWorkout(start) {
    const day = dayAt(numberOfKey(start.slice(0, 10)));
    return day ? day.workouts.find((workout) => workout.start === start) || null : null;
  }

  function workoutDetail(params) {
    readPeriod(params.days);
    readCompare(params.compare);
    const workout = findWorkout(requireString(params, "start"));
    return workout ? workoutSummary(workout) : null;
  }

  // ---------------------------------------------------------------- training and sport calendar

  const SPORT_COLORS = { running: "#e86a33", cycling: "#2a7fd9", walking: "#2fa36b", strength: "#8f7cf0" };
  const ALL_SPORTS = "all";
  const HEAT_STEPS = [30, 60, 90];   // minutes of training that reach the next step

  function workoutEntry(workout, all) {
    const amount = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) amount.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    return { start: workout.start, date: formatDay(numberOfKey(workout.start.slice(0, 10)), "weekday"), type: sportName(workout.sport), amount: amount.join(" · "), sport: workout.sport };
  }

  // The period's workouts of a sport (or of all), newest first.
  function workoutsOf(period, sport) {
    return daysBetween(period.from, period.to).reverse().flatMap((day) => day.workouts)
      .filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
  }

  // The links between workouts and calendar days; the first workout of a day is its earliest.
  function dayLinks(workouts) {
    const dayOf = {};
    const firstByDay = {};
    for (const workout of workouts.slice().reverse()) {
      const day = workout.start.slice(0, 10);
      dayOf[workout.start] = day;
      if (!firstByDay[day]) firstByDay[day] = workout.start;
    }
    return { dayOf, firstByDay };
  }

  // A calendar of the period in week columns from Monday; each tab's grid is coloured by its workouts'
  // minutes per day.
  function heatmap(period, tabs) {
    const mondayOffset = (dateOfNumber(period.from).getDay() + 6) % 7;
    const firstMonday = period.from - mondayOffset;
    const weekdayLabels = Array.from({ length: 7 }, (_, k) => formatter("date", "weekdayName", { weekday: "short" }).format(new Date((firstMonday + k) * 86400000)));
    const weekCount = Math.ceil((period.to - firstMonday + 1) / 7);
    const months = [];
    for (let week = 0; week < weekCount; week++) {
      const monday = firstMonday + week * 7;
      const firstOfMonth = Array.from({ length: 7 }, (_, k) => monday + k).find((number) => dateOfNumber(number).getDate() === 1);
      if (week === 0 || firstOfMonth !== undefined) months.push({ weekIndex: week, label: formatDay(firstOfMonth === undefined ? monday : firstOfMonth, "month") });
    }
    const grids = {};
    for (const [tabId, sport] of Object.entries(tabs)) {
      const weeks = [];
      const weeksMinutes = [];
      for (let week = 0; week < weekCount; week++) {
        const monday = firstMonday + week * 7;
        let weekMinutes = 0;
        weeks.push(Array.from({ length: 7 }, (_, k) => {
          const number = monday + k;
          const day = number <= period.to ? dayAt(number) : null;
          if (!day) return null;
          const workouts = day.workouts.filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
          const minutes = workouts.reduce((sum, workout) => sum + workout.minutes, 0);
          weekMinutes += minutes;
          const tip = workouts.map((workout) => text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }));
          const tipDate = formatDay(number, "long");
          return {
            day: day.day, level: minutes === 0 ? 0 : 1 + HEAT_STEPS.filter((step) => minutes >= step).length, inRange: number >= period.from,
            tipDate, tip, aria: [tipDate].concat(tip).join(", "),
          };
        }));
        weeksMinutes.push({ start: keyOfNumber(monday), value: weekMinutes, text: durationText(weekMinutes) });
      }
      grids[tabId] = { weeks, weeksMinutes };
    }
    return { tone: "orange", weekdayLabels, months, tabs: grids };
  }

  function readSport(params) {
    const sport = requireString(params, "sport");
    return sport === ALL_SPORTS || SPORTS.includes(sport) ? sport : null;
  }

  // The calendar of one sport (or of all), or null for a sport the data does not know.
  function sportCalendar(params) {
    const context = periodContext(params);
    const sport = readSport(params);
    if (sport === null || !context.hasDays) return null;
    const workouts = workoutsOf(context.period, sport);
    const calendar = Object.assign({ sport, heatmap: heatmap(context.period, { [sport]: sport }), list: workouts.map((workout) => workoutEntry(workout, context.measures)), blocks: [] }, dayLinks(workouts));
    if (workouts.length) calendar.first = workouts[0].start;
    return calendar;
  }

  function trainingHome(params) {
    const context = periodContext(params);
    if (!context.hasDays) return null;
    const workouts = workoutsOf(context.period, ALL_SPORTS);
    const sports = SPORTS.filter((sport) => workouts.some((workout) => workout.sport === sport));
    const home = Object.assign({
      training: trainingSection(context),
      tabs: sports,
      list: workouts.map((workout) => workoutEntry(workout, context.measures)),
      heatmap: heatmap(context.period, { [ALL_SPORTS]: ALL_SPORTS }),
    }, dayLinks(workouts));
    if (workouts.length === 0) {
      home.empty = text("health.training.empty");
      return home;
    }
    const [latest] = workouts;
    home.latest = workoutEntry(latest, context.measures);
    home.latestHead = { title: sportName(latest.sport), sport: latest.sport, head: workoutSummary(latest).head };
    const minutesOf = (sport) => workouts.filter((workout) => workout.sport === sport).reduce((sum, workout) => sum + workout.minutes, 0);
    const most = Math.max(...sports.map(minutesOf));
    home.all = {
      kpis: trainingSection(context).chips.map((chip) => ({ label: chip.label, value: chip.value })),
      typeBars: sports.map((sport) => ({ label: sportName(sport), value: durationText(minutesOf(sport)), ratio: rounded(minutesOf(sport) / most * 100) / 100, color: SPORT_COLORS[sport] })),
      blocks: [],
    };
    return home;
  }

  // ---------------------------------------------------------------- day brief

  const TOPICS = ["sleep", "activity", "body", "workout", "vitals"];

  const fact = (label, value) => ({ label, value });

  // A tip that sets the day's figure against the period's mean.
  function againstMean(measureId, day, context) {
    const measure = context.measures[measureId];
    const mean = figure(measure, context.period.from, context.period.to);
    if (mean === null) return [];
    const difference = measure.of(day) - mean;
    const key = Math.abs(difference) < mean * FLAT_SHARE ? "main.brief.asUsual" : difference > 0 ? "main.brief.above" : "main.brief.below";
    return [text(key, { measure: measureName(measureId), difference: measure.format(Math.abs(difference)) })];
  }

  function briefSections(day, context) {
    const all = context.measures;
    const facts = (ids) => ids.map((id) => fact(measureName(id), all[id].format(all[id].of(day))));
    const workouts = day.workouts.map(workoutSummary);
    const workoutSection = { id: "workout", title: text("health.workouts.title"), facts: facts(["workoutMinutes"]), tips: [], workouts };
    if (!workouts.length) workoutSection.empty = text("health.training.empty");
    return {
      sleep: {
        id: "sleep", title: text("health.layout.section.sleep"),
        facts: [fact(text("main.brief.bedtime"), clockText(day.sleep.start)), fact(text("main.brief.wake"), clockText(day.sleep.end))].concat(facts(["sleep", "deepSleep"])),
        tips: againstMean("sleep", day, context), night: nightView(day),
      },
      activity: { id: "activity", title: text("health.layout.section.activity"), facts: facts(["steps", "activeKcal"]), tips: againstMean("steps", day, context), activity: activityView(day) },
      body: { id: "body", title: text("health.layout.section.body"), facts: facts(["weight", "bodyFat"]), tips: [] },
      workout: workoutSection,
      vitals: { id: "vitals", title: text("health.layout.section.vitals"), facts: facts(["restingHr", "hrv"]), tips: againstMean("restingHr", day, context) },
    };
  }

  // The brief of one day, its topic first; null for a day without data.
  function dayBrief(params) {
    const period = readPeriod(params.days);
    const number = numberOfKey(requireString(params, "day"));
    const topic = params.topic === undefined ? null : params.topic;
    if (number === null || (topic !== null && !TOPICS.includes(topic))) throw invalidParams();
    const day = dayAt(number);
    if (!day) return null;
    const sections = briefSections(day, { period, measures: measures() });
    const order = topic ? [topic].concat(TOPICS.filter((id) => id !== topic)) : TOPICS;
    return {
      day: day.day,
      title: formatDay(number, "long"),
      summary: text("main.brief.summary", { sleep: durationText(day.sleep.minutes), steps: formatNumberIn(day.steps, 0) }),
      closeLabel: text("health.focus.close"),
      sections: order.map((id) => sections[id]),
      disclaimer: text("health.disclaimer"),
    };
  }

  // ---------------------------------------------------------------- demo and widget layout

  function setDemo(on) {
    const wanted = on ? "demo" : "none";
    if (state.healthData !== wanted) {
      state.healthData = wanted;
      saveState();
      emit("health.dataChanged", {});
    }
    return { ok: true };
  }

  const isStringList = (value) => Array.isArray(value) && value.every(isText);
  const isMapOf = (value, check) => value === undefined || value === null || (isObject(value) && Object.keys(value).every((key) => check(value[key])));

  function readWidgetLayout(layout) {
    const pageValid = (page) => isObject(page) && isStringList(page.order) && isStringList(page.hidden)
      && isMapOf(page.spans, Number.isInteger) && isMapOf(page.heights, isNumber);
    if (!isObject(layout) || !Number.isInteger(layout.version) || !isObject(layout.pages) || !Object.values(layout.pages).every(pageValid)) return null;
    return layout;
  }

  function setWidgetLayout(params) {
    const layout = readWidgetLayout(params.layout);
    const origin = requireString(params, "origin");
    if (!layout) throw invalidParams();
    state.widgetLayout = layout;
    saveState();
    emit("widgets.layout.changed", { layout, origin });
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
    const number = numberOfKey(requireString(params, "day"));
    if (number === null) throw invalidParams();
    return dayAt(number);
  }

  function linkRange(params) {
    const count = params.days === undefined ? 7 : params.days;
    if (!Number.isInteger(count) || count < 1 || count > DEMO_SPAN_DAYS) throw invalidParams();
    return { days: demoDays().slice(-count).map(daySummary) };
  }

  function linkText(params) {
    const day = findDay(params);
    if (!day) return { text: text("main.link.noData") };
    return { text: text("main.link.daySummary", { day: day.day, steps: day.steps, sleep: day.sleep.minutes, restingHr: day.restingHr }) };
  }

  function linkWorkout(params) {
    const id = requireString(params, "id");
    const day = id.startsWith("demo-") ? dayAt(numberOfKey(id.slice(5))) : null;
    const workout = day ? day.workouts.find((candidate) => candidate.id === id) : null;
    if (!workout) throw invalidParams();
    const { sport, startAt, end, minutes, distanceKm, avgHr } = workout;
    return { id, sport, start: startAt, end, minutes, distanceKm, avgHr };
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
    "dashboard.view": dashboardView,
    "dashboard.dayBrief": dayBrief,
    "chart.focus": chartFocus,
    "chart.focusStats": chartFocusStats,
    "chart.workoutDetail": workoutDetail,
    "chart.sportCalendar": sportCalendar,
    "training.home": trainingHome,
    "demo.start": () => setDemo(true),
    "demo.stop": () => setDemo(false),
    "widgets.layout.set": setWidgetLayout,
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
