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

  const share = (value) => Math.round(value * 10000) / 10000;   // a fraction of a plot, to four places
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
    const counts = weeks.map((week) => week.length);
    // Values go out as fractions of the plot height: bars and line each on their own scale.
    const fraction = (values) => {
      const top = Math.max(1, ...values) / 0.9;
      return (value) => share(value / top);
    };
    const minutesAt = fraction(minutes);
    const countAt = fraction(counts);
    const mean = minutes.reduce((sum, value) => sum + value, 0) / WEEKS_SHOWN;
    const busy = minutes.map((value) => value >= mean);
    const spans = [];
    busy.forEach((isBusy, index) => {
      if (!isBusy) return;
      const last = spans[spans.length - 1];
      if (last && last.to === index - 1) last.to = index;
      else spans.push({ from: index, to: index, label: "" });
    });
    const chart = {
      height: 160,
      labels: mondays.map((monday) => formatDay(monday, "short")),
      series: [
        { key: "minutes", name: minutesName, color, kind: "bar", axis: "bar", values: minutes.map(minutesAt), rounded: true },
        { key: "count", name: countName, color: COUNT_COLOR, kind: "line", axis: "line", values: counts.map(countAt), dots: true, strokeWidth: 2 },
      ],
      tips: mondays.map((monday, index) => ({
        date: text("main.sport.weekOf", { day: formatDay(monday, "short") }),
        rows: [{ name: minutesName, color, text: durationText(minutes[index]) }, { name: countName, color: COUNT_COLOR, text: formatNumberIn(counts[index], 0) }],
      })),
      legend: [{ name: minutesName, color, kind: "bar" }, { name: countName, color: COUNT_COLOR, kind: "line" }],
      reference: { at: minutesAt(mean), label: text("main.sport.weeklyMean") },
      // Runs of weeks at or above the mean, named by their time together.
      spans: spans.filter((span) => span.to > span.from)
        .map((span) => ({ ...span, label: durationText(minutes.slice(span.from, span.to + 1).reduce((sum, value) => sum + value, 0)) })),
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
    // Points and ticks go out as fractions of the plot: 0 at the lowest value, 1 at the highest.
    const axis = (values, format) => {
      const low = Math.min(...values);
      const high = Math.max(...values);
      const at = (value) => high > low ? share((value - low) / (high - low)) : 0.5;
      const ticks = [...new Set([low, (low + high) / 2, high].map((value) => Math.round(value)))].map((value) => ({ at: at(value), label: format(value) }));
      return { at, ticks };
    };
    const x = axis(shown.map((workout) => workout.minutes), durationText);
    const y = axis(shown.map((workout) => workout.avgHr), (value) => withUnit("main.format.bpm", value, 0));
    const durationName = text("main.workout.duration");
    const hrName = text("main.workout.avgHrLabel");
    return {
      kind: "scatter",
      chart: {
        height: 180,
        color,
        points: shown.map((workout) => ({ x: x.at(workout.minutes), y: y.at(workout.avgHr) })),
        xTicks: x.ticks,
        yTicks: y.ticks,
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
