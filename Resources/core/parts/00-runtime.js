// Lumo Health stand-in core, in parts. Each part is a classic script over one namespace object, run in
// the order of its file name by the desktop's node entry and by the phone's in-process host; the last part
// defines the global __lhCore. The host is reached only through the start options (native file and crypto
// functions, write) and the global __lhHost (timer, UTF-8); the text table comes as the global __lhCoreTexts.
//
// This part: the shared state, errors, host access, type checks and byte helpers every later part uses.
(function (lh) {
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
  // The largest texts a request may carry: a line, a backup password, any other text (names, paths, tokens).
  const MAX_LINE_CHARS = 4 * 1024 * 1024;
  const MAX_PASSWORD_CHARS = 1024;
  const MAX_TEXT_CHARS = 4096;

  // What the parts share and change.
  lh.host = null;          // the start options
  lh.state = null;         // what persists in the state file
  lh.secrets = null;       // unsealed credentials; null while the shared store is locked
  lh.sharedLock = null;    // null, or the lock reason
  lh.importRun = null;     // {progress, cancelled} of the running or last file import
  lh.fetchPaused = false;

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
    const answer = lh.host.native[group][name](...args);
    if (answer.err) throw new HostError(answer.err.code, answer.err.message);
    return answer.ok;
  }

  const utf8 = (text) => __lhHost.utf8Encode(text);
  const fromUtf8 = (bytes) => __lhHost.utf8Decode(bytes);
  const pause = () => new Promise((resolve) => __lhHost.setTimeout(resolve, 0));
  // The next turn of the event loop, after the input waiting now; a host without it waits for a timer.
  const nextTurn = (callback) => (__lhHost.setImmediate ? __lhHost.setImmediate(callback) : __lhHost.setTimeout(callback, 0));

  function emit(name, data) {
    lh.host.write(JSON.stringify({ jsonrpc: "2.0", method: "event", params: { name, data } }));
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
      lh.host.native.fs.unlink(temporary);  // best effort; the rename's error is the one to report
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

  // ---------------------------------------------------------------- checks

  const isObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);
  const isText = (value) => typeof value === "string";
  // Own members only: a name such as "constructor" or "__proto__" must not reach the object's prototype.
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const isNumber = (value) => typeof value === "number" && Number.isFinite(value);

  function report(line) {
    if (typeof lh.host.logLine === "function") lh.host.logLine(line);
  }

  // A lone surrogate has no UTF-8 form, so such a text could be neither written nor sent on.
  const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  const isBoundedText = (value, max = MAX_TEXT_CHARS) => isText(value) && value.length <= max && !LONE_SURROGATE.test(value);

  function requireString(params, key, max = MAX_TEXT_CHARS) {
    if (!isBoundedText(params[key], max)) throw invalidParams();
    return params[key];
  }

  const pad2 = (n) => String(n).padStart(2, "0");

  Object.assign(lh, { hasOwn, MAX_LINE_CHARS, MAX_PASSWORD_CHARS, MAX_TEXT_CHARS, isBoundedText, ACCOUNT_SOURCES, APPEARANCES, APP_NAME, BACKUP_ITERATIONS, BESTS_WINDOWS, CORE_VERSION,
    CoreError, DEMO_SEED, FEEDBACK_ADDRESS, HostError, IMPORT_KINDS, LARGE_FILE_BYTES, PROFILE_RANGES,
    PROTOCOL_VERSION, SCHEMA_VERSION, SECTION_IDS, SOURCE_IDS, STATE_FILE, UNIT_OPTIONS, baseName, coreFailure, emit,
    fromBase64, fromUtf8, invalidParams, nextTurn, isFolder, isNumber, isObject, isPlainFile, isText, joinPath, native, pad2,
    pause, report, requireString, toBase64, utf8, writeFileAtomically, writeNewFile });
})(globalThis.__lhCoreParts = {});
