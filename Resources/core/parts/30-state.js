// The state file: its default, its reading as a whole, loading and saving.
(function (lh) {
  "use strict";

  const { APPEARANCES, BESTS_WINDOWS, HostError, SECTION_IDS, STATE_FILE, baseName, fromUtf8, isLanguageTag,
    isObject, isText, joinPath, native, report, utf8, writeFileAtomically } = lh;

  // ---------------------------------------------------------------- state

  function defaultState() {
    return {
      version: 1,
      welcomed: false,
      healthData: "none",   // a fresh start has no data; "demo.start" turns the demo on, a phone import "imported"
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
      lumoAssistantInstalled: false,   // set in the file by tests that play the assistant
      secrets: null,
      appleDays: {},      // the phone's import: day values by day
      appleProfile: {},   // profile values the phone's health store holds
    };
  }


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
    const units = lh.readUnitChoices(value.units);
    const profile = lh.readProfilePatch(value.profile);
    const layout = lh.readLayout(value.layout);
    if (!validSettings || !units || !profile || !layout || typeof value.welcomed !== "boolean" || !["demo", "none", "imported"].includes(value.healthData)) return null;
    const appleDays = lh.readAppleDays(value.appleDays);
    const appleProfile = lh.readAppleProfile(value.appleProfile);
    if (!appleDays || !appleProfile) return null;
    return {
      version: 1,
      welcomed: value.welcomed,
      healthData: value.healthData,
      settings,
      units,
      profile,
      layout,
      widgetLayout: lh.readWidgetLayout(value.widgetLayout),
      importDiagnostic: isText(value.importDiagnostic) ? value.importDiagnostic : null,
      lastInboxSyncAt: isText(value.lastInboxSyncAt) ? value.lastInboxSyncAt : null,
      lumoAssistantInstalled: value.lumoAssistantInstalled === true,
      secrets: isObject(value.secrets) ? value.secrets : null,
      appleDays,
      appleProfile,
    };
  }

  const stateFile = () => joinPath(lh.host.userData, STATE_FILE);

  function loadState() {
    native("fs", "mkdir", lh.host.userData, true, 0o700);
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

  function saveState(next = lh.state) {
    writeFileAtomically(stateFile(), utf8(JSON.stringify(next, null, 1)));
  }

  // Members of the state replaced only once the state with them is saved, so a failed save changes nothing.
  function commitState(changes) {
    const next = Object.assign({}, lh.state, changes);
    saveState(next);
    lh.state = next;
  }

  Object.assign(lh, { commitState, defaultState, loadState, readState, saveState });
})(globalThis.__lhCoreParts);
