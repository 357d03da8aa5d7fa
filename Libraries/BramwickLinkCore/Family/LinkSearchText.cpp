/*
 * Cleans, measures and tests text by Unicode rules. Cleaning and the key tests work on code
 * points, so surrogate pairs stay whole, while lengths and cuts work on grapheme clusters, so a
 * cut never splits a visible character. bounded combines the two, cleaning first and then cutting
 * by characters and by bytes.
 */
#include "BramwickLinkCore/Family/LinkSearchText.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"

#include <QDate>
#include <QList>
#include <QTextBoundaryFinder>

namespace BramwickLinkCore {

namespace {

bool isBreakingControl(char32_t scalar)
{
    const QChar::Category category = QChar::category(scalar);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// Every character of Unicode's Bidi_Control set: the embeddings, overrides and isolates, and the
// marks LRM, RLM and ALM, which can reorder a displayed line just as well.
bool isDirectionControl(char32_t scalar)
{
    return scalar == 0x061C || scalar == 0x200E || scalar == 0x200F || (scalar >= 0x202A && scalar <= 0x202E) ||
           (scalar >= 0x2066 && scalar <= 0x2069);
}

bool isFormat(char32_t scalar) { return QChar::category(scalar) == QChar::Other_Format; }

template <typename Test> bool anyScalar(const QString& text, Test test)
{
    for (const char32_t scalar : text.toUcs4())
        if (test(scalar))
            return true;
    return false;
}

// Offsets (in UTF-16 units) at which characters end, in order.
QList<qsizetype> characterEnds(const QString& text)
{
    // The finder starts at 0 and returns -1 after the last boundary, so an empty text has no ends.
    // An e with a combining accent followed by x gives 2 and 3.
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ends.append(finder.position());
    return ends;
}

bool isPlainDay(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The length test comes first and keeps the fixed indexes below within range.
    if (bytes.size() != 10 || bytes[4] != '-' || bytes[7] != '-')
        return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (bytes[i] < '0' || bytes[i] > '9')
            return false;
    // QDate refuses what a calendar would carry into another day (month 13, the 31st of April).
    return QDate(bytes.left(4).toInt(), bytes.mid(5, 2).toInt(), bytes.mid(8, 2).toInt()).isValid();
}

} // namespace

QString LinkSearchText::clean(const QString& text)
{
    std::u32string out;
    for (const char32_t scalar : text.toUcs4()) {
        if (isDirectionControl(scalar))
            continue;
        // A space instead of nothing keeps words apart where a line broke; CR LF becomes two
        // spaces. Other format characters, such as the zero-width joiner in emoji, stay.
        out.push_back(isBreakingControl(scalar) ? U' ' : scalar);
    }
    return QString::fromUcs4(out.data(), qsizetype(out.size()));
}

bool LinkSearchText::isClean(const QString& text)
{
    return !anyScalar(text, [](char32_t s) { return isBreakingControl(s) || isDirectionControl(s); });
}

bool LinkSearchText::isStrictKey(const QString& text, qsizetype maxBytes)
{
    const qsizetype bytes = byteCount(text);
    // Format characters are refused here although clean keeps them: they are invisible, so two
    // keys could look alike and yet differ.
    return bytes >= 1 && bytes <= maxBytes &&
           !anyScalar(text, [](char32_t s) { return isBreakingControl(s) || isFormat(s) || isDirectionControl(s); });
}

bool LinkSearchText::isValidDate(const QString& text)
{
    if (isPlainDay(text))
        return true;
    // The first ten characters are checked as a calendar day before the date-time parser sees the
    // whole text.
    if (characterCount(text) <= 10 || !isPlainDay(firstCharacters(text, 10)))
        return false;
    return InternetDateTime::parse(text, InternetDateTime::Fraction::refused) ||
           InternetDateTime::parse(text, InternetDateTime::Fraction::allowed);
}

qsizetype LinkSearchText::characterCount(const QString& text) { return characterEnds(text).size(); }

QString LinkSearchText::firstCharacters(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    const QList<qsizetype> ends = characterEnds(text);
    // ends[count - 1] is where the last wanted character stops; a count beyond the text returns it
    // unchanged.
    return count >= ends.size() ? text : text.left(ends[count - 1]);
}

QString LinkSearchText::bounded(const QString& text, qsizetype characters, qsizetype bytes)
{
    const QString cleaned = clean(text);
    QList<qsizetype> ends = characterEnds(cleaned);
    if (ends.size() > characters)
        ends.resize(std::max<qsizetype>(characters, 0));
    QString result = cleaned.left(ends.isEmpty() ? 0 : ends.last());
    // Drops whole characters, never single bytes. With limits of 3 characters and 4 bytes, "aéé"
    // takes 5 bytes, so the last é goes and 3 bytes remain. If even the first character is too
    // large, the result is empty.
    while (!ends.isEmpty() && byteCount(result) > bytes) {
        ends.removeLast();
        result.truncate(ends.isEmpty() ? 0 : ends.last());
    }
    return result;
}

bool LinkSearchText::isBlank(const QString& text)
{
    // An empty text has no scalar to test and so counts as blank.
    return !anyScalar(text, [](char32_t s) { return !QChar::isSpace(s); });
}

} // namespace BramwickLinkCore
