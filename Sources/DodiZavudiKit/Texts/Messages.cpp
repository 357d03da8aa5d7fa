/*
 * Looks up a text by key and fills its "{name}" placeholders. text() finds the pattern, adds the
 * application's name as a default value and hands both to fill(), which cuts the pattern into
 * graphemes and walks them from left to right. Because whole graphemes are compared, a brace with
 * a combining mark attached counts as ordinary text.
 */
#include "DodiZavudiKit/Texts/Messages.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace DodiZavudiKit {

namespace {

// The user-perceived characters of a text, as (start, length) in UTF-16 units.
QList<std::pair<qsizetype, qsizetype>> graphemes(const QString& text)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        spans.append({start, end - start});
        start = end;
    }
    return spans;
}

// A name character is a character of one code point: an ASCII letter, digit or "_".
bool isNameCharacter(QStringView character)
{
    if (character.size() != 1)
        return false;
    const char16_t c = character.front().unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

Messages::Messages(QString locale, QHash<QString, QString> table)
    : m_locale(std::move(locale)), m_table(std::move(table))
{
}

QString Messages::text(const QString& key, const Values& values, const QString& appName) const
{
    const auto entry = m_table.constFind(key);
    if (entry == m_table.constEnd())
        return key;
    Values filled{{QStringLiteral("app"), appName}};
    // Inserted second, so an "app" in `values` replaces the default set above.
    filled.insert(values);
    return fill(entry.value(), filled);
}

QString Messages::fill(const QString& pattern, const Values& values)
{
    // Most texts have no placeholder; they are asked for on paint and layout paths.
    if (!pattern.contains(u'{'))
        return pattern;
    // From here on positions are indexes into `spans`, not into the string; textBetween turns them
    // back into UTF-16 offsets.
    const auto spans = graphemes(pattern);
    const auto character = [&](qsizetype index) {
        return QStringView(pattern).sliced(spans[index].first, spans[index].second);
    };
    const auto textBetween = [&](qsizetype from, qsizetype to) {
        // An index equal to spans.size() stands for the end of the pattern, as after a placeholder
        // that closes the text.
        const qsizetype start = from < spans.size() ? spans[from].first : pattern.size();
        const qsizetype end = to < spans.size() ? spans[to].first : pattern.size();
        return QStringView(pattern).sliced(start, end - start);
    };

    QString result;
    result.reserve(pattern.size());
    qsizetype position = 0;
    while (position < spans.size()) {
        qsizetype open = position;
        while (open < spans.size() && character(open) != u"{")
            ++open;
        result += textBetween(position, open);
        if (open == spans.size())
            break;
        qsizetype end = open + 1;
        while (end < spans.size() && isNameCharacter(character(end)))
            ++end;
        // Without a name or a directly following "}" only this brace is copied, and the scan
        // resumes right after it. With app = "X", "{{app}" gives "{X", since the second brace
        // still opens a placeholder.
        if (end == open + 1 || end == spans.size() || character(end) != u"}") {
            result += u'{';
            position = open + 1;
            continue;
        }
        const QStringView name = textBetween(open + 1, end);
        const auto value = values.constFind(name.toString());
        // The value is appended without being scanned, so braces inside it stay as written.
        if (value != values.constEnd())
            result += value.value();
        else
            result += textBetween(open, end + 1);
        position = end + 1;
    }
    return result;
}

} // namespace DodiZavudiKit
