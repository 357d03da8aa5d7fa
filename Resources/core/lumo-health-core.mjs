// Node entry of the stand-in core: reads the launch arguments and the data-key line, gives the classic
// scripts of the core's parts the same host functions the phone's in-process host gives it, and joins its input and
// output to standard input and output.
import path from "node:path";
import vm from "node:vm";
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

// Lines are cut at line feeds; when the app hands over a data key, the first line is the key line and
// its bytes are zeroed as soon as they are read.
function readInput(expectKeyLine, onKey, onLine) {
  let pending = Buffer.alloc(0);
  let awaitingKey = expectKeyLine;
  process.stdin.on("data", (chunk) => {
    const joined = Buffer.concat([pending, chunk]);
    pending.fill(0);
    chunk.fill(0);
    let start = 0;
    for (let end = joined.indexOf(10, start); end !== -1; end = joined.indexOf(10, start)) {
      const line = joined.subarray(start, end);
      start = end + 1;
      if (awaitingKey) {
        awaitingKey = false;
        onKey(line);
        line.fill(0);
      } else if (line.length > 0) {
        onLine(line.toString("utf8"));
      }
    }
    pending = Buffer.from(joined.subarray(start));
    joined.fill(0);
  });
  process.stdin.on("end", () => process.exit(0));
}

function main() {
  process.on("uncaughtException", dieWith);
  const launch = parseLaunchArguments(process.argv.slice(2));
  // A context of its own, as on the phone: the script sees only the host functions, no node globals.
  const core = loadCore(vm.createContext({ __lhHost: hostGlobals() }));
  const start = (key) => core.start({
    native,
    userData: launch.userData,
    appData: launch.appData,
    systemLocaleTag: launch.systemLocale,
    dataKey: key.dataKey,
    dataKeyUnavailable: key.dataKeyUnavailable,
    write: (line) => process.stdout.write(line + "\n"),
    logLine: (line) => process.stderr.write(line + "\n"),
    reportCrash: (error) => process.stderr.write(crashLine("unhandled", error) + "\n"),
  });
  readInput(launch.dataKeyStdin, (line) => start(parseDataKeyLine(line)), (line) => core.handleLine(line));
  if (!launch.dataKeyStdin) start({ dataKey: null, dataKeyUnavailable: false });
}

try {
  main();
} catch (error) {
  dieWith(error);
}
