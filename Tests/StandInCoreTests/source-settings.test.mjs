// What the source pages ask of the core: the inbox in the home folder, keys and own clients.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { homeOf, startCore, tempFolder, texts } from "./core-harness.mjs";
import { conforms } from "./answer-files.mjs";

async function freshCore() {
  const folder = tempFolder();
  return { folder, home: homeOf(folder), core: await startCore(folder) };
}

test("the inbox action makes a private folder in the home folder, then reuses it", async () => {
  const { home, core } = await freshCore();
  const inbox = path.join(home, "Lumo-Health");
  const first = conforms(await core.action("icloud-inbox"), "ActionResult");
  assert.deepEqual(first, { ok: true, folder: inbox, message: `Your inbox is ${inbox}. Put export files there.` });
  assert.equal(fs.statSync(inbox).mode & 0o777, 0o700);
  assert.equal((await core.action("snapshot")).settings.healthInboxFolder, inbox);
  assert.deepEqual(core.events("settings.changed").at(-1), { kind: "settings" });

  fs.writeFileSync(path.join(inbox, "export.xml"), "<HealthData/>");
  assert.equal((await core.action("icloud-inbox")).ok, true);
  assert.deepEqual(fs.readdirSync(inbox), ["export.xml"], "a second use keeps what the folder holds");
  await core.stop();
});

test("the inbox action refuses a link or a file in the folder's place", async (t) => {
  const cases = [
    ["a link to another folder", (home, inbox) => {
      fs.mkdirSync(path.join(home, "elsewhere"));
      fs.symlinkSync(path.join(home, "elsewhere"), inbox);
    }],
    ["a dangling link", (home, inbox) => fs.symlinkSync(path.join(home, "missing"), inbox)],
    ["a plain file", (home, inbox) => fs.writeFileSync(inbox, "")],
  ];
  for (const [name, prepare] of cases) {
    await t.test(name, async () => {
      const { home, core } = await freshCore();
      const inbox = path.join(home, "Lumo-Health");
      prepare(home, inbox);
      const answer = await core.action("icloud-inbox");
      assert.equal(answer.ok, false);
      assert.ok(answer.message.includes(inbox));
      assert.equal((await core.action("snapshot")).settings.healthInboxFolder, undefined);
      await core.stop();
    });
  }
});

test("a saved key answers ok and says that nothing can be fetched with it", async (t) => {
  const { core } = await freshCore();
  for (const [action, flag] of [["ultrahuman", "ultrahuman"], ["intervals-key", "intervals"]]) {
    await t.test(action, async () => {
      assert.deepEqual(await core.action(action, " key-value "), { ok: true, message: texts.en["main.offline.tokenSaved"] });
      assert.equal((await core.action("snapshot")).secrets[flag], true);
      assert.equal((await core.action("source-disconnect", { source: action === "ultrahuman" ? "ultrahuman" : "intervals_icu" })).ok, true);
      assert.equal((await core.action("snapshot")).secrets[flag], false);
    });
  }
  await core.stop();
});

test("a blank own-client field keeps what is stored; only a disconnect removes the client", async () => {
  const { core } = await freshCore();
  const own = async () => (await core.action("snapshot")).secrets;
  await core.action("strava-own", { id: "client-7", secret: "first" });

  assert.deepEqual(await core.action("strava-own", { id: "", secret: " " }), { ok: true, message: texts.en["main.credentials.unchanged"] });
  assert.equal((await own()).stravaOwn, true);
  assert.equal((await own()).stravaOwnClientId, "client-7");
  assert.equal(core.events("settings.changed").length, 1, "nothing changed, nothing announced");

  assert.equal((await core.action("strava-own", { id: "", secret: "second" })).ok, true);
  assert.equal((await own()).stravaOwnClientId, "client-7", "a new secret keeps the stored id");
  assert.equal((await core.action("strava-own", { id: "client-8", secret: "" })).ok, true);
  assert.equal((await own()).stravaOwnClientId, "client-8");

  assert.equal((await core.action("polar-own", { id: "", secret: "only-secret" })).ok, true);
  assert.equal((await own()).polarOwn, true, "a first save may give one field");

  await core.action("source-disconnect", { source: "strava" });
  assert.equal((await own()).stravaOwn, false);
  await core.stop();
});
