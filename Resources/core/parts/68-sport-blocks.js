// The blocks of a sport's page: its figures, a weekly chart, the busiest months, a choice of measure and a
// scatter of duration against heart rate. The sport calendar, the training home and the focus view's sport
// part show them.
(function (lh) {
  "use strict";

  const { DISTANCE_PER_KM, SPORT_COLORS, durationText, formatDay, formatNumberIn, numberOfKey, rounded,
    text, withUnit } = lh;

  const WEEKS_SHOWN = 12;
  const MONTHS_SHOWN = 6;
  const SCATTER_POINTS = 100;
  const ALL_COLOR = "#e86a33";
  const COUNT_COLOR = "#8e8e93";

  const minutesOf = (workouts) => workouts.reduce((sum, workout) => sum + workout.minutes, 0);
  const distanceOf = (workouts, units) => workouts.reduce((sum, workout) => sum + workout.distanceKm, 0) * DISTANCE_PER_KM[units.distance];
  const dayNumberOfWorkout = (workout) => numberOfKey(workout.start.slice(0, 10));
  const mondayOf = (number) => number - (number + 3) % 7;   // day number 0 was a Thursday

  function kpiBlock(workouts, measures) {
    const items = [
      { label: text("main.training.count"), value: formatNumberIn(workouts.length, 0) },
      { label: text("main.training.time"), value: durationText(minutesOf(workouts)) },
    ];
    const more = [{ label: text("main.sport.averageTime"), value: durationText(minutesOf(workouts) / workouts.length) }];
    const distance = distanceOf(workouts, measures.units);
    if (distance > 0) items.push({ label: text("main.training.distance"), value: measures.distance.format(distance) });
    return { kind: "kpis", items, more };
  }

  // Minutes (bars) and workouts (line) of the last weeks up to the period's end, in a titled section.
  function weeklySection(workouts, period, color) {
    const lastMonday = mondayOf(period.to);
    const mondays = Array.from({ length: WEEKS_SHOWN }, (_, k) => lastMonday - (WEEKS_SHOWN - 1 - k) * 7);
    const weeks = mondays.map((monday) => workouts.filter((workout) => {
      const number = dayNumberOfWorkout(workout);
      return number >= monday && number < monday + 7;
    }));
    const minutesName = text("health.chart.minutes");
    const countName = text("health.chart.count");
    const minutes = weeks.map(minutesOf);
    const chart = {
      height: 160,
      labels: mondays.map((monday) => formatDay(monday, "short")),
      series: [
        { key: "minutes", name: minutesName, color, kind: "bar", axis: "bar", values: minutes, rounded: true },
        { key: "count", name: countName, color: COUNT_COLOR, kind: "line", axis: "line", values: weeks.map((week) => week.length), dots: true, strokeWidth: 2 },
      ],
      tips: mondays.map((monday, index) => ({
        date: text("main.sport.weekOf", { day: formatDay(monday, "short") }),
        rows: [{ name: minutesName, color, text: durationText(minutes[index]) }, { name: countName, color: COUNT_COLOR, text: formatNumberIn(weeks[index].length, 0) }],
      })),
      legend: [{ name: minutesName, color, kind: "bar" }, { name: countName, color: COUNT_COLOR, kind: "line" }],
      reference: { at: rounded(minutes.reduce((sum, value) => sum + value, 0) / WEEKS_SHOWN), label: text("main.sport.weeklyMean") },
    };
    return { kind: "section", title: text("main.sport.weekly"), note: text("main.sport.weeklyNote", { weeks: WEEKS_SHOWN }), body: [{ kind: "chart", chart }], part: "course" };
  }

  // The last months with their workouts and time; the month with the most time is highlighted.
  function monthTable(workouts) {
    const months = new Map();
    for (const workout of workouts) {
      const month = workout.start.slice(0, 7);
      if (!months.has(month) && months.size === MONTHS_SHOWN) break;   // newest first: older months are left out
      if (!months.has(month)) months.set(month, []);
      months.get(month).push(workout);
    }
    const rows = [...months.entries()].map(([month, list]) => [formatDay(numberOfKey(month + "-01"), "month"), formatNumberIn(list.length, 0), durationText(minutesOf(list))]);
    const times = [...months.values()].map(minutesOf);
    return {
      kind: "table",
      head: [text("main.sport.month"), text("health.chart.count"), text("main.training.time")],
      rows,
      highlight: times.indexOf(Math.max(...times)),
      highlightLabel: text("main.sport.busiestMonth"),
    };
  }

  // The longest workout by time or by distance, as the person chooses.
  function longestChoice(workouts, measures) {
    const longest = (measure) => workouts.reduce((best, workout) => measure(workout) > measure(best) ? workout : best);
    const line = (workout, value) => ({ kind: "line", text: text("main.sport.longestLine", { day: formatDay(dayNumberOfWorkout(workout), "full"), value }) });
    const byTime = longest((workout) => workout.minutes);
    const variants = { time: [line(byTime, durationText(byTime.minutes))] };
    const options = [{ id: "time", label: text("main.training.time") }];
    const byDistance = longest((workout) => workout.distanceKm);
    if (byDistance.distanceKm > 0) {
      variants.distance = [line(byDistance, measures.distance.format(byDistance.distanceKm * DISTANCE_PER_KM[measures.units.distance]))];
      options.push({ id: "distance", label: text("main.training.distance") });
    } else {
      variants.time.push({ kind: "muted", text: text("main.sport.noDistance") });
    }
    return { kind: "choice", id: "longest", label: text("main.sport.longest"), initial: "time", options, variants };
  }

  // Duration against average heart rate of the newest workouts.
  function scatterBlock(workouts, color) {
    const shown = workouts.slice(0, SCATTER_POINTS);
    const ticks = (values, format) => {
      const low = Math.min(...values);
      const high = Math.max(...values);
      return [...new Set([low, (low + high) / 2, high].map((value) => Math.round(value)))].map((at) => ({ at, label: format(at) }));
    };
    const durationName = text("main.workout.duration");
    const hrName = text("main.workout.avgHrLabel");
    return {
      kind: "scatter",
      chart: {
        height: 180,
        color,
        points: shown.map((workout) => ({ x: workout.minutes, y: workout.avgHr })),
        xTicks: ticks(shown.map((workout) => workout.minutes), durationText),
        yTicks: ticks(shown.map((workout) => workout.avgHr), (value) => withUnit("main.format.bpm", value, 0)),
        tips: shown.map((workout) => ({
          date: formatDay(dayNumberOfWorkout(workout), "full"),
          rows: [{ name: durationName, value: durationText(workout.minutes) }, { name: hrName, value: withUnit("main.format.bpm", workout.avgHr, 0) }],
        })),
      },
    };
  }

  // The blocks of a sport (or of all sports) over the period's workouts, newest first; a
  // muted line without workouts.
  function sportBlocks(workouts, sport, context) {
    if (workouts.length === 0) return [{ kind: "muted", text: text("health.training.empty") }];
    const color = SPORT_COLORS[sport] || ALL_COLOR;
    return [kpiBlock(workouts, context.measures), weeklySection(workouts, context.period, color), monthTable(workouts),
      longestChoice(workouts, context.measures), scatterBlock(workouts, color)];
  }

  Object.assign(lh, { sportBlocks });
})(globalThis.__lhCoreParts);
