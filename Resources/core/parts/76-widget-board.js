// The widget board's large widgets (training, day brief, day table, one per chart section), the figures
// without data and the layout every page starts from.
(function (lh) {
  "use strict";

  const { CHART_SECTIONS, KPI_WIDGET_IDS, KPI_WIDGET_PAGES, SECTION_PAGES, chartHasData, keptTraining, keyOfNumber, newestWorkouts, text,
    workoutEntry } = lh;

  const PAGES = ["overview", "sleep", "body", "activity", "vitals", "workout"];

  function trainingWidget(context) {
    const [latest] = newestWorkouts(context.period, 1);
    const training = { form: keptTraining(context) };
    if (latest) training.latest = workoutEntry(latest, context.measures);
    return { id: "training", page: "workout", size: "large", group: text("main.widgets.group.workout"), title: text("health.layout.section.training"), hasData: Boolean(latest), training };
  }

  // The brief of the period's last day.
  const briefWidget = (context) => ({
    id: "dayBrief", page: "overview", size: "large", group: text("main.widgets.group.overview"), title: text("main.widgets.brief"),
    hasData: true, briefDay: keyOfNumber(context.period.to),
  });

  // The table of the period's days, where the source-gap banner's link leads.
  const dayTableWidget = (context) => ({
    id: "section.dayTable", page: "overview", size: "large", group: text("main.widgets.group.overview"),
    title: text("health.layout.section.dayTable"), hasData: context.hasDays, section: "dayTable",
  });

  const sectionWidget = (chart, context) => ({
    id: "section." + chart.id, page: SECTION_PAGES[chart.id], size: "large", group: text("main.widgets.group." + SECTION_PAGES[chart.id]),
    title: text("health.layout.section." + chart.id), hasData: chartHasData(chart, context), section: chart.id,
  });

  // The large widgets beside the figures' small ones.
  function largeWidgets(context) {
    return [briefWidget(context), trainingWidget(context), dayTableWidget(context)]
      .concat(CHART_SECTIONS.map((chart) => sectionWidget(chart, context)));
  }

  // Figures the demo never records, one per area page, offered like the others: they have no data.
  const UNRECORDED = [["respiratoryRate", "sleep"], ["muscleMass", "body"], ["flights", "activity"], ["bloodOxygen", "vitals"], ["vo2max", "workout"]];

  const unrecordedWidgets = () => UNRECORDED.map(([id, page]) => ({
    id: "kpi." + id, page, size: "small", group: text("main.widgets.group." + page), title: text("main.measure." + id), hasData: false,
  }));

  // A page the person never arranged shows its own figures, then its sections; the overview the day brief,
  // every figure, the training and the day table.
  function defaultPage(page) {
    if (page === "overview") return { order: ["dayBrief"].concat(KPI_WIDGET_IDS, ["kpi.bloodOxygen", "training", "section.dayTable"]), hidden: [] };
    const figures = KPI_WIDGET_IDS.filter((id) => KPI_WIDGET_PAGES[id] === page)
      .concat(UNRECORDED.filter(([, own]) => own === page).map(([id]) => "kpi." + id));
    const own = CHART_SECTIONS.filter((chart) => SECTION_PAGES[chart.id] === page).map((chart) => "section." + chart.id);
    return { order: figures.concat(page === "workout" ? ["training"] : [], own), hidden: [] };
  }

  // The stored layout with a default for every page it lacks (entries, not assignment: a page named
  // "__proto__" stays a page).
  function completedWidgetLayout(stored) {
    const own = stored ? Object.entries(stored.pages) : [];
    const lacking = PAGES.filter((page) => !own.some(([name]) => name === page)).map((page) => [page, defaultPage(page)]);
    return { version: stored ? stored.version : 1, pages: Object.fromEntries(own.concat(lacking)) };
  }

  Object.assign(lh, { completedWidgetLayout, largeWidgets, unrecordedWidgets });
})(globalThis.__lhCoreParts);
