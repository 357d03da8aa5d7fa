// The named settings actions and the settings methods.
(function (lh) {
  "use strict";

  const { ACCOUNT_SOURCES, APPEARANCES, BESTS_WINDOWS, FEEDBACK_ADDRESS, PROFILE_RANGES, SOURCE_IDS, UNIT_OPTIONS,
    addToInbox, changeSettings, defaultState, demoDays, emit, exportData, fromUtf8, importRunning, invalidParams,
    isFolder, isLanguageTag, isNumber, isObject, isText, joinPath, lockedAnswer, native, parseProfileInput, profileFields,
    readLayout, readProfilePatch, readUnitChoices, rememberMac, requireString, rereadInbox, resolvedAppLocale, syncInbox,
    saveSecrets, saveState, settingsSnapshot, sharedStoreState, text, unitsState , hasOwn, isBoundedText , commitState } = lh;

  // ---------------------------------------------------------------- named settings actions

  function requireSource(source) {
    if (!SOURCE_IDS.includes(source)) throw invalidParams();
    return source;
  }

  function requirePayload(payload, check) {
    if (!check(payload)) throw invalidParams();
    return payload;
  }

  const offline = (key) => ({ ok: false, message: text(key) });
  const onlineSignedIn = () => Boolean(lh.secrets) && Object.values(lh.secrets.tokens).some(Boolean);


  function saveCredential(change) {
    if (lh.sharedLock) return lockedAnswer();
    change();
    saveSecrets();
    emit("settings.changed", { kind: "settings" });
    return null;
  }

  function saveToken(source, token) {
    requirePayload(token, isBoundedText);
    const trimmed = token.trim();
    const refused = saveCredential(() => {
      if (trimmed) lh.secrets.tokens[source] = trimmed;
      else delete lh.secrets.tokens[source];
    });
    // Stored, which is what was asked; the message says that fetching with it is not possible here.
    return refused || { ok: true, message: text(trimmed ? "main.offline.tokenSaved" : "main.credentials.removed") };
  }

  // A blank field keeps what is stored, so a save with empty fields never erases a client; removing one is
  // the confirmed disconnect's work.
  function saveOwnClient(source, payload) {
    requirePayload(payload, (value) => isObject(value) && isBoundedText(value.id) && isBoundedText(value.secret));
    const id = payload.id.trim();
    const secret = payload.secret.trim();
    if (!id && !secret) return { ok: true, message: text("main.credentials.unchanged") };
    const refused = saveCredential(() => {
      const stored = lh.secrets.own[source] || { id: "", secret: "" };
      lh.secrets.own[source] = { id: id || stored.id, secret: secret || stored.secret };
    });
    return refused || { ok: true, message: text("main.credentials.saved") };
  }

  function disconnect(payload) {
    requirePayload(payload, isObject);
    const source = requireSource(payload.source);
    const refused = saveCredential(() => {
      delete lh.secrets.tokens[source];
      delete lh.secrets.own[source];
    });
    return refused || { ok: true, message: text("main.credentials.removed") };
  }

  function pickFolder(kind, folder) {
    if (!isText(folder) || !folder.startsWith("/") || !isFolder(folder)) return { ok: false, message: text("main.folder.missing") };
    if (kind === "export") return exportData(folder);
    return useFolder(kind === "inbox" ? "healthInboxFolder" : "healthWorkoutFolder", folder, "main.folder.chosen");
  }

  function useFolder(setting, folder, messageKey) {
    const answer = changeSettings("settings", () => { lh.state.settings[setting] = folder; });
    return Object.assign(answer, { folder, message: text(messageKey, { folder }) });
  }

  const HOME_INBOX = "Lumo-Health";

  // No iCloud Drive here: the inbox is a private folder in the home folder, made on first use and reused
  // while it is a folder of this user (never a link put in its place, never another user's folder).
  function homeInbox() {
    const home = lh.host.home;
    if (!isText(home) || !home.startsWith("/")) return offline("main.offline.icloud");
    const folder = joinPath(home, HOME_INBOX);
    const refused = { ok: false, message: text("main.inbox.homeRefused", { folder }) };
    try {
      native("fs", "mkdir", folder, false, 0o700);
    } catch (error) {
      if (error.code !== "EEXIST") return refused;
    }
    let info;
    try {
      info = native("fs", "lstat", folder);
    } catch (error) {
      return refused;
    }
    if ((info.mode & 0o170000) !== 0o040000 || info.uid !== native("process", "uid")) return refused;
    return useFolder("healthInboxFolder", folder, "main.inbox.homeReady");
  }

  const WITHINGS_REDIRECT_HOST = "withings.lumo-health.localhost";

  function withingsHostsLine() {
    return "127.0.0.1 " + WITHINGS_REDIRECT_HOST;
  }

  function withingsHostsPresent() {
    try {
      const hosts = fromUtf8(native("fs", "readFile", "/etc/hosts"));
      return hosts.split("\n").some((line) => line.replace(/#.*/, "").trim().split(/\s+/).slice(1).includes(WITHINGS_REDIRECT_HOST));
    } catch (error) {
      return false;
    }
  }

  function deleteAllData() {
    const keep = lh.state.settings.localePreference;
    lh.state = defaultState();
    lh.state.healthData = "none";
    lh.state.settings.localePreference = keep;
    lh.secrets = lh.sharedLock ? null : { tokens: {}, own: {} };
    if (importRunning()) lh.importRun.cancelled = true;
    lh.importRun = null;
    saveState();
    emit("settings.changed", { kind: "settings" });
    emit("layout.changed", lh.state.layout);
    emit("health.dataChanged", {});
    return { ok: true, message: text("main.deleted") };
  }

  const ACTIONS = {
    snapshot: () => settingsSnapshot(),
    appearance: (payload) => changeSettings("appearance", () => {
      lh.state.settings.appearance = requirePayload(payload, (value) => APPEARANCES.includes(value));
    }),
    bestsWindow: (payload) => changeSettings("settings", () => {
      lh.state.settings.bestsWindow = requirePayload(payload, (value) => BESTS_WINDOWS.includes(value));
    }),
    sourceGapHints: (payload) => changeSettings("settings", () => {
      lh.state.settings.healthSourceGapHints = requirePayload(payload, (value) => typeof value === "boolean");
    }),
    workoutOnlineExtras: (payload) => changeSettings("settings", () => {
      lh.state.settings.healthWorkoutOnlineExtras = requirePayload(payload, (value) => typeof value === "boolean");
    }),
    // With only an inbox the sync is the inbox's; a signed-in online source (or none at all) it cannot fetch from.
    sync: () => lh.state.settings.healthInboxFolder && !onlineSignedIn() ? syncInbox() : offline("main.offline.fetch"),
    "source-sync": (payload) => {
      requirePayload(payload, (value) => isObject(value) && (Number.isInteger(value.days) || value.all === true));
      requireSource(payload.source);
      return offline("main.offline.fetch");
    },
    "oauth-cancel": () => ({ ok: true }),
    "source-disconnect": disconnect,
    "ultrahuman": (payload) => saveToken("ultrahuman", payload),
    "intervals-key": (payload) => saveToken("intervals_icu", payload),
    "ultrahuman-fields": () => offline("main.offline.fetch"),
    "withings-hosts": () => ({ ok: withingsHostsPresent() }),
    pick: (payload, folder) => pickFolder(requirePayload(payload, (value) => ["inbox", "workouts", "export"].includes(value)), folder),
    "icloud-inbox": () => homeInbox(),
    "inbox-reread": () => rereadInbox(),
    "inbox-add-file": (payload) => addToInbox(requirePayload(payload, isText)),
    "import-cancel": () => {
      const running = importRunning();
      if (running) lh.importRun.cancelled = true;
      return { ok: running };
    },
    "import-diagnostic": () => lh.state.importDiagnostic === null
      ? { ok: false, message: text("main.import.noDiagnostic") }
      : { ok: true, copyText: lh.state.importDiagnostic, message: text("main.import.diagnosticCopied") },
    "delete-all-data": () => deleteAllData(),
  };
  for (const source of ACCOUNT_SOURCES) {
    ACTIONS[source + "-connect"] = () => offline("main.offline.signIn");
    ACTIONS[source + "-own"] = (payload) => saveOwnClient(source, payload);
  }

  function settingsAction(params) {
    if (!isText(params.action) || !hasOwn(ACTIONS, params.action)) throw invalidParams();
    if (params.host !== undefined && !(isObject(params.host) && (params.host.folder === null || isText(params.host.folder)))) throw invalidParams();
    return ACTIONS[params.action](params.payload, params.host ? params.host.folder : undefined);
  }


  function settingsSummary() {
    const days = demoDays();
    const summary = {
      resolvedAppLocale: resolvedAppLocale(),
      welcomed: lh.state.welcomed,
      hasMeasurements: days.length > 0,
      appearance: lh.state.settings.appearance,
      localePreference: lh.state.settings.localePreference,
      sharedStoreState: sharedStoreState(),
      lumoAssistantInstalled: lh.state.lumoAssistantInstalled,
    };
    if (days.length) summary.earliestDay = days[0].day;
    return summary;
  }

  function feedbackDraft(params) {
    const [version, macos, arch] = ["version", "macos", "arch"].map((key) => requireString(params, key));
    const subject = text("health.feedback.subject", { version });
    const body = [text("health.feedback.prompt"), "", text("health.feedback.screenshot"), "", "---",
      "Version: " + version, "macOS: " + macos, "Arch: " + arch, "Locale: " + resolvedAppLocale()].join("\n");
    return {
      url: "mailto:" + FEEDBACK_ADDRESS + "?subject=" + encodeURIComponent(subject) + "&body=" + encodeURIComponent(body),
      text: ["To: " + FEEDBACK_ADDRESS, "Subject: " + subject, "", body].join("\n"),
    };
  }

  function settingsGuide() {
    return {
      withingsHostsLine: withingsHostsLine(),
      withingsHostsCommand: "echo '" + withingsHostsLine() + "' | sudo tee -a /etc/hosts",
      redirects: { oura: "dodizavudi://oauth/oura", polar: "dodizavudi://oauth/polar", whoop: "dodizavudi://oauth/whoop" },
      appleSampleJson: JSON.stringify({ type: "lumo-health-day", day: "2026-03-01", steps: 8423, restingHr: 55, sleepMinutes: 452 }, null, 2),
      appleGuideSteps: [1, 2, 3].map((step) => text("main.guide.appleStep" + step)),
    };
  }

  function setLocale(params) {
    const preference = requireString(params, "preference");
    if (preference !== "system" && !isLanguageTag(preference)) throw invalidParams();
    changeSettings("settings", () => { lh.state.settings.localePreference = preference; });
    return { resolvedAppLocale: resolvedAppLocale(), localePreference: preference };
  }

  function setProfile(params) {
    const patch = readProfilePatch(params);
    if (!patch) throw invalidParams();
    Object.assign(lh.state.profile, patch);
    saveState();
    emit("settings.changed", { kind: "profile" });
    return profileFields();
  }

  function parseProfile(params) {
    const field = requireString(params, "field");
    const heightUnit = requireString(params, "heightUnit");
    if (!hasOwn(PROFILE_RANGES, field) || !UNIT_OPTIONS.height.includes(heightUnit)) throw invalidParams();
    return parseProfileInput(field, requireString(params, "input"), heightUnit);
  }

  function setUnits(params) {
    const mac = rememberMac(params);
    const choices = readUnitChoices(params.choices);
    if (!choices) throw invalidParams();
    changeSettings("settings", () => { lh.state.units = choices; });
    return unitsState(mac);
  }

  function setLayout(params) {
    const layout = readLayout(params);
    if (!layout) throw invalidParams();
    commitState({ layout });
    emit("layout.changed", layout);
    return layout;
  }

  // ---------------------------------------------------------------- demo and widget layout

  // Stopping the demo leaves imported data as it is.
  function setDemo(on) {
    const wanted = on ? "demo" : "none";
    if (lh.state.healthData !== wanted && (on || lh.state.healthData === "demo")) {
      lh.state.healthData = wanted;
      saveState();
      emit("health.dataChanged", {});
    }
    return { ok: true };
  }

  const isStringList = (value) => Array.isArray(value) && value.every(isText);
  const isMapOf = (value, check) => value === undefined || value === null || (isObject(value) && Object.keys(value).every((key) => check(value[key])));

  // The layout with the members its format knows and no others, or null when it is malformed.
  function readWidgetLayout(layout) {
    const pageValid = (page) => isObject(page) && isStringList(page.order) && isStringList(page.hidden)
      && isMapOf(page.spans, Number.isInteger) && isMapOf(page.heights, isNumber);
    if (!isObject(layout) || !Number.isInteger(layout.version) || !isObject(layout.pages) || !Object.values(layout.pages).every(pageValid)) return null;
    // Copied as own members (fromEntries), so a page or widget named "__proto__" stays a name.
    const copy = (map) => Object.fromEntries(Object.entries(map));
    const pages = Object.fromEntries(Object.entries(layout.pages).map(([name, page]) => {
      const kept = { order: page.order.slice(), hidden: page.hidden.slice() };
      for (const map of ["spans", "heights"]) {
        if (isObject(page[map])) kept[map] = copy(page[map]);
      }
      return [name, kept];
    }));
    return { version: layout.version, pages };
  }

  function setWidgetLayout(params) {
    const layout = readWidgetLayout(params.layout);
    const origin = requireString(params, "origin");
    if (!layout) throw invalidParams();
    commitState({ widgetLayout: layout });
    // Answered and announced as dashboards show it: a page left out (reset) has its default again.
    const completed = lh.completedWidgetLayout(layout);
    emit("widgets.layout.changed", { layout: completed, origin });
    return completed;
  }

  Object.assign(lh, { feedbackDraft, parseProfile, readWidgetLayout, setDemo, setLayout, setLocale, setProfile,
    setUnits, setWidgetLayout, settingsAction, settingsGuide, settingsSummary });
})(globalThis.__lhCoreParts);
