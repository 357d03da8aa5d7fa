// Node entry of the stand-in core: reads the launch arguments and the data-key line, gives the classic
// scripts of the core's parts the same host functions the phone's in-process host gives it, and joins its input and
// output to standard input and output.
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import { Worker } from "node:worker_threads";
import { hostGlobals, loadCore, native } from "./node-host.mjs";

// Crash lines are logged as public data by the app, so they carry only an error name and frames made of
// function names and file base names (no folders, no messages).
function crashLine(kind, error) {
  const name = typeof error?.name === "string" && /^[A-Za-z]{1,40}$/.test(error.name) ? error.name : "Error";
  const frames = String(error?.stack ?? "")
    .split("\n")
    .slice(1)
    .map((line) => line.trim().replace(/^at /, "").replace(/[()]/g, "").replace(/[^\s]*\//g, ""))
    .filter((frame) => /^[A-Za-z0-9_$.<>\[\] :\/?-]{1,160}$/.test(frame))
    .slice(0, 8);
  return JSON.stringify({ [kind]: name, at: frames });
}

function dieWith(error) {
  process.stderr.write(crashLine("fatal", error) + "\n");
  process.exit(1);
}

class LaunchArgumentError extends Error {
  get name() { return "LaunchArgumentError"; }
}

class DataKeyLineError extends Error {
  get name() { return "DataKeyLineError"; }
}

function parseLaunchArguments(argv) {
  const valued = { "--user-data": "userData", "--app-data": "appData", "--system-locale": "systemLocale", "--app-version": "appVersion" };
  const flags = { "--migrate-legacy": "migrateLegacy", "--url-scheme": "urlScheme", "--isolated-data-root": "isolatedDataRoot", "--data-key-stdin": "dataKeyStdin" };
  const launch = { migrateLegacy: false, urlScheme: false, isolatedDataRoot: false, dataKeyStdin: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (valued[arg] && i + 1 < argv.length) launch[valued[arg]] = argv[++i];
    else if (flags[arg]) launch[flags[arg]] = true;
    else throw new LaunchArgumentError();
  }
  for (const key of Object.values(valued)) {
    if (typeof launch[key] !== "string") throw new LaunchArgumentError();
  }
  if (!path.isAbsolute(launch.userData) || !path.isAbsolute(launch.appData)) throw new LaunchArgumentError();
  return launch;
}

// The three forms the app writes: a Base64 key, null, or null with "locked".
function parseDataKeyLine(bytes) {
  let line;
  try {
    line = JSON.parse(bytes.toString("utf8"));
  } catch {
    throw new DataKeyLineError();
  }
  if (line === null || typeof line !== "object" || line.type !== "data-key") throw new DataKeyLineError();
  if (line.key === null) return { dataKey: null, dataKeyUnavailable: line.locked === true };
  if (typeof line.key !== "string") throw new DataKeyLineError();
  const key = Buffer.from(line.key, "base64");
  if (key.length !== 32) throw new DataKeyLineError();
  const dataKey = new Uint8Array(key);
  key.fill(0);
  return { dataKey, dataKeyUnavailable: false };
}

// Lines are cut at line feeds, each byte copied at most twice. Of a line longer than `maxBytes` only the
// first `maxBytes` are kept, so memory stays bounded and the core refuses the cut line. When the app hands
// over a data key, the first line is the key line; every buffer it passed through is zeroed once read.
function readInput(expectKeyLine, maxBytes, onKey, onLine) {
  let pending = [];
  let pendingBytes = 0;
  let awaitingKey = expectKeyLine;
  const keep = (part) => {
    const room = Math.max(maxBytes - pendingBytes, 0);
    if (room === 0 || part.length === 0) return;
    pending.push(Buffer.from(part.subarray(0, room)));
    pendingBytes += Math.min(part.length, room);
  };
  process.stdin.on("data", (chunk) => {
    let start = 0;
    for (let end = chunk.indexOf(10); end !== -1; end = chunk.indexOf(10, start)) {
      keep(chunk.subarray(start, end));
      start = end + 1;
      const parts = pending;
      const line = parts.length === 1 ? parts[0] : Buffer.concat(parts);
      pending = [];
      pendingBytes = 0;
      if (awaitingKey) {
        awaitingKey = false;
        onKey(line);
      } else if (line.length > 0) {
        onLine(line.toString("utf8"));
      }
      parts.forEach((part) => part.fill(0));
      line.fill(0);
    }
    keep(chunk.subarray(start));
    chunk.fill(0);
  });
  process.stdin.on("end", () => process.exit(0));
}

// The first Intl formatter of a process loads the locale data, some tens of milliseconds, and the first
// number written in parts loads a few more; another thread loads them while this one loads the parts and
// builds the history, so that the first answers find them loaded.
function loadLocaleData(locale) {
  const tags = JSON.stringify([locale, "en"]);
  const worker = new Worker(`for (const tag of ${tags}) {
    try {
      const number = new Intl.NumberFormat(tag, { maximumFractionDigits: 1 });
      number.formatToParts(-1234.5);
      number.resolvedOptions();
      new Intl.DateTimeFormat(tag, { timeZone: "UTC", weekday: "short", day: "numeric", month: "short" }).formatToParts(0);
    } catch {}
  }`, { eval: true });
  worker.on("error", () => {});
  worker.unref();
}

function main() {
  process.on("uncaughtException", dieWith);
  const launch = parseLaunchArguments(process.argv.slice(2));
  loadLocaleData(launch.systemLocale);
  // A context of its own, as on the phone: the script sees only the host functions, no node globals.
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  const start = (key) => core.start({
    native,
    userData: launch.userData,
    appData: launch.appData,
    home: os.homedir(),
    systemLocaleTag: launch.systemLocale,
    dataKey: key.dataKey,
    dataKeyUnavailable: key.dataKeyUnavailable,
    write: (line) => process.stdout.write(line + "\n"),
    logLine: (line) => process.stderr.write(line + "\n"),
    reportCrash: (error) => process.stderr.write(crashLine("unhandled", error) + "\n"),
  });
  // Three UTF-8 bytes at most per character: a line cut at this length is longer than the core's limit.
  readInput(launch.dataKeyStdin, core.maxLineChars * 3 + 3, (line) => start(parseDataKeyLine(line)), (line) => core.handleLine(line));
  if (!launch.dataKeyStdin) start({ dataKey: null, dataKeyUnavailable: false });
}

try {
  main();
} catch (error) {
  dieWith(error);
}
