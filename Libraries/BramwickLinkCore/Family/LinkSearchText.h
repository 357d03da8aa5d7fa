#pragma once

#include <QString>

namespace BramwickLinkCore {

// The text rules for everything other apps send: display texts are cleaned before they reach the
// screen, keys and dates are tested. A character is an extended grapheme cluster, a byte one byte of
// UTF-8.
struct LinkSearchText {
    // Drops every bidirectional control, replaces each control and line or paragraph separator by a
    // space; nothing else changes.
    static QString clean(const QString& text);
    static bool isClean(const QString& text);
    // 1 to maxBytes bytes, no control, separator or format character.
    static bool isStrictKey(const QString& text, qsizetype maxBytes);
    // A plain day yyyy-MM-dd of the calendar, or an internet date-time whose first ten characters are one.
    static bool isValidDate(const QString& text);

    static qsizetype characterCount(const QString& text);
    static qsizetype byteCount(const QString& text) { return text.toUtf8().size(); }
    static QString firstCharacters(const QString& text, qsizetype count);
    // Cleans, keeps the first `characters` characters, then drops trailing characters until the UTF-8
    // form fits `bytes`.
    static QString bounded(const QString& text, qsizetype characters, qsizetype bytes);
    // Empty after trimming white space and newlines at both ends.
    static bool isBlank(const QString& text);
};

} // namespace BramwickLinkCore
