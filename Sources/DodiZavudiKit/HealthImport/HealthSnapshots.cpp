/*
 * Builds the device text of a workout from up to three optional parts, and converts the health
 * profile to and from a JSON object. Encoding and decoding spell out the same three keys, so a key
 * changed in one must be changed in the other.
 */
#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Only spaces and tabs: a line break inside a device name is kept as the store gave it.
QString trimSpacesAndTabs(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

} // namespace

std::optional<QString> HealthWorkoutSnapshot::deviceText(const std::optional<QString>& manufacturer,
                                                         const std::optional<QString>& model,
                                                         const std::optional<QString>& hardware)
{
    const std::pair<QString, const std::optional<QString>*> parts[] = {
        {u"manufacturer"_s, &manufacturer}, {u"model"_s, &model}, {u"hardware"_s, &hardware}};
    QStringList kept;
    for (const auto& [name, value] : parts) {
        QString text = value->value_or(QString());
        // The comma and the closing bracket delimit the finished text, so they are taken out of
        // the values: "Phone7,1" becomes "Phone71". Removing them before the trim lets a value
        // such as " , " end up empty and be dropped.
        text.remove(u',').remove(u'>');
        text = trimSpacesAndTabs(text);
        if (!text.isEmpty())
            kept.append(name + u':' + text);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return u"<<HKDevice>, "_s + kept.join(u", "_s) + u'>';
}

JSONValue HealthProfileSnapshot::encode() const
{
    return ObjectWriter()
        .orNull(u"birthYear"_s, birthYear)
        .orNull(u"sex"_s, sex)
        .orNull(u"heightCm"_s, heightCm)
        .value();
}

HealthProfileSnapshot HealthProfileSnapshot::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // The fields are filled by position, so these reads must stay in the order in which the struct
    // declares them.
    return HealthProfileSnapshot{reader.optional<qint64>(u"birthYear"_s), reader.optional<QString>(u"sex"_s),
                                 reader.optional<double>(u"heightCm"_s)};
}

} // namespace DodiZavudiKit
