// Workout details: samples, series, route and summary.
(function (lh) {
  "use strict";

  const { DISTANCE_PER_KM, clockText, dayAt, dayRandom, durationText, elapsedText, formatDay, formatNumberIn, invalidParams,
    measureName, measures, numberOfKey, readCompare, readPeriod, requireString, rounded, sportName, text, withUnit } = lh;

  // ---------------------------------------------------------------- workouts

  const WORKOUT_SAMPLES = 60;
  const ROUTE_LOW = [0x2a, 0x7f, 0xd9];
  const ROUTE_HIGH = [0xd9, 0x47, 0x5a];

  const mixColor = (from, to, share) => "#" + from.map((channel, k) => Math.round(channel + (to[k] - channel) * share).toString(16).padStart(2, "0")).join("");
  const SPEED_COLOR = "#2a7fd9";
  const ROUTE_VIEW = { width: 640, height: 280 };

  // Samples along a workout from its seed: minute, heart rate, speed in km/h, route position.
  function workoutSamples(workout) {
    const seed = Math.floor(workout.startAt / 60000);   // two workouts of a day differ
    const random = (salt) => dayRandom(seed, 700 + salt);
    const speed = workout.distanceKm / (workout.minutes / 60);
    return Array.from({ length: WORKOUT_SAMPLES }, (_, index) => {
      const share = index / (WORKOUT_SAMPLES - 1);
      const warm = Math.min(share * 5, 1);
      const angle = share * Math.PI * 2;
      const radius = 0.32 + Math.sin(angle * 3 + random(1) * 6) * 0.06;
      return {
        share,
        minute: share * workout.minutes,
        hr: Math.round(workout.avgHr * (0.82 + 0.18 * warm) + (random(index + 10) - 0.5) * 8),
        speed: speed > 0 ? speed * (0.9 + random(index + 100) * 0.2) : null,
        x: rounded((0.5 + Math.cos(angle) * radius) * 1000) / 1000,
        y: rounded((0.5 + Math.sin(angle) * radius * 0.8) * 1000) / 1000,
      };
    });
  }

  function paceText(speedKmh, units) {
    const perUnit = 60 / (speedKmh * DISTANCE_PER_KM[units.distance]);
    return text("main.format.pace." + units.distance, { value: elapsedText(perUnit) });
  }

  // A line's values on the plot's 0 to 1 scale, kept off its edges; gaps stay null.
  function plotScale(values) {
    const known = values.filter((value) => value !== null);
    const low = Math.min(...known), high = Math.max(...known);
    return values.map((value) => value === null ? null : rounded((0.1 + 0.8 * (value - low) / (high - low || 1)) * 1000) / 1000);
  }

  function workoutSeries(workout, samples, units) {
    const bpm = (value) => withUnit("main.format.bpm", value, 0);
    const lines = [{ key: "hr", name: text("main.night.heartRate"), color: HR_COLOR, values: plotScale(samples.map((sample) => sample.hr)), connectNulls: true }];
    if (workout.distanceKm > 0) {
      const pace = (speed) => speed > 0 ? Math.round(60 / (speed * DISTANCE_PER_KM[units.distance]) * 100) / 100 : null;
      lines.push({ key: "pace", name: text("main.workout.paceLine", { unit: text("main.unit." + units.distance) }), color: SPEED_COLOR, values: plotScale(samples.map((sample) => pace(sample.speed))), connectNulls: false });
    }
    const legend = lines.map((line) => ({ name: line.name, color: line.color, kind: "line" }));
    const points = samples.map((sample) => {
      const rows = [{ name: lines[0].name, color: HR_COLOR, text: bpm(sample.hr) }];
      if (sample.speed !== null) rows.push({ name: text("main.workout.pace"), color: SPEED_COLOR, text: paceText(sample.speed, units) });
      return { x: rounded(sample.share * 1000) / 1000, date: elapsedText(sample.minute), rows };
    });
    const xTicks = [0, 0.25, 0.5, 0.75, 1].map((x) => ({ x, text: elapsedText(x * workout.minutes) }));
    const series = { title: text("main.workout.series"), lines, points, xTicks, legend };
    // Long endurance efforts: the heart rate drifts away from the pace in the second half.
    if (workout.minutes >= 60 && workout.distanceKm > 0) series.decouplingFrom = 0.5;
    return series;
  }

  function workoutRoute(workout, samples, units) {
    const distance = measures().distance;
    const heat = (value, low, high) => mixColor(ROUTE_LOW, ROUTE_HIGH, (value - low) / (high - low || 1));
    const hrs = samples.map((sample) => sample.hr);
    const speeds = samples.map((sample) => sample.speed);
    const [hrLow, hrHigh, speedLow, speedHigh] = [Math.min(...hrs), Math.max(...hrs), Math.min(...speeds), Math.max(...speeds)];
    return {
      aria: text("main.route.aria", { sport: sportName(workout.sport) }),
      metrics: [{ id: "hr", label: text("main.night.heartRate") }, { id: "pace", label: text("main.workout.pace") }],
      defaultMetric: "hr",
      // Projected into the map's drawing space.
      points: samples.map((sample) => ({ x: rounded(sample.x * ROUTE_VIEW.width * 10) / 10, y: rounded(sample.y * ROUTE_VIEW.height * 10) / 10 })),
      progress: samples.map((sample) => sample.share),
      colors: { hr: hrs.map((value) => heat(value, hrLow, hrHigh)), pace: speeds.map((value) => heat(value, speedLow, speedHigh)) },
      noPoints: {},
      readouts: samples.map((sample) => ({
        time: elapsedText(sample.minute),
        distance: distance.format(workout.distanceKm * DISTANCE_PER_KM[units.distance] * sample.share),
        pace: paceText(sample.speed, units),
        hr: withUnit("main.format.bpm", sample.hr, 0),
      })),
      start: text("main.route.start"),
      end: text("main.route.end"),
      position: text("main.route.position"),
      seriesX: samples.map((sample) => rounded(sample.share * 1000) / 1000),
    };
  }

  const HISTORY_DAYS = 90;

  // The same sport's workouts of the weeks before, oldest first.
  function earlierOfSport(workout) {
    const number = numberOfKey(workout.start.slice(0, 10));
    const list = [];
    for (let day = number - HISTORY_DAYS; day <= number; day++) {
      const stored = dayAt(day);
      if (stored) list.push(...stored.workouts.filter((item) => item.sport === workout.sport && item.startAt < workout.startAt));
    }
    return list;
  }

  // A figure with its trend against the mean of the same sport's earlier workouts.
  function tile(label, value, own, earlier, format) {
    const item = { label, value };
    if (earlier.length === 0) return item;
    const mean = earlier.reduce((sum, each) => sum + each, 0) / earlier.length;
    item.detail = text("main.workout.usual", { value: format(mean) });
    if (Math.abs(own - mean) >= mean * 0.05) item.trend = own > mean ? "up" : "down";
    return item;
  }

  function badges(workout, earlier) {
    const list = [];
    const sport = sportName(workout.sport);
    if (earlier.length >= 3 && earlier.every((item) => item.minutes < workout.minutes)) {
      list.push({ icon: "medal", strong: text("main.workout.badge.longest"), rest: text("main.workout.badge.longestRest", { sport, days: HISTORY_DAYS }) });
    }
    const speed = (item) => item.distanceKm / item.minutes;
    if (workout.distanceKm > 0 && earlier.length >= 3 && earlier.every((item) => speed(item) < speed(workout))) {
      list.push({ icon: "bolt", strong: text("main.workout.badge.fastest"), rest: text("main.workout.badge.fastestRest", { days: HISTORY_DAYS }) });
    }
    if (workout.climbM >= 300) list.push({ icon: "mountain", rest: text("main.workout.badge.climb", { climb: formatNumberIn(workout.climbM, 0) }) });
    return list;
  }

  const HR_ZONES = [[0, 0.6], [0.6, 0.7], [0.7, 0.8], [0.8, 0.9], [0.9, 2]];
  const MAX_HR = 188;

  // The analysis of a workout: its figures, the time in each heart-rate zone and a note on the effort.
  function analysis(workout, samples, units) {
    const minutesPerSample = workout.minutes / samples.length;
    const zoneMinutes = HR_ZONES.map(([low, high]) => samples.filter((sample) => sample.hr >= low * MAX_HR && sample.hr < high * MAX_HR).length * minutesPerSample);
    const busiest = zoneMinutes.indexOf(Math.max(...zoneMinutes));
    const hrs = samples.map((sample) => sample.hr);
    const kpis = {
      kind: "kpis",
      items: [
        { label: text("main.workout.avgHrLabel"), value: withUnit("main.format.bpm", workout.avgHr, 0) },
        { label: text("main.workout.maxHr"), value: withUnit("main.format.bpm", Math.max(...hrs), 0) },
      ],
      more: [{ label: measureName("activeKcal"), value: withUnit("main.format.kcal", workout.kcal, 0) }],
    };
    const zones = {
      kind: "section",
      title: text("main.workout.zones"),
      part: "course",
      body: [
        {
          kind: "table",
          head: [text("main.workout.zone"), text("main.workout.duration"), text("main.workout.share")],
          rows: zoneMinutes.map((minutes, index) => [text("main.workout.zoneName", { n: index + 1 }), durationText(minutes), formatNumberIn(minutes / workout.minutes * 100, 0) + " %"]),
          highlight: busiest,
          highlightLabel: text("main.workout.mostTime"),
        },
        { kind: "muted", text: text("main.workout.zonesNote", { max: formatNumberIn(MAX_HR, 0) }) },
      ],
    };
    const effort = workout.avgHr >= 0.8 * MAX_HR ? "hard" : workout.avgHr >= 0.65 * MAX_HR ? "steady" : "easy";
    const blocks = [kpis, contextSection(workout), zones];
    if (workout.route) blocks.push(gradeSection(workout, samples, units));
    if (workout.distanceKm * DISTANCE_PER_KM[units.distance] >= 1) blocks.push(splitsSection(workout, samples, units));
    return blocks.concat([{ kind: "line", text: text("main.workout.effort." + effort) }, { kind: "note", text: text("main.workout.effortNote") }]);
  }

  const WEEK_DAYS = 7;

  // The workout beside the days around it: when it started and the week's training up to it.
  function contextSection(workout) {
    const number = numberOfKey(workout.start.slice(0, 10));
    let minutes = 0;
    for (let day = number - WEEK_DAYS + 1; day <= number; day++) {
      const stored = dayAt(day);
      if (stored) minutes += stored.workouts.filter((item) => item.startAt <= workout.startAt).reduce((sum, item) => sum + item.minutes, 0);
    }
    const items = [{ label: text("main.workout.timeOfDay"), value: clockText(workout.startAt) }, { label: text("main.workout.weekLoad"), value: durationText(minutes) }];
    return { kind: "section", title: text("main.workout.context"), part: "context", body: [{ kind: "kpis", items }] };
  }

  const GRADE_COLORS = ["#2fa36b", "#8e8e93", "#d9475a"];   // down, flat, up
  const GRADE_BANDS = ["down", "flat", "up"];

  // The elevation along the route from the workout's seed, ending where it started; each point's band is its slope's.
  function gradeSection(workout, samples, units) {
    const random = (salt) => dayRandom(Math.floor(workout.startAt / 60000), 800 + salt);
    const base = 200 + random(0) * 300;
    const heights = samples.map((sample) => base + Math.sin(sample.share * Math.PI * 2 * (1 + Math.floor(random(1) * 3))) * workout.climbM / 4);
    // Heights go out as fractions of the plot: 0 at the lowest point, 1 at the highest.
    const lowest = Math.min(...heights);
    const span = Math.max(...heights) - lowest;
    const points = samples.map((sample, index) => {
      const slope = index === 0 ? 0 : heights[index] - heights[index - 1];
      const y = span > 0 ? rounded((heights[index] - lowest) / span * 1000) / 1000 : 0.5;
      return { x: rounded(sample.share * 1000) / 1000, y, band: Math.abs(slope) < 2 ? 1 : slope < 0 ? 0 : 2 };
    });
    const meters = (value) => withUnit("main.format.meters", value, 0);
    const profile = {
      points,
      colors: GRADE_COLORS,
      legend: GRADE_BANDS.map((band, index) => ({ name: text("main.workout.grade." + band), color: GRADE_COLORS[index] })),
      start: measures().distance.format(0),
      end: measures().distance.format(workout.distanceKm * DISTANCE_PER_KM[units.distance]),
      low: meters(Math.min(...heights)),
      high: meters(Math.max(...heights)),
    };
    return { kind: "section", title: text("main.workout.grade"), note: text("main.workout.gradeNote"), part: "course", body: [{ kind: "gradeProfile", profile }] };
  }

  // One row per whole distance unit (the last one shorter), the fastest highlighted.
  function splitsSection(workout, samples, units) {
    const distance = workout.distanceKm * DISTANCE_PER_KM[units.distance];
    const count = Math.ceil(distance);
    const speeds = Array.from({ length: count }, (_, index) => {
      const inSplit = samples.filter((sample) => sample.share * distance >= index && sample.share * distance < index + 1 && sample.speed !== null);
      return inSplit.length ? inSplit.reduce((sum, sample) => sum + sample.speed, 0) / inSplit.length : null;
    });
    const hrs = Array.from({ length: count }, (_, index) => {
      const inSplit = samples.filter((sample) => sample.share * distance >= index && sample.share * distance < index + 1);
      return inSplit.length ? inSplit.reduce((sum, sample) => sum + sample.hr, 0) / inSplit.length : null;
    });
    const rows = speeds.map((speed, index) => [formatNumberIn(Math.min(index + 1, distance), index + 1 > distance ? 1 : 0) + " " + text("main.unit." + units.distance),
      speed === null ? text("main.format.noValue") : paceText(speed, units), hrs[index] === null ? text("main.format.noValue") : withUnit("main.format.bpm", hrs[index], 0)]);
    const known = speeds.map((speed) => speed === null ? -1 : speed);
    const table = {
      kind: "table",
      head: [text("main.workout.split"), text("main.workout.pace"), text("main.workout.avgHrLabel")],
      rows,
      highlight: known.indexOf(Math.max(...known)),
      highlightLabel: text("main.workout.fastestSplit"),
    };
    return { kind: "section", title: text("main.workout.splits"), part: "parts", body: [table] };
  }

  function workoutSummary(workout) {
    const all = measures();
    const samples = workoutSamples(workout);
    const dayNumber = numberOfKey(workout.start.slice(0, 10));
    const facts = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) facts.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    facts.push(text("main.workout.avgHr", { value: formatNumberIn(workout.avgHr, 0) }));
    const earlier = earlierOfSport(workout);
    const hero = [tile(text("main.workout.duration"), durationText(workout.minutes), workout.minutes, earlier.map((item) => item.minutes), durationText)];
    if (workout.distanceKm > 0) {
      const unitDistance = (item) => item.distanceKm * DISTANCE_PER_KM[all.units.distance];
      hero.push(Object.assign(tile(measureName("distance"), formatNumberIn(unitDistance(workout), 2), unitDistance(workout), earlier.map(unitDistance), (value) => formatNumberIn(value, 1)),
        { unit: text("main.unit." + all.units.distance) }));
      hero.push({ label: text("main.workout.pace"), value: paceText(workout.distanceKm / (workout.minutes / 60), all.units) });
    }
    const summary = {
      start: workout.start,
      title: text("main.workout.title", { sport: sportName(workout.sport), day: formatDay(dayNumber, "short") }),
      sport: workout.sport,
      line: facts.join(" · "),
      series: workoutSeries(workout, samples, all.units),
      head: {
        meta: formatDay(dayNumber, "weekday") + " · " + clockText(workout.startAt) + "–" + clockText(workout.end),
        hero,
        minor: [
          { label: text("main.workout.avgHrLabel"), value: withUnit("main.format.bpm", workout.avgHr, 0) },
          { label: measureName("activeKcal"), value: withUnit("main.format.kcal", workout.kcal, 0) },
        ],
        badges: badges(workout, earlier),
      },
      analysis: analysis(workout, samples, all.units),
      partTitles: { context: text("main.workout.part.context"), course: text("main.workout.part.course"), parts: text("main.workout.part.parts"), environment: text("main.workout.part.environment") },
    };
    if (workout.route) {
      summary.route = workoutRoute(workout, samples, all.units);
      summary.extrasKey = extrasKeyOf(workout);
      if (extrasAdded.has(summary.extrasKey)) summary.analysis.push(environmentSection(workout, all.units));
    }
    if (workout.distanceKm > 0) {
      summary.sportLine = workout.route ? text("main.workout.outdoor", { climb: formatNumberIn(workout.climbM, 0) }) : text("main.workout.indoor");
    }
    return summary;
  }

  // ---------------------------------------------------------------- online extras

  // Only route workouts have online extras: the weather along the way. The demo never goes online; the
  // extras it "fetches" are made from the workout's seed, and only while the person allows online extras.
  const EXTRAS_PREFIX = "route:";
  const extrasKeyOf = (workout) => EXTRAS_PREFIX + workout.start;
  const extrasAdded = new Set();

  function environmentSection(workout, units) {
    const random = (salt) => dayRandom(Math.floor(workout.startAt / 60000), 900 + salt);
    const celsius = 4 + random(1) * 22;
    const temperature = units.temperature === "f" ? withUnit("main.format.fahrenheit", celsius * 9 / 5 + 32, 0) : withUnit("main.format.celsius", celsius, 0);
    return {
      kind: "section",
      title: text("main.workout.weather"),
      part: "environment",
      body: [
        { kind: "kpis", items: [{ label: text("main.workout.temperature"), value: temperature }, { label: text("main.workout.wind"), value: withUnit("main.format.windKmh", 5 + random(2) * 25, 0) }] },
        { kind: "muted", text: text("main.workout.weatherSource") },
      ],
    };
  }

  // Adds a route workout's extras once; answers whether that changed anything.
  function workoutExtras(params) {
    const key = requireString(params, "key");
    const workout = key.startsWith(EXTRAS_PREFIX) ? findWorkout(key.slice(EXTRAS_PREFIX.length)) : null;
    if (!workout || !workout.route) throw invalidParams();
    if (!lh.state.settings.healthWorkoutOnlineExtras || extrasAdded.has(key)) return { changed: false };
    extrasAdded.add(key);
    return { changed: true };
  }

  // The workout of a start key as the answers give it, or null.
  function findWorkout(start) {
    const day = dayAt(numberOfKey(start.slice(0, 10)));
    return day ? day.workouts.find((workout) => workout.start === start) || null : null;
  }

  function workoutDetail(params) {
    readPeriod(params.days);
    readCompare(params.compare);
    const workout = findWorkout(requireString(params, "start"));
    return workout ? workoutSummary(workout) : null;
  }

  const HR_COLOR = "#d9475a";

  Object.assign(lh, { HR_COLOR, findWorkout, workoutDetail, workoutExtras, workoutSummary });
})(globalThis.__lhCoreParts);
