// The dashboard's day table: one row per day of the period, newest first.
(function (lh) {
  "use strict";

  const { daysBetween, demoDays, durationText, formatDay, formatNumberIn, holdsKeptParts, measureName, resolvedAppLocale, rounded,
    sportName, text, writtenAs } = lh;

  const DAY_TABLE_MEASURES = ["sleep", "steps", "restingHr", "hrv", "weight"];

  function workoutsText(workouts, full) {
    return workouts.map((workout) => full ? text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) }) : sportName(workout.sport)).join(", ");
  }

  // A day without a measurement has no cell for it.
  function dayRow(day, measures) {
    const label = formatDay(day.number, "weekday");
    const cells = [{ key: "day", text: label, sort: day.day }];
    for (const measureId of DAY_TABLE_MEASURES) {
      const value = measures[measureId].of(day);
      if (value !== null) cells.push({ key: measureId, text: measures[measureId].format(value), sort: rounded(value) });
    }
    const row = { day: day.day, label, cells, workoutsShort: day.workouts.length ? workoutsText(day.workouts, false) : "–" };
    if (day.workouts.length) row.workoutsFull = workoutsText(day.workouts, true);
    return row;
  }

  // Every period ends on the same day, so a period's rows are the first rows of any longer one. The rows are
  // written once, newest first, into one text that grows as a longer period asks for more of them, and a
  // period's rows are the start of that text; it stays while the days, the newest day, the locale and the
  // units stay.
  let written = { days: null, key: null, text: "", ends: [0] };   // ends[n]: where the text of n rows ends

  // The rows from day number `to` back to `from`, written as far as the `count` newest of them.
  function writeRows(context, from, to, count) {
    const key = to + "|" + resolvedAppLocale() + "|" + JSON.stringify(context.measures.units);
    if (written.days !== demoDays() || written.key !== key) written = { days: demoDays(), key, text: "", ends: [0] };
    const days = daysBetween(from, to);
    for (let n = written.ends.length - 1; n < Math.min(count, days.length); n++) {
      written.text += (n === 0 ? "" : ",") + JSON.stringify(dayRow(days[days.length - 1 - n], context.measures));
      written.ends.push(written.text.length);
    }
    return days.length;
  }

  function rowsText(context) {
    const { from, to } = context.period;
    const count = writeRows(context, from, to, Infinity);
    return "[" + written.text.slice(0, written.ends[count]) + "]";
  }

  function dayTableSection(context) {
    const columns = [{ key: "day", label: text("main.dayTable.day"), sortable: true }]
      .concat(DAY_TABLE_MEASURES.map((key) => ({ key, label: measureName(key), sortable: true })))
      .concat([{ key: "workouts", label: text("health.workouts.title"), sortable: false }]);
    const count = daysBetween(context.period.from, context.period.to).length;
    return holdsKeptParts({
      id: "dayTable",
      title: text("health.layout.section.dayTable"),
      subtitle: text("main.dayTable.subtitle", { count: formatNumberIn(count, 0) }),
      columns,
      rows: writtenAs(rowsText(context)),
      compactColumns: ["day", "sleep", "steps"],
    });
  }

  Object.assign(lh, { dayTableSection, writeRows });
})(globalThis.__lhCoreParts);
