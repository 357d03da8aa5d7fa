// The requests whose answers are recorded, in order; a step without a file only prepares the next ones,
// and a relaunch step starts the core again on the same folder with the given launch options.
import fs from "node:fs";
import path from "node:path";

const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];
const mac = { measurementUnits: "Centimeters", metricUnits: true, temperatureUnit: "Celsius", regionCode: "CH" };
const today = () => {
  const date = new Date();
  return [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
};
const focus = (extra) => ({ days: 30, compare: null, section: "activity", tab: "steps", smoothing: 0, baseline: false, view: "trend", ...extra });
// A workout of the last month that the pick chooses, as the day brief names it.
const recentWorkouts = async (core) => (await core.call("link.range", { days: 30 })).days.flatMap((day) => day.workouts);
const workoutStart = (pick) => async (core) => {
  const workouts = await recentWorkouts(core);
  const workout = pick(workouts) ?? workouts[0];
  const brief = await core.call("dashboard.dayBrief", { days: 30, day: workout.id.slice(5, 15), topic: "workout" });
  return { days: 30, compare: null, start: brief.sections[0].workouts.find((entry) => entry.sport === workout.sport).start };
};
// The message table is large; a few entries show its form.
const firstMessages = (result) => ({ locale: result.locale, messages: Object.fromEntries(Object.entries(result.messages).slice(0, 12)) });

export function recordings(folder) {
  const inbox = path.join(folder, "inbox");
  fs.mkdirSync(inbox, { recursive: true });
  const exportFile = path.join(folder, "export.xml");
  fs.writeFileSync(exportFile, '<HealthData><Record type="steps" value="1"/></HealthData>\n');
  const layout = { version: 1, pages: { overview: { order: ["kpi.steps", "kpi.sleep"], hidden: ["kpi.hrv"], spans: { "kpi.steps": 2 }, heights: { "kpi.sleep": 1.5 } } } };
  return [
    { method: "demo.start", file: "DemoResult.json", params: {} },
    { method: "core.hello", file: "CoreHello.json", params: {} },
    { method: "settings.get", file: "CoreSettingsSnapshot.json", params: {} },
    { method: "i18n.messages", file: "MessagesResult.json", params: { locale: "en-US" }, keep: firstMessages },
    { method: "feedback.compose", file: "FeedbackDraft.json", params: { version: "1.2.3", macos: "14.5", arch: "arm64" } },
    { method: "settings.action", file: "ActionResult.json", params: { action: "sourceGapHints", payload: true } },
    { method: "settings.action", file: "ActionResult.message.json", params: { action: "sync" } },
    { method: "settings.action", file: "ActionResult.folder.json", params: { action: "pick", payload: "inbox", host: { folder: inbox } } },
    { method: "settings.action", file: "SettingsSnapshot.json", params: { action: "snapshot" } },
    { method: "settings.action", file: "ActionResult.notMerged.json", params: { action: "inbox-add-file", payload: exportFile } },
    { method: "settings.action", file: "ActionResult.copyText.json", params: { action: "import-diagnostic" } },
    { method: "settings.action", params: { action: "polar-own", payload: { id: "id", secret: "secret" } } },
    { method: "settings.action", file: "SettingsSnapshot.imported.json", params: { action: "snapshot" } },
    { method: "units.get", file: "UnitsState.json", params: { mac } },
    { method: "units.set", file: "UnitsState.choices.json", params: { mac: {}, choices: { weight: "st", distance: "mi" } } },
    { method: "units.set", params: { mac: {}, choices: {} } },
    { method: "profile.set", file: "ProfileFields.json", params: { heightCm: 180, sex: "female", birthYear: 1985, maxHr: 190, restingHr: 50, ftpW: 250 } },
    { method: "profile.parse", file: "ProfileParseResult.json", params: { field: "heightCm", input: "180", heightUnit: "cm" } },
    { method: "profile.parse", file: "ProfileParseResult.refused.json", params: { field: "maxHr", input: "400", heightUnit: "cm" } },
    { method: "layout.get", file: "DashboardLayout.json", params: {} },
    { method: "layout.set", file: "DashboardLayout.hidden.json", params: { order: ["vitals", "sleep"], hidden: ["sources"] } },
    { method: "layout.set", params: { order: SECTION_IDS, hidden: [] } },
    { method: "locale.set", file: "LocaleResult.json", params: { preference: "system" } },
    { method: "welcome.done", file: "WelcomeDoneResult.json", params: {} },
    { method: "settings.guide", file: "SettingsGuide.json", params: {} },
    { method: "onboarding.lumoOrigin", file: "LumoOrigin.json", params: {} },
    { method: "fetch.pause", file: "FetchPauseResult.json", params: { paused: false } },
    { method: "fetch.state", file: "FetchState.json", params: {} },
    { method: "link.daySleep", file: "DaySleepResult.json", params: () => ({ day: today() }) },
    { method: "backup.create", file: "BackupCreateResult.json", params: { path: path.join(folder, "answers.backup"), password: "long password" } },
    { method: "backup.restore", file: "BackupRestoreResult.json", params: { path: path.join(folder, "answers.backup"), password: "long password" } },
    { method: "widgets.layout.set", file: "WidgetLayout.json", params: { layout, origin: "answers" } },
    { method: "dashboard.view", file: "DashboardView.json", params: { days: 7, compare: { kind: "previous" }, editing: true, widgets: true } },
    { method: "dashboard.view", file: "DashboardView.customCompare.json", params: { days: 7, compare: { kind: "custom", fromDay: "2000-01-01", toDay: "2000-01-07" } } },
    { method: "dashboard.dayBrief", file: "DayBriefView.json", params: () => ({ days: 30, day: today(), topic: null }) },
    { method: "chart.focus", file: "ChartFocusView.json", params: focus({ days: 14, baseline: true }) },
    { method: "chart.focus", file: "ChartFocusView.cumulative.json", params: focus({ days: 14, view: "cumulative", smoothing: 7 }) },
    { method: "chart.focus", file: "ChartFocusView.line.json", params: focus({ days: 14, section: "vitals", tab: "restingHr", smoothing: 3, compare: { kind: "previous" } }) },
    { method: "chart.focusStats", file: "ChartFocusStats.json", params: focus({ days: 14, start: 2, end: 5 }) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.json", params: workoutStart((all) => all.find((workout) => workout.sport !== "strength")) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.noRoute.json", params: workoutStart((all) => all.find((workout) => workout.sport === "strength")) },
    { method: "chart.sportCalendar", file: "SportCalendarView.json", params: { days: 14, compare: null, sport: "all" } },
    { method: "training.home", file: "TrainingHomeView.json", params: { days: 14, compare: null } },
    { method: "layout.set", params: { order: SECTION_IDS, hidden: SECTION_IDS } },
    { method: "dashboard.view", file: "DashboardView.allHidden.json", params: { days: 7, compare: null, editing: true } },
    { method: "layout.set", params: { order: SECTION_IDS, hidden: [] } },
    { method: "demo.stop", params: {} },
    { method: "dashboard.view", file: "DashboardView.empty.json", params: { days: 30, compare: null, editing: true, widgets: true } },
    { relaunch: { firstLine: '{"type":"data-key","key":null,"locked":true}' } },
    { method: "settings.action", file: "ActionResult.locked.json", params: { action: "inbox-reread" } },
  ];
}
