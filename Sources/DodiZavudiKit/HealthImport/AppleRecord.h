#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// Attribute name to value; sorted, so every writer sees one order.
using AppleAttributes = QMap<QString, JSONValue>;

// One element of the health export format: a plain record or a workout with its nested lists.
struct AppleRecord {
    enum class Tag { record, workout };

    struct Metadata {
        QString key;
        QString value;
        bool operator==(const Metadata&) const = default;
        JSONValue encode() const;
        static Metadata decode(const JSONValue& value);
    };

    struct Event {
        AppleAttributes attrs;
        std::optional<QList<Metadata>> metadata;
        bool operator==(const Event&) const = default;
        JSONValue encode() const;
        static Event decode(const JSONValue& value);
    };

    Tag tag = Tag::record;
    AppleAttributes attrs;
    std::optional<QList<AppleAttributes>> statistics;
    std::optional<QList<Metadata>> metadata;
    std::optional<QList<AppleAttributes>> samples;
    std::optional<QList<AppleAttributes>> route;
    std::optional<QList<Event>> events;

    bool operator==(const AppleRecord&) const = default;
    JSONValue encode() const;
    static AppleRecord decode(const JSONValue& value);
};

template <> struct RawTexts<AppleRecord::Tag> {
    static constexpr std::array<std::pair<AppleRecord::Tag, std::u16string_view>, 2> table{{
        {AppleRecord::Tag::record, u"record"},
        {AppleRecord::Tag::workout, u"workout"},
    }};
};

template <> struct Decoder<AppleAttributes> {
    static AppleAttributes decode(const JSONValue& value);
};

// The core's counts for one import call.
struct AppleImportResult {
    qint64 days = 0;
    qint64 written = 0;
    qint64 removed = 0;
    bool operator==(const AppleImportResult&) const = default;
    JSONValue encode() const;
    static AppleImportResult decode(const JSONValue& value);
};

} // namespace DodiZavudiKit
