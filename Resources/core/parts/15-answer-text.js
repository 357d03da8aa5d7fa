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

  function keepsItsText(part) {
    if (part !== null && typeof part === "object") keptTexts.set(part, null);
    return part;
  }

  function holdsKeptParts(holder) {
    holders.add(holder);
    return holder;
  }

  // A part whose text is written already.
  function writtenAs(text) {
    const part = {};
    keptTexts.set(part, text);
    return part;
  }

  // A kept part that holds kept parts is written from their texts the first time, added up as an answer
  // is: the texts it holds are flat already, and joining them would copy them once more.
  function keptText(part) {
    let written = keptTexts.get(part);
    if (written === null) {
      written = holders.has(part) ? heldText(part) : JSON.stringify(part);
      keptTexts.set(part, written);
    }
    return written;
  }

  // Added up, not joined: a joined answer would copy every kept text once more before it is written.
  const addedUp = (pieces) => pieces.reduce((text, piece) => text + piece, "");

  // The text JSON.stringify gives for the value, undefined where it gives none.
  function jsonText(value) {
    if (keptTexts.has(value)) return keptText(value);
    return holders.has(value) ? heldText(value) : JSON.stringify(value);
  }

  function heldText(value) {
    const pieces = [];
    if (Array.isArray(value)) {
      for (let index = 0; index < value.length; index++) {
        const item = jsonText(value[index]);
        pieces.push(index === 0 ? "[" : ",", item === undefined ? "null" : item);
      }
      pieces.push(pieces.length === 0 ? "[]" : "]");
      return addedUp(pieces);
    }
    for (const key of Object.keys(value)) {
      const member = jsonText(value[key]);
      if (member !== undefined) pieces.push(pieces.length === 0 ? "{" : ",", JSON.stringify(key), ":", member);
    }
    pieces.push(pieces.length === 0 ? "{}" : "}");
    return addedUp(pieces);
  }

  Object.assign(lh, { holdsKeptParts, jsonText, keepsItsText, writtenAs });
})(globalThis.__lhCoreParts);
