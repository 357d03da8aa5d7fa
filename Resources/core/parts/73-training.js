// The training home and the sport calendars.
(function (lh) {
  "use strict";

  const { ALL_SPORTS, SPORTS, SPORT_COLORS, daysBetween, durationText, heatmap, periodContext, requireString, rounded,
    sportName, text, trainingSection, workoutEntry, workoutSummary } = lh;

  // ---------------------------------------------------------------- training and sport calendar

  // The period's workouts of a sport (or of all), newest first.
  function workoutsOf(period, sport) {
    return daysBetween(period.from, period.to).reverse().flatMap((day) => day.workouts)
      .filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
  }

  // The links between workouts and calendar days; the first workout of a day is its earliest.
  function dayLinks(workouts) {
    const dayOf = {};
    const firstByDay = {};
    for (const workout of workouts.slice().reverse()) {
      const day = workout.start.slice(0, 10);
      dayOf[workout.start] = day;
      if (!firstByDay[day]) firstByDay[day] = workout.start;
    }
    return { dayOf, firstByDay };
  }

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
    const calendar = Object.assign({ sport, heatmap: heatmap(context.period, { [sport]: sport }), list: workouts.map((workout) => workoutEntry(workout, context.measures)), blocks: [] }, dayLinks(workouts));
    if (workouts.length) calendar.first = workouts[0].start;
    return calendar;
  }

  function trainingHome(params) {
    const context = periodContext(params);
    if (!context.hasDays) return null;
    const workouts = workoutsOf(context.period, ALL_SPORTS);
    const sports = SPORTS.filter((sport) => workouts.some((workout) => workout.sport === sport));
    const home = Object.assign({
      training: trainingSection(context),
      tabs: sports,
      list: workouts.map((workout) => workoutEntry(workout, context.measures)),
      heatmap: heatmap(context.period, { [ALL_SPORTS]: ALL_SPORTS }),
    }, dayLinks(workouts));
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
      kpis: trainingSection(context).chips.map((chip) => ({ label: chip.label, value: chip.value })),
      typeBars: sports.map((sport) => ({ label: sportName(sport), value: durationText(minutesOf(sport)), ratio: rounded(minutesOf(sport) / most * 100) / 100, color: SPORT_COLORS[sport] })),
      blocks: [],
    };
    return home;
  }

  Object.assign(lh, { sportCalendar, trainingHome });
})(globalThis.__lhCoreParts);
