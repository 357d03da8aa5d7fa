// Workout details: samples, series, route and summary.
(function (lh) {
  "use strict";

  const { DISTANCE_PER_KM, clockText, dayAt, dayRandom, durationText, elapsedText, formatDay, formatNumberIn,
    measureName, measures, numberOfKey, readCompare, readPeriod, requireString, rounded, sportName, text, withUnit } = lh;

  // ---------------------------------------------------------------- workouts

  const WORKOUT_SAMPLES = 60;
  const ROUTE_LOW = [0x2a, 0x7f, 0xd9];
  const ROUTE_HIGH = [0xd9, 0x47, 0x5a];

  const mixColor = (from, to, share) => "#" + from.map((channel, k) => Math.round(channel + (to[k] - channel) * share).toString(16).padStart(2, "0")).join("");
  const SPEED_COLOR = "#2a7fd9";

  // Samples along a workout from its seed: minute, heart rate, speed in km/h, route position.
  function workoutSamples(workout) {
    const seed = numberOfKey(workout.start.slice(0, 10));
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

  function workoutSeries(workout, samples, units) {
    const bpm = (value) => withUnit("main.format.bpm", value, 0);
    const lines = [{ key: "hr", name: text("main.night.heartRate"), color: HR_COLOR, values: samples.map((sample) => sample.hr), connectNulls: true }];
    if (workout.distanceKm > 0) {
      lines.push({ key: "pace", name: text("main.workout.pace"), color: SPEED_COLOR, values: samples.map((sample) => rounded(sample.speed)), connectNulls: true });
    }
    const legend = lines.map((line) => ({ name: line.name, color: line.color, kind: "line" }));
    const points = samples.map((sample) => {
      const rows = [{ name: lines[0].name, color: HR_COLOR, text: bpm(sample.hr) }];
      if (sample.speed !== null) rows.push({ name: text("main.workout.pace"), color: SPEED_COLOR, text: paceText(sample.speed, units) });
      return { x: rounded(sample.share * 1000) / 1000, date: elapsedText(sample.minute), rows };
    });
    const xTicks = [0, 0.25, 0.5, 0.75, 1].map((x) => ({ x, text: elapsedText(x * workout.minutes) }));
    return { title: text("main.workout.series"), lines, points, xTicks, legend };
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
      points: samples.map((sample) => ({ x: sample.x, y: sample.y })),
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

  function workoutSummary(workout) {
    const all = measures();
    const samples = workoutSamples(workout);
    const dayNumber = numberOfKey(workout.start.slice(0, 10));
    const facts = [durationText(workout.minutes)];
    if (workout.distanceKm > 0) facts.push(all.distance.format(workout.distanceKm * DISTANCE_PER_KM[all.units.distance]));
    facts.push(text("main.workout.avgHr", { value: formatNumberIn(workout.avgHr, 0) }));
    const hero = [{ label: text("main.workout.duration"), value: durationText(workout.minutes) }];
    if (workout.distanceKm > 0) {
      hero.push({ label: measureName("distance"), value: formatNumberIn(workout.distanceKm * DISTANCE_PER_KM[all.units.distance], 2), unit: text("main.unit." + all.units.distance) });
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
        badges: [],
      },
      partTitles: { context: text("main.workout.part.context"), course: text("main.workout.part.course"), parts: text("main.workout.part.parts"), environment: text("main.workout.part.environment") },
    };
    if (workout.distanceKm > 0) summary.route = workoutRoute(workout, samples, all.units);
    return summary;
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

  Object.assign(lh, { HR_COLOR, workoutDetail, workoutSummary });
})(globalThis.__lhCoreParts);
