// The JSON text of answers. A part that answers keep unchanged between calls (a chart section, the day
// table) is written out once and its text reused, so a long period's answer costs little more than
// joining the texts of its parts.
(function (lh) {
  "use strict";

  // A kept part's text, null until first written. The text lives exactly as long as the part it was
  // made from: a changed day, locale or unit builds new parts and so new texts.
  const keptTexts = new WeakMap();
  // The objects and arrays of an answer that hold kept parts: only these are written member by member,
  // everything else by JSON.stringify at once.
  const holders = new WeakSet();

  // A part that holds kept parts is written from theirs, so its own text is not kept whole.
  function keepsItsText(part) {
    if (part !== null && typeof part === "object" && !holders.has(part)) keptTexts.set(part, null);
    return part;
  }

  function holdsKeptParts(holder) {
    holders.add(holder);
    return holder;
  }

  function keptText(part) {
    let written = keptTexts.get(part);
    if (written === null) {
      written = JSON.stringify(part);
      keptTexts.set(part, written);
    }
    return written;
  }

  // The text JSON.stringify gives for the value, undefined where it gives none.
  function jsonText(value) {
    if (keptTexts.has(value)) return keptText(value);
    if (!holders.has(value)) return JSON.stringify(value);
    let written = "";
    if (Array.isArray(value)) {
      // Joined with "+", not join(): a joined text would copy every kept text once more.
      for (let index = 0; index < value.length; index++) {
        const item = jsonText(value[index]);
        written += (index === 0 ? "" : ",") + (item === undefined ? "null" : item);
      }
      return "[" + written + "]";
    }
    for (const key of Object.keys(value)) {
      const member = jsonText(value[key]);
      if (member !== undefined) written += (written === "" ? "" : ",") + JSON.stringify(key) + ":" + member;
    }
    return "{" + written + "}";
  }

  Object.assign(lh, { holdsKeptParts, jsonText, keepsItsText });
})(globalThis.__lhCoreParts);
