// Numbers written by their locale's pattern without Intl. Intl takes a microsecond or two per number, and
// the answers of long periods write thousands of them; most locales write a number by one fixed pattern:
// Latin digits, a minus sign in front, the integer in groups of three (from the fifth digit on in some),
// one decimal separator. A locale that writes numbers otherwise keeps its Intl formatter.
(function (lh) {
  "use strict";

  // The digits of a non-negative number rounded half away from zero to `digits` fraction digits, as Intl
  // rounds: on the shortest decimal text that reads back as the number (1.005 gives 1.01). A small number
  // scaled to units rounds alike unless it lies near a half, where its text decides.
  function roundedDigits(value, digits, scale) {
    const scaled = value * scale;
    const units = scaled < 1e9 && Math.abs(scaled - Math.floor(scaled) - 0.5) > 1e-3 ? Math.round(scaled) : textRounded(value, digits);
    return units === null ? null : String(units).padStart(digits + 1, "0");
  }

  // Rounded on the number's shortest text; null for a text with an exponent or beyond the safe integers.
  function textRounded(value, digits) {
    const written = String(value);
    if (written.includes("e")) return null;
    const [whole, fraction = ""] = written.split(".");
    const kept = Number(whole + fraction.slice(0, digits).padEnd(digits, "0")) + (fraction.charCodeAt(digits) >= 53 ? 1 : 0);   // "5" or more: up
    return kept < Number.MAX_SAFE_INTEGER ? kept : null;
  }

  // The integer digits with a group mark before each three from the right, from `minimumDigits` digits on.
  function grouped(digits, end, group, minimumDigits) {
    if (end < minimumDigits) return digits.slice(0, end);
    let text = digits.slice(0, ((end - 1) % 3) + 1);
    for (let at = text.length; at < end; at += 3) text += group + digits.slice(at, at + 3);
    return text;
  }

  // The values a pattern must write as Intl does before it stands in for it: signs, zeros, roundings up
  // through every digit, each size of integer.
  const CHECKED_VALUES = [0, -0, -0.4, 0.5, -2.5, 1.005, 9.995, 99.95, 999.5, 1234, 12345, -123456.789, 1234567.25, 99999999.99, 0.000123];

  // A function writing numbers as the Intl.NumberFormat `format` with `digits` fraction digits does, or
  // null when the locale's numbers follow no fixed pattern.
  function fixedNumberFormat(format, digits) {
    if (format.resolvedOptions().numberingSystem !== "latn") return null;
    const parts = format.formatToParts(-1234567.5);
    const value = (type) => (parts.find((part) => part.type === type) || { value: null }).value;
    const [minus, group, decimal] = [value("minusSign"), value("group"), value("decimal")];
    if (minus === null || group === null || (digits > 0 && decimal === null)) return null;
    const minimumDigits = format.formatToParts(1234).some((part) => part.type === "group") ? 4 : 5;
    const scale = 10 ** digits;
    const write = (number) => {
      const rounded = roundedDigits(Math.abs(number), digits, scale);
      if (rounded === null) return format.format(number);
      const end = rounded.length - digits;
      const sign = number < 0 || Object.is(number, -0) ? minus : "";
      return sign + grouped(rounded, end, group, minimumDigits) + (digits > 0 ? decimal + rounded.slice(end) : "");
    };
    return CHECKED_VALUES.every((number) => write(number) === format.format(number)) ? write : null;
  }

  Object.assign(lh, { fixedNumberFormat });
})(globalThis.__lhCoreParts);
