// Runs the stand-in core as the app does (node, launch arguments, data-key line, pipes) and reads its lines.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const coreScript = fileURLToPath(new URL("../../Resources/core/lumo-health-core.mjs", import.meta.url));
export const texts = JSON.parse(fs.readFileSync(new URL("../../Resources/core/texts.json", import.meta.url), "utf8"));

export const testKey = Buffer.alloc(32, 0x5a);
export const keyLine = (key) => JSON.stringify({ type: "data-key", key: key.toString("base64") });

const folders = [];
process.on("exit", () => folders.forEach((folder) => fs.rmSync(folder, { recursive: true, force: true })));

export function tempFolder() {
  folders.push(fs.mkdtempSync(path.join(os.tmpdir(), "standin-core-")));
  return folders.at(-1);
}

export function launchArguments(folder, locale = "en-US") {
  return [coreScript, "--user-data", path.join(folder, "user"), "--app-data", path.join(folder, "app"),
    "--system-locale", locale, "--app-version", "1.2.3"];
}

// A home folder inside the test's folder, so nothing the core makes there lands in the real one.
export function homeOf(folder) {
  const home = path.join(folder, "home");
  fs.mkdirSync(home, { recursive: true });
  return home;
}

// keyLine: the first input line (null: launched without "--data-key-stdin").
export function launch(folder, { locale, firstLine = keyLine(testKey), args } = {}) {
  const argv = args ?? [...launchArguments(folder, locale), ...(firstLine === null ? [] : ["--data-key-stdin"])];
  const env = { ...process.env, HOME: homeOf(folder) };
  const child = spawn(process.execPath, argv, { stdio: ["pipe", "pipe", "pipe"], env });
  const core = new Core(child);
  if (firstLine !== null) child.stdin.write(firstLine + "\n");
  return core;
}

// demo: turn the demo data on once ready, as a test of the app that wants data does (a fresh core has none).
export async function startCore(folder, options = {}) {
  const core = launch(folder, options);
  await core.waitFor((message) => message.method === "event" && message.params.name === "ready");
  if (options.demo) await core.call("demo.start");
  return core;
}

class Core {
  constructor(child) {
    this.child = child;
    this.messages = [];
    this.stdout = "";
    this.stderr = "";
    this.waiters = [];
    this.nextId = 1;
    this.exit = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
    // Answers can be megabytes long: chunks are joined only once a line is complete.
    let pending = [];
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (chunk) => {
      this.stdout += chunk;
      pending.push(chunk);
      if (!chunk.includes("\n")) return;
      const lines = pending.join("").split("\n");
      pending = [lines.pop()];
      for (const line of lines) this.received(JSON.parse(line));
    });
    child.stderr.setEncoding("utf8");
    child.stderr.on("data", (chunk) => { this.stderr += chunk; });
  }

  received(message) {
    this.messages.push(message);
    this.waiters = this.waiters.filter((waiter) => !(waiter.predicate(message) && (waiter.resolve(message), true)));
  }

  waitFor(predicate) {
    const seen = this.messages.find(predicate);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => this.waiters.push({ predicate, resolve }));
  }

  events(name) {
    return this.messages.filter((message) => message.method === "event" && message.params.name === name).map((message) => message.params.data);
  }

  send(line) {
    this.child.stdin.write(line + "\n");
  }

  // The whole answer: {result} or {error}.
  request(method, params = {}) {
    const id = this.nextId++;
    this.send(JSON.stringify({ jsonrpc: "2.0", id, method, params }));
    return this.waitFor((message) => message.id === id);
  }

  async call(method, params = {}) {
    const answer = await this.request(method, params);
    if (answer.error) throw Object.assign(new Error(answer.error.message), { code: answer.error.code });
    return answer.result;
  }

  action(action, payload, folder) {
    const params = { action };
    if (payload !== undefined) params.payload = payload;
    if (folder !== undefined) params.host = { folder };
    return this.call("settings.action", params);
  }

  async stop() {
    this.child.stdin.end();
    return this.exit;
  }
}
