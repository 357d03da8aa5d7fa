// Calendar days: their numbers, keys and the seeded random value of a day.
(function (lh) {
  "use strict";

  const { DEMO_SEED, isText, pad2 } = lh;

  // ---------------------------------------------------------------- days

  // One value per day from a fixed seed and the day's number, so a day keeps its values whatever today is.
  function dayRandom(dayNumber, salt) {
    let x = (DEMO_SEED ^ Math.imul(dayNumber + 1, 0x9e3779b1) ^ Math.imul(salt + 1, 0x85ebca6b)) >>> 0;
    x = Math.imul(x ^ (x >>> 16), 0x7feb352d) >>> 0;
    x = Math.imul(x ^ (x >>> 15), 0x846ca68b) >>> 0;
    return ((x ^ (x >>> 16)) >>> 0) / 4294967296;
  }

  function dayKey(date) {
    const pad = (n, width) => String(n).padStart(width, "0");
    return pad(date.getFullYear(), 4) + "-" + pad(date.getMonth() + 1, 2) + "-" + pad(date.getDate(), 2);
  }

  // Days are numbered by their local calendar date, so a number stays one calendar day across clock changes.
  const dayNumberOf = (date) => Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86400000);
  const dateOfNumber = (number) => {
    const utc = new Date(number * 86400000);
    return new Date(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate());
  };
  const keys = new Map();

  function keyOfNumber(number) {
    let key = keys.get(number);
    if (key === undefined) {
      key = dayKey(dateOfNumber(number));
      keys.set(number, key);
    }
    return key;
  }

  // The day number of a "YYYY-MM-DD" text, or null when it names no calendar day.
  function numberOfKey(key) {
    const match = isText(key) ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(key) : null;
    if (!match) return null;
    const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
    const number = Math.round(Date.UTC(year, month - 1, day) / 86400000);
    return keyOfNumber(number) === key ? number : null;
  }

  const localMinuteKey = (ms) => {
    const at = new Date(ms);
    return dayKey(at) + "T" + pad2(at.getHours()) + ":" + pad2(at.getMinutes());
  };

  Object.assign(lh, { dateOfNumber, dayKey, dayNumberOf, dayRandom, keyOfNumber, localMinuteKey, numberOfKey });
})(globalThis.__lhCoreParts);
