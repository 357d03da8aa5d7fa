#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// The release notes of one version, with the lines per language code.
struct WhatsNewEntry {
    QString version;
    QHash<QString, QStringList> items;

    bool operator==(const WhatsNewEntry&) const = default;

    QStringList itemsFor(const QStringList& preferredLanguages) const;

    // {"version": text, "items": {language: [text]}}, both required. Throws DecodingError.
    static WhatsNewEntry decode(const JSONValue& value);
};

// Which release notes a user has not seen yet. Versions are dotted integers compared numerically.
struct WhatsNew {
    static inline const QString resourceName = QStringLiteral("WhatsNew.json");

    // A JSON array of entries; throws JSONError or DecodingError otherwise.
    static QList<WhatsNewEntry> parse(const QByteArray& data);
    // The bundle's notes; a missing, unreadable or malformed file gives none.
    static QList<WhatsNewEntry> load(const QString& resourcesPath);

    static std::optional<QList<qint64>> versionParts(const QString& version);
    static bool isNewer(const QString& version, const QString& than);
    static std::optional<QString> lastSeen(const std::optional<QString>& stored, bool existingUser);
    static std::optional<WhatsNewEntry> unseen(const QList<WhatsNewEntry>& entries,
                                               const std::optional<QString>& lastSeen, const QString& current);
};

// Remembers in the defaults which version's notes count as seen.
class WhatsNewTracker {
public:
    static inline const QString seenVersionKey = QStringLiteral("whatsNew.seenVersion");

    explicit WhatsNewTracker(Platform::Defaults& defaults) : m_defaults(defaults) {}

    bool existingUser() const;
    // When nothing is left to show, the running version is stored as seen.
    std::optional<WhatsNewEntry> unseen(const QList<WhatsNewEntry>& entries, const QString& current);
    void markSeen(const QString& version);

private:
    Platform::Defaults& m_defaults;
};

} // namespace DodiZavudiKit
