#pragma once

#include "BramwickLinkCore/Day/LinkDay.h"
#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/JSON/RawValue.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace BramwickLinkCore {

// Where the app that made an entry opens it.
struct LinkOpenTarget {
    static constexpr qsizetype maxViewBytes = 64;
    static constexpr qsizetype maxIdBytes = 200;

    QString view;
    QString id;

    bool isValid() const;
    bool operator==(const LinkOpenTarget&) const = default;

    JSONValue toJSON() const;
    static LinkOpenTarget fromJSON(const JSONValue& value);
};

// One item of the family's day band: a stretch of time or a moment that an app of the family knows.
struct LinkDayEntry {
    enum class Kind { span, meeting, recording, sleep, payment, marker };
    static constexpr std::array<Kind, 6> allKinds{Kind::span,  Kind::meeting, Kind::recording,
                                                  Kind::sleep, Kind::payment, Kind::marker};

    static constexpr qsizetype maxTitleLength = 60;
    static constexpr qsizetype maxTitleBytes = 240;
    static constexpr qsizetype maxDetailLength = 80;
    static constexpr qsizetype maxDetailBytes = 320;
    static constexpr qsizetype maxIdBytes = 200;
    static constexpr qsizetype maxEntries = 200;

    std::optional<QString> id;
    QDateTime start;
    std::optional<QDateTime> end;
    Kind kind = Kind::marker;
    QString title;
    std::optional<QString> detail;
    std::optional<LinkOpenTarget> open;

    bool operator==(const LinkDayEntry&) const = default;

    // End minus start in seconds; 0 for a moment.
    double duration() const;

    // Throws JSONEncodeError ("start" or "end") for an instant beyond the wire's range.
    JSONValue toJSON() const;
    // Neither cleans nor checks limits; throws JSONDecodeError.
    static LinkDayEntry fromJSON(const JSONValue& value);

    // The entry with its texts cleaned and cut, broken optional fields removed; nothing when it
    // cannot be sent at all.
    static std::optional<LinkDayEntry> cleaned(const LinkDayEntry& entry);
    // The entries to send: cleaned, at most `limit` of them by priority at `now`, sorted by start.
    static QList<LinkDayEntry> sanitized(const QList<LinkDayEntry>& entries, const QDateTime& now, qsizetype limit);

    // What a sibling app may see: when and what kind, never the texts.
    LinkDayEntry forSibling() const;
    // The part inside [interval.start, interval.end), or nothing.
    std::optional<LinkDayEntry> clipped(const DateInterval& interval) const;
};

QString rawValue(LinkDayEntry::Kind kind);
template <> std::optional<LinkDayEntry::Kind> fromRaw<LinkDayEntry::Kind>(const QString& text);
QString siblingTitle(LinkDayEntry::Kind kind);

} // namespace BramwickLinkCore
