import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { startCore, tempFolder } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

const password = "correct horse battery";

test("a backup restores the state it was made from, only with its password", async () => {
  const folder = tempFolder();
  const file = path.join(folder, "Lumo Health.lumohealthbackup");
  const core = await startCore(folder, { demo: true });
  await core.action("appearance", "dark");
  await core.call("profile.set", { heightCm: 172.5 });
  await core.call("layout.set", { order: ["body", "sleep"], hidden: ["training"] });
  await core.action("strava-own", { id: "strava-client", secret: "strava-secret" });
  const saved = { snapshot: await core.action("snapshot"), profile: await core.call("profile.get"), layout: await core.call("layout.get") };
  conforms(await core.call("backup.create", { path: file, password }), "BackupCreateResult");
  assert.equal(fs.statSync(file).mode & 0o777, 0o600);
  const content = fs.readFileSync(file, "utf8");
  for (const secret of ["strava-secret", "strava-client", password, "172.5"]) assert.ok(!content.includes(secret), `${secret} is sealed`);

  await core.action("delete-all-data");
  await assert.rejects(core.call("backup.restore", { path: file, password: "wrong horse battery" }), { code: -32000, message: "wrong_password" });
  assert.equal((await core.call("settings.get")).hasMeasurements, false, "a refused restore changes nothing");

  const restored = conforms(await core.call("backup.restore", { path: file, password }), "BackupRestoreResult");
  assert.ok(restored.measurements > 0);
  assert.deepEqual({ snapshot: await core.action("snapshot"), profile: await core.call("profile.get"), layout: await core.call("layout.get") }, saved);
  assert.deepEqual(core.events("layout.changed").at(-1), saved.layout);
  await core.stop();
});

test("a file that is not a backup is refused as a bad file", async (t) => {
  const folder = tempFolder();
  const core = await startCore(folder);
  const good = path.join(folder, "good.backup");
  await core.call("backup.create", { path: good, password });
  const sealed = JSON.parse(fs.readFileSync(good, "utf8"));
  const cases = [
    ["missing", null],
    ["not JSON", "PK\u0003\u0004"],
    ["another format", JSON.stringify({ format: "something-else" })],
    ["no salt", JSON.stringify({ ...sealed, kdf: { ...sealed.kdf, salt: "***" } })],
  ];
  for (const [name, content] of cases) {
    await t.test(name, async () => {
      const file = path.join(folder, name + ".backup");
      if (content !== null) fs.writeFileSync(file, content);
      await assert.rejects(core.call("backup.restore", { path: file, password }), { code: -32000, message: "bad_file" });
    });
  }
  await t.test("a folder", async () => {
    await assert.rejects(core.call("backup.restore", { path: folder, password }), { message: "bad_file" });
    await assert.rejects(core.call("backup.create", { path: folder, password }), { message: "bad_file" });
  });
  await core.stop();
});

test("a changed byte in the sealed part is refused like a wrong password", async () => {
  const folder = tempFolder();
  const file = path.join(folder, "b.backup");
  const core = await startCore(folder);
  await core.call("backup.create", { path: file, password });
  const sealed = JSON.parse(fs.readFileSync(file, "utf8"));
  const cipher = Buffer.from(sealed.box.cipher, "base64");
  cipher[0] ^= 1;
  sealed.box.cipher = cipher.toString("base64");
  fs.writeFileSync(file, JSON.stringify(sealed));
  await assert.rejects(core.call("backup.restore", { path: file, password }), { message: "wrong_password" });
  await core.stop();
});

test("backups need the shared store's key", async () => {
  const folder = tempFolder();
  const core = await startCore(folder, { firstLine: '{"type":"data-key","key":null}' });
  await assert.rejects(core.call("backup.create", { path: path.join(folder, "b"), password }), { code: -32000, message: "SharedDataLockedError" });
  assert.ok(!fs.existsSync(path.join(folder, "b")));
  await core.stop();
});

test("a failed write names the method, never the path or the password", async () => {
  const folder = tempFolder();
  const core = await startCore(folder);
  const file = path.join(folder, "no-such-folder", "secret-name.backup");
  await assert.rejects(core.call("backup.create", { path: file, password: "pw-secret-123" }), { code: -32000, message: "FileSystemError" });
  await core.stop();
  assert.match(core.stderr, /backup\.create/);
  assert.ok(!core.stderr.includes("secret-name") && !core.stderr.includes("pw-secret-123"));
});
