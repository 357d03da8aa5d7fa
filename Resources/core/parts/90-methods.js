// The method table and the line protocol; defines the global __lhCore.
(function (lh) {
  "use strict";

  const { APP_NAME, CORE_VERSION, CoreError, HostError, PROTOCOL_VERSION, SCHEMA_VERSION, askedView, chartFocus,
    chartFocusStats, coreFailure, createBackup, dayBrief, daySummary, demoDays, effectiveUnits, emit,
    feedbackDraft, findDay, holdsKeptParts, importAppleDays, importAppleProfile, importRunning, invalidParams, isObject, isText, jsonText, linkMeasurements, linkProfile, linkRange,
    linkText, linkWorkout, loadState, parseProfile, profileFields, rememberMac, report, requireString,
    resolvedAppLocale, restoreBackup, saveState, setDemo, setLayout, setLocale, setProfile, setUnits,
    setWidgetLayout, settingsAction, settingsGuide, settingsSummary, sportCalendar, supportedTag, textLanguage,
    trainingHome, unitsState, unlockSharedStore, workoutDetail, workoutExtras, hasOwn, MAX_LINE_CHARS , isBoundedText } = lh;

  // ---------------------------------------------------------------- method table

  const METHODS = {
    "core.hello": () => ({ coreVersion: CORE_VERSION, appName: APP_NAME, schemaVersion: SCHEMA_VERSION, protocolVersion: PROTOCOL_VERSION, builtinWithings: false, builtinStrava: false }),
    "settings.get": () => settingsSummary(),
    "i18n.messages": (params) => {
      const locale = supportedTag(requireString(params, "locale"));
      return { locale, messages: __lhCoreTexts[textLanguage(locale)] };
    },
    "feedback.compose": feedbackDraft,
    "settings.action": settingsAction,
    "withings.complete": (params) => {
      requireString(params, "url");
      return { ok: false };
    },
    "units.get": (params) => unitsState(rememberMac(params)),
    "units.set": setUnits,
    "profile.get": () => profileFields(),
    "profile.set": setProfile,
    "profile.parse": parseProfile,
    "layout.get": () => lh.state.layout,
    "layout.set": setLayout,
    "locale.set": setLocale,
    "welcome.done": () => {
      lh.state.welcomed = true;
      saveState();
      return { welcomed: true };
    },
    "settings.guide": () => settingsGuide(),
    "onboarding.lumoOrigin": () => ({ fromLumo: false, sources: [] }),
    "backup.create": createBackup,
    "backup.restore": restoreBackup,
    "fetch.pause": (params) => {
      if (typeof params.paused !== "boolean") throw invalidParams();
      lh.fetchPaused = params.paused;
      return { paused: lh.fetchPaused };
    },
    "fetch.state": () => ({ paused: lh.fetchPaused, syncing: importRunning() }),
    "dashboard.view": askedView,
    "dashboard.dayBrief": dayBrief,
    "chart.focus": chartFocus,
    "chart.focusStats": chartFocusStats,
    "chart.workoutDetail": workoutDetail,
    "chart.sportCalendar": sportCalendar,
    "workout.extras": workoutExtras,
    "training.home": trainingHome,
    "demo.start": () => setDemo(true),
    "health.importAppleDays": importAppleDays,
    "health.importAppleProfile": importAppleProfile,
    "demo.stop": () => setDemo(false),
    "widgets.layout.set": setWidgetLayout,
    "link.range": linkRange,
    "link.day": (params) => {
      const day = findDay(params);
      return { day: day ? daySummary(day) : null };
    },
    "link.daySleep": (params) => {
      const day = findDay(params);
      return { nights: day && day.sleep ? [day.sleep] : [] };
    },
    "link.text": linkText,
    "link.measurements": linkMeasurements,
    "link.workout": linkWorkout,
    "link.profile": linkProfile,
    "link.settings": () => ({ units: effectiveUnits(), locale: resolvedAppLocale(), appearance: lh.state.settings.appearance }),
    "link.legacyImport": () => { throw coreFailure("setup_needed"); },
  };

  // ---------------------------------------------------------------- line protocol

  function answer(id, result) {
    lh.host.write(jsonText(holdsKeptParts({ jsonrpc: "2.0", id, result })));
  }

  function answerError(id, code, message) {
    lh.host.write(JSON.stringify({ jsonrpc: "2.0", id, error: { code, message } }));
  }

  // Error answers name the method's fault only; parameters never reach an answer or a log line.
  // What a method's failure is answered with; a fault of the core itself is also reported as a crash.
  function answerFailure(id, method, error) {
    if (error instanceof CoreError) {
      answerError(id, error.code, error.message);
      return;
    }
    if (error instanceof HostError) {
      report("file error " + error.code + " in " + method);
      answerError(id, -32000, "FileSystemError");
      return;
    }
    if (typeof lh.host.reportCrash === "function") lh.host.reportCrash(error);
    answerError(id, -32603, "Internal error");
  }

  // Ids the app can match: safe integers (a larger number would come back as another one) or short texts.
  const isRequestId = (id) => Number.isSafeInteger(id) || isBoundedText(id);

  function handleLine(line) {
    if (line.length > MAX_LINE_CHARS) {
      answerError(null, -32602, "Invalid params");
      return;
    }
    let message;
    try {
      message = JSON.parse(line);
    } catch (error) {
      answerError(null, -32700, "Parse error");
      return;
    }
    const id = isObject(message) && isRequestId(message.id) ? message.id : null;
    if (!isObject(message) || message.jsonrpc !== "2.0" || !isText(message.method) || id === null) {
      answerError(id, -32600, "Invalid Request");
      return;
    }
    if (!hasOwn(METHODS, message.method)) {
      answerError(id, -32601, "Method not found");
      return;
    }
    const params = message.params === undefined ? {} : message.params;
    Promise.resolve()
      .then(() => {
        if (!isObject(params)) throw invalidParams();
        return METHODS[message.method](params);
      })
      .then((result) => answer(id, result))   // writing the answer may fail too, and is answered as a failure
      .catch((error) => answerFailure(id, message.method, error));
  }

  function start(options) {
    lh.host = options;
    emit("startup.progress", { step: "state" });
    lh.state = loadState();
    unlockSharedStore();
    lh.keepSharedManifest();
    emit("startup.progress", { step: "data" });
    demoDays();  // builds the span once, before the first request needs it
    emit("startup.progress", { step: "done" });
    emit("ready", { coreVersion: CORE_VERSION, protocolVersion: PROTOCOL_VERSION });
    lh.prepareAnswers();
  }

  // A host that frames lines itself may cut one at maxLineChars: it is refused all the same.
  globalThis.__lhCore = { start, handleLine, maxLineChars: MAX_LINE_CHARS };
  delete globalThis.__lhCoreParts;
})(globalThis.__lhCoreParts);
