// The day brief: its night, activity and topic sections.
(function (lh) {
  "use strict";

  const { FLAT_SHARE, HR_COLOR, valueText, clockText, dayAt, dayKey, dayRandom, figure, formatDay,
    invalidParams, measureName, measures, numberOfKey, pad2, readPeriod, requireString, rounded, text, withUnit,
    workoutSummary } = lh;

  // ---------------------------------------------------------------- day details

  const STAGES = {
    awake: { color: "#f2a65a" },
    rem: { color: "#8f7cf0" },
    light: { color: "#7fb3f5" },
    deep: { color: "#3f3ca8" },
  };

  const HRV_COLOR = "#b0479e";
  const NIGHT_POINTS = 48;
  const SCRUB_STEPS = 24;
  const stageName = (stage) => text("main.night.stage." + stage);

  // The night's stage blocks in minutes: sleep cycles of light, deep and REM sleep, deep sleep in the
  // early cycles, short wakings between them, fitted to the day's totals.
  function nightStages(day) {
    const random = (salt) => dayRandom(day.number, 300 + salt);
    const cycles = Math.max(Math.round(day.sleep.minutes / 90), 1);
    const blocks = [["awake", 10]];
    for (let cycle = 0; cycle < cycles; cycle++) {
      const deepShare = Math.max(cycles - cycle - 1, 0.3) / cycles;
      blocks.push(["light", 25 + random(cycle) * 15], ["deep", day.deepMinutes * deepShare * 0.8], ["light", 15], ["rem", day.remMinutes * (cycle + 1) / (cycles * (cycles + 1) / 2)]);
      if (random(cycle + 20) < 0.5 && cycle < cycles - 1) blocks.push(["awake", 3 + random(cycle + 40) * 6]);
    }
    blocks.push(["awake", 8]);
    const inBed = (day.sleep.end - day.sleep.start) / 60000;
    const total = blocks.reduce((sum, block) => sum + block[1], 0);
    let at = 0;
    return blocks.map(([stage, minutes]) => {
      const block = { stage, from: at / total * inBed, minutes: minutes / total * inBed };
      at += minutes;
      return block;
    });
  }

  function stageAt(stages, minute) {
    return stages.find((block) => minute < block.from + block.minutes) || stages[stages.length - 1];
  }

  // A curve over the night from the seed: heart rate falls towards the small hours, HRV rises.
  function nightCurve(day, salt, base, swing, falls) {
    return Array.from({ length: NIGHT_POINTS }, (_, index) => {
      const share = index / (NIGHT_POINTS - 1);
      const shape = Math.sin(share * Math.PI) * (falls ? -1 : 1);
      return base + shape * swing + (dayRandom(day.number, salt + index) - 0.5) * swing * 0.6;
    });
  }

  function curveScale(values) {
    const low = Math.min(...values);
    const high = Math.max(...values);
    return (value) => 0.1 + 0.8 * (1 - (value - low) / (high - low || 1));
  }

  function nightView(day) {
    const stages = nightStages(day);
    const inBed = (day.sleep.end - day.sleep.start) / 60000;
    const hr = nightCurve(day, 400, day.restingHr + 4, 6, true);
    // A night without a heart-rate variability reading has no curve for it.
    const hrv = day.hrvMs === null ? null : nightCurve(day, 500, day.hrvMs, 12, false);
    const hrY = curveScale(hr);
    const hrvY = hrv ? curveScale(hrv) : null;
    const bpm = (value) => withUnit("main.format.bpm", value, 0);
    const ms = (value) => withUnit("main.format.ms", value, 0);
    const line = (id, color, values, y, format) => ({
      id, color, max: format(Math.max(...values)), min: format(Math.min(...values)),
      points: values.map((value, index) => ({ x: index / (NIGHT_POINTS - 1), y: rounded(y(value) * 100) / 100 })),
    });
    const scrub = Array.from({ length: SCRUB_STEPS + 1 }, (_, step) => {
      const share = step / SCRUB_STEPS;
      const sample = Math.round(share * (NIGHT_POINTS - 1));
      const block = stageAt(stages, share * inBed);
      const point = {
        clock: clockText(day.sleep.start + share * inBed * 60000),
        hr: { text: bpm(hr[sample]), y: rounded(hrY(hr[sample]) * 100) / 100 },
        stage: { label: stageName(block.stage), color: STAGES[block.stage].color },
      };
      if (hrv) point.hrv = { text: ms(hrv[sample]), y: rounded(hrvY(hrv[sample]) * 100) / 100 };
      return point;
    });
    const layers = [
      { id: "stages", label: text("main.night.stages"), color: STAGES.light.color },
      { id: "hr", label: text("main.night.heartRate"), color: HR_COLOR },
    ];
    const lines = [line("hr", HR_COLOR, hr, hrY, bpm)];
    if (hrv) {
      layers.push({ id: "hrv", label: measureName("hrv"), color: HRV_COLOR });
      lines.push(line("hrv", HRV_COLOR, hrv, hrvY, ms));
    }
    return {
      layers,
      stages: stages.map((block) => ({ left: rounded(block.from / inBed * 1000) / 1000, width: rounded(block.minutes / inBed * 1000) / 1000, color: STAGES[block.stage].color })),
      lines,
      areaTop: { one: 0.35, two: 0.18 },
      scrub,
      names: { hr: text("main.night.heartRate"), hrv: measureName("hrv"), stage: text("main.night.stage") },
      legend: Object.keys(STAGES).map((stage) => ({ label: stageName(stage), color: STAGES[stage].color })),
    };
  }

  // Steps hour by hour: quiet nights, a morning, midday and evening peak, the workout's hour on top.
  function hourlySteps(day) {
    const weights = Array.from({ length: 24 }, (_, hour) => {
      if (hour < 6) return 0;
      const peaks = [8, 12.5, 18].reduce((sum, peak) => sum + Math.exp(-((hour - peak) ** 2) / 3), 0.15);
      const workout = day.workouts.some((item) => new Date(item.startAt).getHours() === hour) ? 2 : 0;
      return (peaks + workout) * (0.6 + dayRandom(day.number, 600 + hour) * 0.8);
    });
    const total = weights.reduce((sum, weight) => sum + weight, 0);
    return weights.map((weight) => Math.round(day.steps * weight / total));
  }

  function activityView(day) {
    const steps = hourlySteps(day);
    const now = new Date();
    const lastHour = day.day === dayKey(now) ? now.getHours() : 23;
    const most = Math.max(...steps) || 1;
    const measure = measures().steps;
    return {
      name: measureName("steps"),
      color: measure.color,
      bars: steps.map((count, hour) => hour > lastHour ? {} : {
        ratio: rounded(count / most * 1000) / 1000,
        tip: { clock: pad2(hour) + ":00–" + pad2((hour + 1) % 24) + ":00", value: measure.format(count) },
      }),
      ticks: [0, 6, 12, 18].map((hour) => ({ hour, text: pad2(hour) + ":00" })),
    };
  }

  // ---------------------------------------------------------------- day brief

  const TOPICS = ["sleep", "activity", "body", "workout", "vitals"];

  const fact = (label, value) => ({ label, value });

  // A tip that sets the day's figure against the period's mean.
  function againstMean(measureId, day, context) {
    const measure = context.measures[measureId];
    const mean = figure(measure, context.period.from, context.period.to);
    const own = measure.of(day);
    if (mean === null || own === null) return [];
    const difference = own - mean;
    const key = Math.abs(difference) < mean * FLAT_SHARE ? "main.brief.asUsual" : difference > 0 ? "main.brief.above" : "main.brief.below";
    return [text(key, { measure: measureName(measureId), difference: measure.format(Math.abs(difference)) })];
  }

  function briefSections(day, context) {
    const all = context.measures;
    // Only the measurements the day has; a section without any says why.
    const facts = (ids) => ids.filter((id) => all[id].of(day) !== null).map((id) => fact(measureName(id), all[id].format(all[id].of(day))));
    const withEmpty = (section, key) => section.facts.length ? section : Object.assign(section, { empty: text(key) });
    const workouts = day.workouts.map(workoutSummary);
    const workoutSection = { id: "workout", title: text("health.workouts.title"), facts: facts(["workoutMinutes"]), tips: [], workouts };
    if (!workouts.length) workoutSection.empty = text("health.training.empty");
    const sleep = { id: "sleep", title: text("health.layout.section.sleep"), facts: [], tips: againstMean("sleep", day, context) };
    if (day.sleep) {
      sleep.facts = [fact(text("main.brief.bedtime"), clockText(day.sleep.start)), fact(text("main.brief.wake"), clockText(day.sleep.end))].concat(facts(["sleep", "deepSleep"]));
      sleep.night = nightView(day);
    }
    const activity = { id: "activity", title: text("health.layout.section.activity"), facts: facts(["steps", "activeKcal", "intake"]), tips: againstMean("steps", day, context) };
    if (day.steps !== null) activity.activity = activityView(day);
    return {
      sleep: withEmpty(sleep, "main.brief.noNight"),
      activity: withEmpty(activity, "main.brief.notWorn"),
      body: withEmpty({ id: "body", title: text("health.layout.section.body"), facts: facts(["weight", "bodyFat"]), tips: [] }, "main.brief.notWeighed"),
      workout: workoutSection,
      vitals: withEmpty({ id: "vitals", title: text("health.layout.section.vitals"), facts: facts(["restingHr", "hrv"]), tips: againstMean("restingHr", day, context) }, "main.brief.notWorn"),
    };
  }

  // The brief of one day, its topic first; null for a day without data.
  function dayBrief(params) {
    const period = readPeriod(params.days);
    const number = numberOfKey(requireString(params, "day"));
    const topic = params.topic === undefined ? null : params.topic;
    if (number === null || (topic !== null && !TOPICS.includes(topic))) throw invalidParams();
    const day = dayAt(number);
    if (!day) return null;
    const all = measures();
    const sections = briefSections(day, { period, measures: all });
    const order = topic ? [topic].concat(TOPICS.filter((id) => id !== topic)) : TOPICS;
    return {
      day: day.day,
      title: formatDay(number, "long"),
      summary: text("main.brief.summary", { sleep: valueText(all.sleep, all.sleep.of(day)), steps: valueText(all.steps, day.steps) }),
      closeLabel: text("health.focus.close"),
      sections: order.map((id) => sections[id]),
      disclaimer: text("health.disclaimer"),
    };
  }

  Object.assign(lh, { dayBrief });
})(globalThis.__lhCoreParts);
