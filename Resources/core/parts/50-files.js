// File imports, export and backups.
(function (lh) {
  "use strict";

  const { APP_NAME, BACKUP_ITERATIONS, CORE_VERSION, IMPORT_KINDS, LARGE_FILE_BYTES, baseName, coreFailure, dayKey,
    defaultState, demoDays, effectiveUnits, emit, fromBase64, fromUtf8, invalidParams, isFolder, isObject,
    isPlainFile, isText, joinPath, MAX_PASSWORD_CHARS, requireString, lockedAnswer, measurementCount, native, open, passwordKey, pause, readState,
    requireUnlocked, saveSecrets, saveState, seal, text, toBase64, utf8, writeFileAtomically, writeNewFile } = lh;

  // ---------------------------------------------------------------- file imports

  function inputKind(file) {
    const extension = file.slice(file.lastIndexOf(".") + 1).toLowerCase();
    return IMPORT_KINDS.includes(extension) ? extension : null;
  }

  function progressEvent(run, progress) {
    run.progress = progress;
    emit("import.progress", progress);
  }

  const importRunning = () => Boolean(lh.importRun && lh.importRun.progress && lh.importRun.progress.phase === "running");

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
    lh.importRun = run;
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
    lh.state.importDiagnostic = text("main.import.diagnostic", { file: baseName(file), bytes: bytes.length, records, version: CORE_VERSION });
    lh.state.lastInboxSyncAt = new Date().toISOString();
    saveState();
    progressEvent(run, Object.assign({ phase: "failed", readBytes: bytes.length }, base));
    return { ok: false, message: text("main.import.notMerged", { file: baseName(file) }) };
  }

  function requireNoImport() {
    if (importRunning()) throw coreFailure("ImportRunningError");
  }

  function inboxFiles() {
    const folder = lh.state.settings.healthInboxFolder;
    if (!folder || !isFolder(folder)) return null;
    return native("fs", "readdir", folder).filter((name) => inputKind(name) && !name.startsWith(".")).map((name) => joinPath(folder, name));
  }

  // A locked store answers as a locked action, so a data repair stops instead of counting a failure.
  async function rereadInbox() {
    if (lh.sharedLock) return lockedAnswer();
    requireNoImport();
    const files = inboxFiles();
    if (files === null) return { ok: false, message: text("main.inbox.noFolder") };
    if (files.length === 0) return { ok: true, message: text("main.inbox.empty") };
    let last = null;
    for (const file of files) {
      last = await importFile(file);
      if (lh.importRun === null || lh.importRun.cancelled) break;
    }
    return last;
  }

  // A sync with only an inbox reads it and is done, even when the stand-in merges none of its files.
  async function syncInbox() {
    if (lh.sharedLock) return lockedAnswer();
    if (inboxFiles() === null) return { ok: false, message: text("main.inbox.noFolder") };
    await rereadInbox();
    lh.state.lastInboxSyncAt = new Date().toISOString();
    saveState();
    return { ok: true, message: text("main.sync.inboxRead") };
  }

  // The file is copied into the inbox under its own base name and read from there.
  async function addToInbox(file) {
    requireUnlocked();
    requireNoImport();
    if (!isText(file) || !file.startsWith("/") || !isPlainFile(file) || !inputKind(file)) {
      return { ok: false, message: text("main.inbox.unsupportedFile") };
    }
    const folder = lh.state.settings.healthInboxFolder;
    if (!folder || !isFolder(folder)) return { ok: false, message: text("main.inbox.noFolder") };
    const copy = writeNewFile(folder, baseName(file), native("fs", "readFile", file));
    return importFile(copy);
  }

  // ---------------------------------------------------------------- export and backup

  function exportData(folder) {
    requireUnlocked();
    const days = demoDays();
    const document = { format: "lumo-health-export", version: 1, exportedAt: new Date().toISOString(), units: effectiveUnits(), profile: lh.state.profile, days };
    const file = writeNewFile(folder, APP_NAME + " Export " + dayKey(new Date()) + ".json", utf8(JSON.stringify(document, null, 1)));
    return { ok: true, folder, message: text("main.export.done", { file: baseName(file), days: days.length }) };
  }

  const BACKUP_PURPOSE = "lumo-health-backup v1";

  function backupContent() {
    const content = {};
    for (const key of ["welcomed", "healthData", "settings", "units", "profile", "layout", "widgetLayout", "appleDays", "appleProfile"]) content[key] = lh.state[key];
    content.credentials = lh.secrets;
    return content;
  }

  function requireBackupParams(params) {
    const path = requireString(params, "path");
    const password = requireString(params, "password", MAX_PASSWORD_CHARS);
    if (!path.startsWith("/") || password === "") throw invalidParams();
  }

  // The content is taken as the request finds it; the key is derived meanwhile.
  async function createBackup(params) {
    requireBackupParams(params);
    requireUnlocked();
    if (isFolder(params.path)) throw coreFailure("bad_file");
    const content = backupContent();
    const salt = native("crypto", "randomBytes", 16);
    const key = await passwordKey(params.password, salt, BACKUP_ITERATIONS);
    const file = {
      format: "lumo-health-backup",
      version: 1,
      kdf: { name: "pbkdf2-sha256", iterations: BACKUP_ITERATIONS, salt: toBase64(salt) },
      box: seal(key, BACKUP_PURPOSE, content),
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
      || kdf.name !== "pbkdf2-sha256" || !Number.isInteger(kdf.iterations) || kdf.iterations < 1 || kdf.iterations > BACKUP_ITERATIONS || !salt) {
      throw coreFailure("bad_file");
    }
    return { iterations: kdf.iterations, salt, box: parsed.box };   // never more rounds than this core writes
  }

  async function restoreBackup(params) {
    requireBackupParams(params);
    requireUnlocked();
    requireNoImport();
    const file = readBackupFile(params.path);
    const key = await passwordKey(params.password, file.salt, file.iterations);
    const content = open(key, BACKUP_PURPOSE, file.box);
    key.fill(0);
    if (content === null) throw coreFailure("wrong_password");
    requireUnlocked();
    requireNoImport();
    const restored = readState(Object.assign(defaultState(), content, { version: 1, secrets: null, importDiagnostic: null, lastInboxSyncAt: null }));
    const credentials = content.credentials;
    if (!restored || !isObject(credentials) || !isObject(credentials.tokens) || !isObject(credentials.own)) throw coreFailure("bad_file");
    lh.state = restored;
    lh.secrets = credentials;
    saveSecrets();
    emit("settings.changed", { kind: "settings" });
    emit("layout.changed", lh.state.layout);
    emit("health.dataChanged", {});
    return { measurements: measurementCount(demoDays()) };
  }

  Object.assign(lh, { addToInbox, createBackup, exportData, importRunning, rereadInbox, restoreBackup, syncInbox });
})(globalThis.__lhCoreParts);
