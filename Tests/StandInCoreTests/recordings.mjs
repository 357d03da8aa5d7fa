// The requests whose answers are recorded, in order; a step without a file only prepares the next ones,
// and a relaunch step starts the core again on the same folder with the given launch options.
import fs from "node:fs";
import path from "node:path";

const PERIODS = [[7, "d7"], [14, "d14"], [30, "d30"], [90, "d90"], [365, "d365"], [-1, "year"], [0, "all"]];
const FOCUS_TABS = [["sleep", "duration"], ["sleep", "deep"], ["body", "weight"], ["body", "bodyFat"], ["activity", "steps"], ["activity", "activeKcal"],
  ["nutrition", "intake"], ["nutrition", "protein"], ["workoutChart", "minutes"], ["workoutChart", "distance"], ["vitals", "restingHr"], ["vitals", "hrv"]];
const SECTION_IDS = ["training", "sleep", "body", "activity", "nutrition", "workoutChart", "vitals", "dayTable", "sources"];
const mac = { measurementUnits: "Centimeters", metricUnits: true, temperatureUnit: "Celsius", regionCode: "CH" };
const today = () => {
  const date = new Date();
  return [date.getFullYear(), date.getMonth() + 1, date.getDate()].map((n, i) => String(n).padStart(i ? 2 : 4, "0")).join("-");
};
const focus = (extra) => ({ days: 30, compare: null, section: "activity", tab: "steps", smoothing: 0, baseline: false, view: "trend", ...extra });
// The brief of the latest day of the history that the pick chooses.
const briefOf = (pick) => async (core) => {
  const days = (await core.call("link.range", { days: 3653 })).days.reverse();
  return { days: 30, day: (days.find(pick) ?? days[0]).day, topic: "workout" };
};
// The brief of the day with the most sections without data.
const emptiestBrief = async (core) => {
  let best = null;
  for (const { day } of (await core.call("link.range", { days: 3653 })).days) {
    const params = { days: 30, day, topic: null };
    const empties = (await core.call("dashboard.dayBrief", params)).sections.filter((section) => section.empty && section.id !== "workout").length;
    if (!best || empties > best.empties) best = { params, empties };
  }
  return best.params;
};
// The latest day of the last year whose brief the pick chooses.
const briefWith = (pick) => async (core) => {
  for (const { day } of (await core.call("link.range", { days: 365 })).days.reverse()) {
    const params = { days: 30, day, topic: "workout" };
    if (pick(await core.call("dashboard.dayBrief", params))) return params;
  }
  throw new Error("no day of the last year fits");
};
// The latest workout of the last year whose detail the pick chooses.
const workoutWith = (pick) => async (core) => {
  const days = (await core.call("link.range", { days: 365 })).days.reverse().filter((day) => day.workouts.length);
  for (const { day } of days) {
    const brief = await core.call("dashboard.dayBrief", { days: 30, day, topic: "workout" });
    const found = brief.sections[0].workouts.find(pick);
    if (found) return { days: 30, compare: null, start: found.start };
  }
  throw new Error("no workout of the last year fits");
};
// A workout of the last month that the pick chooses, as the day brief names it.
const recentWorkouts = async (core) => (await core.call("link.range", { days: 30 })).days.flatMap((day) => day.workouts);
const workoutStart = (pick) => async (core) => {
  const workouts = await recentWorkouts(core);
  const workout = pick(workouts) ?? workouts[0];
  const brief = await core.call("dashboard.dayBrief", { days: 30, day: workout.id.slice(5, 15), topic: "workout" });
  return { days: 30, compare: null, start: brief.sections[0].workouts.find((entry) => entry.sport === workout.sport).start };
};
// The extras key of the latest route workout of the last month.
const routeExtras = async (core) => {
  for (const workout of (await recentWorkouts(core)).reverse()) {
    const { start } = await workoutStart((all) => all.find((candidate) => candidate.id === workout.id))(core);
    const detail = await core.call("chart.workoutDetail", { days: 30, compare: null, start });
    if (detail.extrasKey) return { key: detail.extrasKey };
  }
  throw new Error("no route workout in the last month");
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
    ...PERIODS.map(([days, name]) => ({ method: "dashboard.view", file: `DashboardView.${name}.json`, params: { days, compare: { kind: "previous" }, editing: days === 0, widgets: true } })),
    { method: "dashboard.view", file: "DashboardView.lastYear.json", params: { days: 90, compare: { kind: "lastYear" } } },
    { method: "dashboard.view", file: "DashboardView.customCompare.json", params: { days: 7, compare: { kind: "custom", fromDay: "2000-01-01", toDay: "2000-01-07" } } },
    { method: "dashboard.dayBrief", file: "DayBriefView.json", params: () => ({ days: 30, day: today(), topic: null }) },
    { method: "dashboard.dayBrief", file: "DayBriefView.full.json", params: briefWith((brief) => brief.sections.every((section) => !section.empty) && brief.sections.some((section) => (section.workouts ?? []).some((workout) => workout.route && workout.head.badges.length > 0))) },
    { method: "dashboard.dayBrief", file: "DayBriefView.gaps.json", params: emptiestBrief },
    { method: "dashboard.dayBrief", file: "DayBriefView.noHrv.json", params: briefOf((day) => day.sleepMinutes !== null && day.hrvMs === null) },
    { method: "dashboard.dayBrief", file: "DayBriefView.twoWorkouts.json", params: briefOf((day) => day.workouts.length === 2) },
    { method: "chart.focus", file: "ChartFocusView.json", params: focus({ days: 14, baseline: true }) },
    { method: "chart.focus", file: "ChartFocusView.cumulative.json", params: focus({ days: 14, view: "cumulative", smoothing: 7 }) },
    { method: "chart.focus", file: "ChartFocusView.line.json", params: focus({ days: 14, section: "vitals", tab: "restingHr", smoothing: 3, compare: { kind: "previous" } }) },
    ...FOCUS_TABS.map(([section, tab]) => ({ method: "chart.focus", file: `ChartFocusView.${section}.${tab}.json`, params: focus({ days: 90, section, tab }) })),
    { method: "chart.focus", file: "ChartFocusView.tooFew.json", params: focus({ days: 7, baseline: true }) },
    { method: "chart.focus", file: "ChartFocusView.workouts.json", params: focus({ days: 90, section: "workoutChart", tab: "minutes", view: "cumulative" }) },
    { method: "chart.focusStats", file: "ChartFocusStats.json", params: focus({ days: 14, start: 2, end: 5 }) },
    { method: "chart.focusStats", file: "ChartFocusStats.cumulative.json", params: focus({ days: 14, view: "cumulative", start: 2, end: 5 }) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.json", params: workoutStart((all) => all.find((workout) => workout.sport !== "strength")) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.noRoute.json", params: workoutStart((all) => all.find((workout) => workout.sport === "strength")) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.trends.json", params: workoutWith((workout) => workout.head.hero.some((tile) => tile.trend) && workout.head.badges.length > 0) },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.badges.json", params: workoutWith((workout) => new Set(workout.head.badges.map((badge) => badge.icon)).size > 1) },
    { method: "workout.extras", file: "WorkoutExtrasResult.json", params: routeExtras },
    { method: "workout.extras", file: "WorkoutExtrasResult.unchanged.json", params: routeExtras },
    { method: "chart.workoutDetail", file: "WorkoutSummaryView.extras.json", params: workoutWith((workout) => workout.analysis.some((block) => block.part === "environment")) },
    { method: "chart.sportCalendar", file: "SportCalendarView.json", params: { days: 14, compare: null, sport: "all" } },
    { method: "chart.sportCalendar", file: "SportCalendarView.running.json", params: { days: 0, compare: null, sport: "running" } },
    { method: "chart.sportCalendar", file: "SportCalendarView.strength.json", params: { days: 90, compare: null, sport: "strength" } },
    { method: "training.home", file: "TrainingHomeView.json", params: { days: 14, compare: null } },
    { method: "training.home", file: "TrainingHomeView.all.json", params: { days: 0, compare: null } },
    { method: "layout.set", params: { order: SECTION_IDS, hidden: SECTION_IDS } },
    { method: "dashboard.view", file: "DashboardView.allHidden.json", params: { days: 7, compare: null, editing: true } },
    { method: "layout.set", params: { order: SECTION_IDS, hidden: [] } },
    { method: "demo.stop", params: {} },
    { method: "dashboard.view", file: "DashboardView.empty.json", params: { days: 30, compare: null, editing: true, widgets: true } },
    { relaunch: { firstLine: '{"type":"data-key","key":null,"locked":true}' } },
    { method: "settings.action", file: "ActionResult.locked.json", params: { action: "inbox-reread" } },
  ];
}
