/*
 * Reads the release notes from JSON and picks the newest entry that the user has not seen, up to
 * the running version. The tracker fetches the stored version from the defaults, lets lastSeen
 * stand in for a missing one and passes the result to the filter. An entry that is handed out is
 * not marked here, so it comes back on the next call until markSeen stores a version.
 */
#include "DodiZavudiKit/App/Updates/WhatsNew.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"
#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/Defaults.h"

#include <QFile>

namespace DodiZavudiKit {

// Only the first two letters of a preference count, so "de-AT" finds "de". A language with an
// empty list is skipped like a missing one.
QStringList WhatsNewEntry::itemsFor(const QStringList& preferredLanguages) const
{
    for (const QString& language : preferredLanguages) {
        const auto found = items.constFind(language.left(2).toLower());
        if (found != items.constEnd() && !found->isEmpty())
            return *found;
    }
    if (items.contains(QStringLiteral("en")))
        return items.value(QStringLiteral("en"));
    return items.value(QStringLiteral("de"));
}

WhatsNewEntry WhatsNewEntry::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QString>(QStringLiteral("version")),
                                     reader.required<QHash<QString, QStringList>>(QStringLiteral("items"))};
}

QList<WhatsNewEntry> WhatsNew::parse(const QByteArray& data)
{
    return decodeValue<QList<WhatsNewEntry>>(JSONValue::parse(data));
}

QList<WhatsNewEntry> WhatsNew::load(const QString& resourcesPath)
{
    if (resourcesPath.isEmpty())
        return {};
    QFile file(resourcesPath + u'/' + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return parse(file.readAll());
    } catch (const JSONError&) {
        return {};
    } catch (const DecodingError&) {
        return {};
    }
}

// "1.10" gives {1, 10}. An empty piece, as in "1..2" or an empty string, is no number and makes
// the whole version invalid.
std::optional<QList<qint64>> WhatsNew::versionParts(const QString& version)
{
    QList<qint64> parts;
    for (const QString& piece : version.split(u'.')) {
        bool ok = false;
        const qint64 number = piece.toLongLong(&ok, 10);
        // toLongLong also accepts surrounding white space; a part is a sign and digits only.
        if (!ok || piece.trimmed() != piece)
            return std::nullopt;
        parts.append(number);
    }
    return parts;
}

bool WhatsNew::isNewer(const QString& version, const QString& than)
{
    const auto left = versionParts(version);
    const auto right = versionParts(than);
    if (!left || !right)
        return false;
    // Absent parts count as zero, so 1.2 equals 1.2.0, while 1.10 is newer than 1.9.
    const qsizetype length = std::max(left->size(), right->size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 a = left->value(i, 0);
        const qint64 b = right->value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}

std::optional<QString> WhatsNew::lastSeen(const std::optional<QString>& stored, bool existingUser)
{
    if (stored)
        return stored;
    // "0" lies below every positive version, so an existing user without a stored version still
    // gets notes; a new user gets no value, which unseen answers with nothing.
    if (existingUser)
        return QStringLiteral("0");
    return std::nullopt;
}

std::optional<WhatsNewEntry> WhatsNew::unseen(const QList<WhatsNewEntry>& entries,
                                              const std::optional<QString>& lastSeen, const QString& current)
{
    if (!lastSeen)
        return std::nullopt;
    std::optional<WhatsNewEntry> best;
    for (const WhatsNewEntry& entry : entries) {
        const bool hasLines = std::any_of(entry.items.cbegin(), entry.items.cend(),
                                          [](const QStringList& lines) { return !lines.isEmpty(); });
        // With 1.2 last seen and 1.4 running, entries 1.3 and 1.4 qualify, but 1.5 does not.
        if (!hasLines || !isNewer(entry.version, *lastSeen) || isNewer(entry.version, current))
            continue;
        if (!best || isNewer(entry.version, best->version))
            best = entry;
    }
    return best;
}

bool WhatsNewTracker::existingUser() const
{
    return m_defaults.string(TermsAcceptance::defaultsKey) || m_defaults.string(LaunchCache::appLocaleKey);
}

std::optional<WhatsNewEntry> WhatsNewTracker::unseen(const QList<WhatsNewEntry>& entries, const QString& current)
{
    const auto seen = WhatsNew::lastSeen(m_defaults.string(seenVersionKey), existingUser());
    auto entry = WhatsNew::unseen(entries, seen, current);
    // For a new user this stores the running version at the first call, so only notes of later
    // versions will appear.
    if (!entry)
        markSeen(current);
    return entry;
}

void WhatsNewTracker::markSeen(const QString& version) { m_defaults.setString(seenVersionKey, version); }

} // namespace DodiZavudiKit
