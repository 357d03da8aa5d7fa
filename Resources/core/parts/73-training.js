// The training home and the sport calendars.
(function (lh) {
  "use strict";

  const { ALL_SPORTS, SPORTS, SPORT_COLORS, activityHeatmap, chartTab, cumulativeLines, dayLinks, durationText,
    periodContext, requireString, rounded, runningSums, sportBlocks, sportName, text, trainingSection, workoutEntry, workoutList,
    workoutSummary, workoutsOf } = lh;

  // ---------------------------------------------------------------- training and sport calendar

  function readSport(params) {
    const sport = requireString(params, "sport");
    return sport === ALL_SPORTS || SPORTS.includes(sport) ? sport : null;
  }

  // The calendar of one sport (or of all), or null for a sport the data does not know.
  function sportCalendar(params) {
    const context = periodContext(params);
    const sport = readSport(params);
    if (sport === null || !context.hasDays) return null;
    const workouts = workoutsOf(context.period, sport);
    const calendar = Object.assign({ sport, heatmap: activityHeatmap(context.period, sport) }, dayLinks(workouts),
      workoutList(workouts, context.measures), { blocks: sportBlocks(workouts, sport, context) });
    if (workouts.length) calendar.first = workouts[0].start;
    return calendar;
  }

  // The period's training minutes as a running total, with its lines.
  function cumulative(context) {
    const tab = chartTab("minutes", "workoutMinutes", "area", context, { shape: runningSums, baseline: false, bands: false });
    return { tab, lines: cumulativeLines(tab, context.measures.workoutMinutes, 0, tab.points.length - 1) };
  }

  function trainingHome(params) {
    const context = periodContext(params);
    if (!context.hasDays) return null;
    const workouts = workoutsOf(context.period, ALL_SPORTS);
    const sports = SPORTS.filter((sport) => workouts.some((workout) => workout.sport === sport));
    const home = Object.assign({ training: trainingSection(context), tabs: sports }, workoutList(workouts, context.measures),
      { heatmap: activityHeatmap(context.period, ALL_SPORTS) }, dayLinks(workouts));
    if (workouts.length === 0) {
      home.empty = text("health.training.empty");
      return home;
    }
    const [latest] = workouts;
    home.latest = workoutEntry(latest, context.measures);
    home.latestHead = { title: sportName(latest.sport), sport: latest.sport, head: workoutSummary(latest).head };
    const minutesOf = (sport) => workouts.filter((workout) => workout.sport === sport).reduce((sum, workout) => sum + workout.minutes, 0);
    const most = Math.max(...sports.map(minutesOf));
    home.all = {
      kpis: home.training.chips.map((chip) => ({ label: chip.label, value: chip.value })),
      cumulative: cumulative(context),
      typeBars: sports.map((sport) => ({ label: sportName(sport), value: durationText(minutesOf(sport)), ratio: rounded(minutesOf(sport) / most * 100) / 100, color: SPORT_COLORS[sport] })),
      blocks: sportBlocks(workouts, ALL_SPORTS, context),
    };
    return home;
  }

  Object.assign(lh, { sportCalendar, trainingHome });
})(globalThis.__lhCoreParts);
