// The shared folder's manifest: it says that the data there is sealed under a data key, so a host that
// finds no key later knows the data cannot be opened without it.
(function (lh) {
  "use strict";

  const { fromUtf8, isObject, joinPath, native, report, utf8, writeFileAtomically } = lh;

  const SHARED_FOLDER = "Lumo Health Shared";
  const MANIFEST_FILE = "manifest.json";

  // The manifest's members, {} when there is none, null when it cannot be read as an object.
  function readManifest(file) {
    if (!native("fs", "exists", file)) return {};
    try {
      const manifest = JSON.parse(fromUtf8(native("fs", "readFile", file)));
      return isObject(manifest) ? manifest : null;
    } catch (error) {
      return null;
    }
  }

  // Once the store is open under a key, everything it seals is sealed under that key. A locked store
  // leaves the manifest as it is (its data belongs to another key or none), and so does a manifest
  // that does not read, which hosts already take as sealed; other members are kept.
  function writeSharedManifest() {
    const folder = joinPath(lh.host.appData, SHARED_FOLDER);
    native("fs", "mkdir", folder, true, 0o700);
    const file = joinPath(folder, MANIFEST_FILE);
    const manifest = readManifest(file);
    if (manifest === null || manifest.encryption !== undefined) return;
    const next = Object.assign({ version: 1 }, manifest, { encryption: "AES-256-GCM" });
    writeFileAtomically(file, utf8(JSON.stringify(next, null, 1)));
  }

  // The manifest is a hint to hosts; a core whose shared folder cannot take it still starts.
  function keepSharedManifest() {
    if (!lh.host.dataKey || lh.sharedLock || typeof lh.host.appData !== "string") return;
    try {
      writeSharedManifest();
    } catch (error) {
      report("shared manifest not written: " + (error && error.name));
    }
  }

  Object.assign(lh, { keepSharedManifest });
})(globalThis.__lhCoreParts);
