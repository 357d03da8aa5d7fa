// The training home and the sport calendars.
(function (lh) {
  "use strict";

  const { DISTANCE_PER_KM, SPORTS, dateOfNumber, dayAt, daysBetween, durationText, formatDay, formatter, keyOfNumber,
    numberOfKey, periodContext, requireString, rounded, sportName, text, trainingSection, workoutSummary } = lh;

  // ---------------------------------------------------------------- training and sport calendar

  const SPORT_COLORS = { running: "#e86a33", cycling: "#2a7fd9", walking: "#2fa36b", strength: "#8f7cf0" };
  const ALL_SPORTS = "all";
  const HEAT_STEPS = [30, 60, 90];   // minutes of training that reach the next step

  function workoutEntry(workout, all) {
    const amount = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) amount.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    return { start: workout.start, date: formatDay(numberOfKey(workout.start.slice(0, 10)), "weekday"), type: sportName(workout.sport), amount: amount.join(" · "), sport: workout.sport };
  }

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

  // A calendar of the period in week columns from Monday; each tab's grid is coloured by its workouts'
  // minutes per day.
  function heatmap(period, tabs) {
    const mondayOffset = (dateOfNumber(period.from).getDay() + 6) % 7;
    const firstMonday = period.from - mondayOffset;
    const weekdayLabels = Array.from({ length: 7 }, (_, k) => formatter("date", "weekdayName", { weekday: "short" }).format(new Date((firstMonday + k) * 86400000)));
    const weekCount = Math.ceil((period.to - firstMonday + 1) / 7);
    const months = [];
    for (let week = 0; week < weekCount; week++) {
      const monday = firstMonday + week * 7;
      const firstOfMonth = Array.from({ length: 7 }, (_, k) => monday + k).find((number) => dateOfNumber(number).getDate() === 1);
      if (week === 0 || firstOfMonth !== undefined) months.push({ weekIndex: week, label: formatDay(firstOfMonth === undefined ? monday : firstOfMonth, "month") });
    }
    const grids = {};
    for (const [tabId, sport] of Object.entries(tabs)) {
      const weeks = [];
      const weeksMinutes = [];
      for (let week = 0; week < weekCount; week++) {
        const monday = firstMonday + week * 7;
        let weekMinutes = 0;
        weeks.push(Array.from({ length: 7 }, (_, k) => {
          const number = monday + k;
          const day = number <= period.to ? dayAt(number) : null;
          if (!day) return null;
          const workouts = day.workouts.filter((workout) => sport === ALL_SPORTS || workout.sport === sport);
          const minutes = workouts.reduce((sum, workout) => sum + workout.minutes, 0);
          weekMinutes += minutes;
          const tip = workouts.map((workout) => text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }));
          const tipDate = formatDay(number, "long");
          return {
            day: day.day, level: minutes === 0 ? 0 : 1 + HEAT_STEPS.filter((step) => minutes >= step).length, inRange: number >= period.from,
            tipDate, tip, aria: [tipDate].concat(tip).join(", "),
          };
        }));
        weeksMinutes.push({ start: keyOfNumber(monday), value: weekMinutes, text: durationText(weekMinutes) });
      }
      grids[tabId] = { weeks, weeksMinutes };
    }
    return { tone: "orange", weekdayLabels, months, tabs: grids };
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
