// The text table's lookups, the resolved locale and the display formats built on it.
(function (lh) {
  "use strict";

  const { APP_NAME, fixedNumberFormat, pad2 } = lh;

  // ---------------------------------------------------------------- texts

  function textLanguage(tag) {
    const language = tag.split("-")[0].toLowerCase();
    return Object.prototype.hasOwnProperty.call(__lhCoreTexts, language) ? language : "en";
  }

  // A tag is kept when its language has a table; every other tag falls back to English.
  function supportedTag(tag) {
    return isLanguageTag(tag) && textLanguage(tag) === tag.split("-")[0].toLowerCase() ? tag : "en";
  }

  // A template cut once into its literal pieces and placeholder names (odd indexes), as answers fill the
  // same few templates thousands of times.
  const cutTemplates = new Map();

  function cut(template) {
    let pieces = cutTemplates.get(template);
    if (!pieces) {
      pieces = template.split(/\{([A-Za-z0-9_]+)\}/);
      cutTemplates.set(template, pieces);
    }
    return pieces;
  }

  // Placeholders without a value stay as they are, except {app}, which names the application.
  function fill(template, values) {
    const pieces = cut(template);
    let filled = pieces[0];
    for (let index = 1; index < pieces.length; index += 2) {
      const name = pieces[index];
      filled += (Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : name === "app" ? APP_NAME : "{" + name + "}") + pieces[index + 1];
    }
    return filled;
  }

  function text(key, values) {
    resolvedAppLocale();
    const own = __lhCoreTexts[localeMemo.language][key];
    const template = own !== undefined ? own : __lhCoreTexts.en[key];
    if (template === undefined) return key;
    return template.includes("{") ? fill(template, values || {}) : template;
  }

  function isLanguageTag(tag) {
    return typeof tag === "string" && /^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(tag);
  }

  // The locale whose texts the core uses: the preference (or the system's tag), kept as a tag when its
  // language has a table, else English.
  let localeMemo = { preference: null, locale: "en", language: "en" };

  function resolvedAppLocale() {
    const preference = lh.state.settings.localePreference;
    if (localeMemo.preference !== preference) {
      const locale = supportedTag((preference === "system" ? lh.host.systemLocaleTag : preference).replace(/_/g, "-").split(".")[0]);
      localeMemo = { preference, locale, language: textLanguage(locale) };
    }
    return localeMemo.locale;
  }

  // ---------------------------------------------------------------- display formats

  const formatters = new Map();

  // Intl formatters are costly to make and are reused per locale; a tag Intl refuses falls back to English.
  function formatter(kind, name, options) {
    const locale = resolvedAppLocale();
    const key = kind + "|" + name + "|" + locale;
    if (!formatters.has(key)) {
      const make = (tag) => kind === "number" ? new Intl.NumberFormat(tag, options) : new Intl.DateTimeFormat(tag, Object.assign({ timeZone: "UTC" }, options));
      let made;
      try {
        made = make(locale);
      } catch (error) {
        made = make("en");
      }
      formatters.set(key, made);
    }
    return formatters.get(key);
  }

  // Answers format thousands of numbers: the writer of each count of digits is at hand per locale, by the
  // locale's fixed pattern where it has one.
  let numberFormats = { locale: null, byDigits: [] };

  function numberWriter(digits) {
    const format = formatter("number", digits, { minimumFractionDigits: digits, maximumFractionDigits: digits });
    return fixedNumberFormat(format, digits) || ((value) => format.format(value));
  }

  function formatNumberIn(value, digits) {
    const locale = resolvedAppLocale();
    if (numberFormats.locale !== locale) numberFormats = { locale, byDigits: [] };
    const write = numberFormats.byDigits[digits] || (numberFormats.byDigits[digits] = numberWriter(digits));
    return write(value);
  }

  const DAY_STYLES = {
    short: { day: "numeric", month: "short" },
    weekday: { weekday: "short", day: "numeric", month: "short" },
    long: { weekday: "long", day: "numeric", month: "long", year: "numeric" },
    full: { day: "numeric", month: "short", year: "numeric" },
    month: { month: "short", year: "numeric" },
  };
  const DAY_MS = 86400000;
  const SUNDAY = Date.UTC(2000, 0, 2);

  // Formatting a day costs microseconds, and long periods label thousands of days. In the Gregorian
  // calendar a label's weekday and day of the month are fields of their own, so a style labels every day
  // of a month from that month's layout, with the texts of its weekday and its day put in; those texts
  // are each formatted once. Another calendar formats each day as it comes.
  function dayLabeller(style) {
    const format = formatter("date", style, DAY_STYLES[style]);
    if (format.resolvedOptions().calendar !== "gregory") return (number) => format.format(number * DAY_MS);
    const fieldOf = (ms, type) => format.formatToParts(ms).find((part) => part.type === type).value;
    const weekdays = [];
    const days = [];
    const months = new Map();
    const fill = (part, date) => part.type === "weekday" ? weekdays[date.getUTCDay()] || (weekdays[date.getUTCDay()] = fieldOf(SUNDAY + date.getUTCDay() * DAY_MS, "weekday"))
      : part.type === "day" ? days[date.getUTCDate()] || (days[date.getUTCDate()] = fieldOf(Date.UTC(2000, 0, date.getUTCDate()), "day"))
        : part.value;
    return (number) => {
      const date = new Date(number * DAY_MS);
      const month = date.getUTCFullYear() * 12 + date.getUTCMonth();
      if (!months.has(month)) months.set(month, format.formatToParts(date));
      let label = "";
      for (const part of months.get(month)) label += fill(part, date);
      return label;
    };
  }

  // Day labels do not change while the locale stays, and long periods ask for thousands of them per answer.
  let dayLabels = { locale: null, styles: new Map() };

  function formatDay(number, style) {
    const locale = resolvedAppLocale();
    if (dayLabels.locale !== locale) dayLabels = { locale, styles: new Map() };
    let labels = dayLabels.styles.get(style);
    if (labels === undefined) {
      labels = { make: dayLabeller(style), texts: new Map() };
      dayLabels.styles.set(style, labels);
    }
    let label = labels.texts.get(number);
    if (label === undefined) {
      label = labels.make(number);
      labels.texts.set(number, label);
    }
    return label;
  }

  const weekdayName = (number) => formatter("date", "weekdayName", { weekday: "short" }).format(new Date(number * 86400000));

  // Makes the formatters the dashboard's answers use for the current locale, ahead of them: the first of
  // each costs far more than its use. (Two fraction digits are a workout's, made when one is shown.)
  function prepareFormats() {
    for (const digits of [0, 1]) formatNumberIn(0, digits);
    for (const style of Object.keys(DAY_STYLES)) formatter("date", style, DAY_STYLES[style]);
    weekdayName(0);
  }

  const clockText = (ms) => {
    const at = new Date(ms);
    return pad2(at.getHours()) + ":" + pad2(at.getMinutes());
  };
  const durationText = (minutes) => {
    const whole = Math.round(minutes);
    return text("main.format.duration", { h: Math.floor(whole / 60), m: pad2(whole % 60) });
  };
  const elapsedText = (minutes) => Math.floor(minutes) + ":" + pad2(Math.round((minutes % 1) * 60) % 60);
  const withUnit = (key, value, digits) => text(key, { value: formatNumberIn(value, digits) });

  Object.assign(lh, { clockText, durationText, elapsedText, formatDay, formatNumberIn, isLanguageTag, prepareFormats,
    resolvedAppLocale, supportedTag, text, textLanguage, weekdayName, withUnit });
})(globalThis.__lhCoreParts);
