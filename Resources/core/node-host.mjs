// The host functions node gives the stand-in core's classic script: the same shapes as the phone's
// in-process host (native file, crypto and process functions; __lhHost), so one set of scripts serves both.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

const knownErrnoCodes = new Set(["EPERM", "ENOENT", "EBADF", "EACCES", "EBUSY", "EEXIST", "EXDEV", "ENOTDIR", "EISDIR", "EINVAL", "EMFILE", "ENOSPC", "EROFS", "ENOTEMPTY"]);

// Every native function answers {ok} or {err: {code, message}}, never throws, as the phone host's do.
function answer(work) {
  try {
    const value = work();
    return { ok: value === undefined ? null : value };
  } catch (error) {
    const code = knownErrnoCodes.has(error?.code) ? error.code : error?.code === "" ? "" : "EIO";
    return { err: { code, message: String(error?.message ?? "").toLowerCase() } };
  }
}

const bytes = (view) => Buffer.from(view.buffer, view.byteOffset, view.byteLength);
const openFlags = { r: "r", w: "w", wx: "wx" };

export const native = {
  fs: {
    exists: (file) => answer(() => typeof file === "string" && fs.existsSync(file)),
    mkdir: (dir, recursive, mode) => answer(() => fs.mkdirSync(dir, { recursive: Boolean(recursive), mode: mode ?? 0o777 }) ?? null),
    readFile: (file) => answer(() => new Uint8Array(fs.readFileSync(file))),
    readdir: (dir) => answer(() => fs.readdirSync(dir).sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)))),
    stat: (file) => answer(() => {
      const info = fs.statSync(file);
      return { mtimeMs: info.mtimeMs, mode: info.mode };
    }),
    // The link itself, not what it points to, and its owner.
    lstat: (file) => answer(() => {
      const info = fs.lstatSync(file);
      return { mode: info.mode, uid: info.uid };
    }),
    rename: (from, to) => answer(() => fs.renameSync(from, to)),
    unlink: (file) => answer(() => fs.unlinkSync(file)),
    open: (file, flags, mode) => answer(() => {
      if (!openFlags[flags]) throw Object.assign(new Error("invalid argument"), { code: "EINVAL" });
      return fs.openSync(file, openFlags[flags], mode ?? 0o666);
    }),
    write: (fd, data) => answer(() => fs.writeSync(fd, bytes(data))),
    fsync: (fd) => answer(() => fs.fsyncSync(fd)),
    close: (fd) => answer(() => fs.closeSync(fd)),
  },
  crypto: {
    randomBytes: (n) => answer(() => new Uint8Array(crypto.randomBytes(n))),
    hmacSha256: (key, data) => answer(() => new Uint8Array(crypto.createHmac("sha256", bytes(key)).update(bytes(data)).digest())),
    aesGcmEncrypt: (key, nonce, aad, plaintext) => answer(() => {
      const cipher = crypto.createCipheriv("aes-256-gcm", bytes(key), bytes(nonce));
      cipher.setAAD(bytes(aad));
      const sealed = Buffer.concat([cipher.update(bytes(plaintext)), cipher.final()]);
      return { cipher: new Uint8Array(sealed), tag: new Uint8Array(cipher.getAuthTag()) };
    }),
    // Asynchronous, as the phone host's is: answers at once whether it started, later through `done`.
    pbkdf2Sha256: (password, salt, iterations, done) => answer(() => {
      crypto.pbkdf2(bytes(password), bytes(salt), iterations, 32, "sha256", (error, key) => {
        done(error ? { err: { code: "EINVAL", message: String(error.message).toLowerCase() } } : { ok: new Uint8Array(key) });
      });
    }),
    aesGcmDecrypt: (key, nonce, aad, sealed, tag) => answer(() => {
      const decipher = crypto.createDecipheriv("aes-256-gcm", bytes(key), bytes(nonce));
      decipher.setAAD(bytes(aad));
      decipher.setAuthTag(bytes(tag));
      try {
        return new Uint8Array(Buffer.concat([decipher.update(bytes(sealed)), decipher.final()]));
      } catch {
        throw Object.assign(new Error("Unsupported state or unable to authenticate data"), { code: "" });
      }
    }),
  },
  process: {
    pid: () => answer(() => process.pid),
    uid: () => answer(() => process.getuid()),
  },
};

// The part of the global __lhHost that the script uses. Byte arrays may come from another context, so
// they are recognised as views, not by their constructor.
export const hostGlobals = () => ({
  utf8Encode: (text) => new Uint8Array(Buffer.from(typeof text === "string" ? text : "", "utf8")),
  utf8Decode: (data) => (ArrayBuffer.isView(data) ? bytes(data).toString("utf8") : ""),
  setTimeout: (callback, delay, ...args) => {
    setTimeout(callback, delay, ...args);
    return 1;
  },
  // After the input waiting now, without a timer's millisecond.
  setImmediate: (callback) => {
    setImmediate(callback);
  },
});

// The core's parts in the order they run: by file name.
export const coreParts = () => fs.readdirSync(path.join(here, "parts")).filter((name) => name.endsWith(".js")).sort();

// A context's global object asks the host object first on every lookup by name, which makes reading
// `Math` or `Date` some thirty times as costly as reading a local: each part gets the globals defined so
// far as parameters, which it reads as locals. (`eval` stays global, so that it keeps its meaning.)
function runPart(source, context, filename) {
  const global = vm.runInContext("globalThis", context);
  const names = Object.getOwnPropertyNames(global).filter((name) => /^[A-Za-z_$][\w$]*$/.test(name) && name !== "eval");
  const part = vm.compileFunction(source, names, { filename, parsingContext: context });
  part.apply(global, names.map((name) => global[name]));
}

// The text table is the script's prelude, as on the phone; then each part under its own name, so a crash
// line's frames name the part at fault.
export function loadCore(context) {
  const texts = fs.readFileSync(path.join(here, "texts.json"), "utf8");
  vm.runInContext(`globalThis.__lhCoreTexts = ${texts};`, context, { filename: "texts.json" });
  for (const part of coreParts()) {
    runPart(fs.readFileSync(path.join(here, "parts", part), "utf8"), context, part);
  }
  return context.__lhCore;
}

