// The dashboard's day table: one row per day of the period, newest first.
(function (lh) {
  "use strict";

  const { demoCache, demoDays, durationText, formatDay, formatNumberIn, holdsKeptParts, isMissing, measureName, resolvedAppLocale, rounded,
    sportName, text, valuesBetween, writtenAs } = lh;

  const DAY_TABLE_MEASURES = ["sleep", "steps", "restingHr", "hrv", "weight"];

  // A row's end from its workouts, written once per list of sports and durations: a few lists repeat
  // over thousands of days. It and a cell are joined into flat texts, as every row that holds them is
  // walked again when a period's rows are joined.
  function workoutsEnd(workouts) {
    if (workouts.length === 0) return '],"workoutsShort":"–"}';
    let key = "";
    for (let index = 0; index < workouts.length; index++) key += workouts[index].sport + workouts[index].minutes + "|";
    let end = written.workouts.get(key);
    if (end === undefined) {
      const short = workouts.map((workout) => sportName(workout.sport)).join(", ");
      const full = workouts.map((workout) => text("main.dayTable.workout", { sport: sportName(workout.sport), duration: durationText(workout.minutes) })).join(", ");
      end = ['],"workoutsShort":', JSON.stringify(short), ',"workoutsFull":', JSON.stringify(full), "}"].join("");
      written.workouts.set(key, end);
    }
    return end;
  }

  // A row's cell of the measure in `column` after its comma, written once per value (a few values repeat
  // over thousands of days), as JSON.stringify writes its members key, text and sort.
  function cellText(column, value, measures) {
    let cell = written.cells[column].get(value);
    if (cell === undefined) {
      const measureId = DAY_TABLE_MEASURES[column];
      cell = [',{"key":"', measureId, '","text":', JSON.stringify(measures[measureId].format(value)), ',"sort":', JSON.stringify(rounded(value)), "}"].join("");
      written.cells[column].set(value, cell);
    }
    return cell;
  }

  // A day's row as JSON text, as JSON.stringify writes its members day, label, cells (none for a measure
  // the day lacks) and its workouts; a day's key and a measure's id need no escaping. `columns` hold the
  // measures' values of the stored days, the day's at `index`.
  function rowText(day, columns, index, measures) {
    const label = JSON.stringify(formatDay(day.number, "weekday"));
    let row = '{"day":"' + day.day + '","label":' + label + ',"cells":[{"key":"day","text":' + label + ',"sort":"' + day.day + '"}';
    for (let column = 0; column < columns.length; column++) {
      const value = columns[column][index];
      if (!isMissing(value)) row += cellText(column, value, measures);
    }
    return row + workoutsEnd(day.workouts);
  }

  // Every period ends on the same day, so a period's rows are the first rows of any longer one. Each row is
  // written once, newest first, as a longer period asks for more of them; the texts and the cells' and
  // workouts' texts stay while the days, the newest day, the locale and the units stay.
  const nothingWritten = (days, key) => ({ days, key, rows: [], cells: DAY_TABLE_MEASURES.map(() => new Map()), workouts: new Map() });
  let written = nothingWritten(null, null);

  // The rows from day number `to` back to `from`, written as far as the `count` newest of them, read on the
  // stored days themselves; the number of rows the period has.
  function writeRows(context, from, to, count) {
    const days = demoDays();   // first: it may build the days afresh
    const key = to + "|" + resolvedAppLocale() + "|" + JSON.stringify(context.measures.units);
    if (written.days !== days || written.key !== key) written = nothingWritten(days, key);
    const newest = Math.min(to - demoCache.first, days.length - 1);
    const total = Math.max(newest - Math.max(from - demoCache.first, 0) + 1, 0);
    const wanted = Math.min(count, total);
    if (written.rows.length < wanted) {
      const columns = DAY_TABLE_MEASURES.map((measureId) => valuesBetween(context.measures[measureId], from, to).values);
      for (let n = written.rows.length; n < wanted; n++) written.rows.push(rowText(days[newest - n], columns, newest - n, context.measures));
    }
    return total;
  }

  function dayTableSection(context) {
    const columns = [{ key: "day", label: text("main.dayTable.day"), sortable: true }]
      .concat(DAY_TABLE_MEASURES.map((key) => ({ key, label: measureName(key), sortable: true })))
      .concat([{ key: "workouts", label: text("health.workouts.title"), sortable: false }]);
    const count = writeRows(context, context.period.from, context.period.to, Infinity);
    return holdsKeptParts({
      id: "dayTable",
      title: text("health.layout.section.dayTable"),
      subtitle: text("main.dayTable.subtitle", { count: formatNumberIn(count, 0) }),
      columns,
      rows: writtenAs("[" + written.rows.slice(0, count).join(",") + "]"),
      compactColumns: ["day", "sleep", "steps"],
    });
  }

  Object.assign(lh, { dayTableSection, writeRows });
})(globalThis.__lhCoreParts);
