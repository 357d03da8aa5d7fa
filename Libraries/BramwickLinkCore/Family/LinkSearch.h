#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

// The params of "search.query".
struct LinkSearchQuery {
    static constexpr qsizetype maxQueryLength = 200;
    static constexpr qsizetype maxQueryBytes = 800;
    static constexpr qint64 maxLimit = 30;

    QString query;
    qint64 limit = 0;

    bool operator==(const LinkSearchQuery&) const = default;

    // Nothing unless the params are an object with a query within its limits and a whole limit of 1 to 30.
    static std::optional<LinkSearchQuery> parse(const std::optional<JSONValue>& params);
};

struct LinkSearchHit {
    static constexpr qsizetype maxIdBytes = 200;
    static constexpr qsizetype maxKindBytes = 64;
    static constexpr qsizetype maxViewBytes = 64;
    static constexpr qsizetype maxTitleLength = 200;
    static constexpr qsizetype maxTitleBytes = 800;
    static constexpr qsizetype maxSnippetLength = 300;
    static constexpr qsizetype maxSnippetBytes = 1200;

    QString id;
    QString kind;
    QString title;
    std::optional<QString> snippet;
    std::optional<QString> date;
    QString view;

    bool operator==(const LinkSearchHit&) const = default;

    bool isValid() const;
    // Texts cleaned, a blank snippet and an invalid date removed; nothing when it then breaks a rule.
    // Nothing is cut.
    std::optional<LinkSearchHit> normalized() const;

    JSONValue toJSON() const;
    static LinkSearchHit fromJSON(const JSONValue& value);
};

struct LinkSearchResult {
    QList<LinkSearchHit> hits;
    bool truncated = false; // more valid hits existed than were sent

    bool operator==(const LinkSearchResult&) const = default;

    static const LinkSearchResult& empty();
    // Normalised, unique by id (the first valid hit wins), at most `limit` (clamped to 0...30).
    static LinkSearchResult sanitized(const QList<LinkSearchHit>& hits, qint64 limit);

    JSONValue toJSON() const;
    static LinkSearchResult fromJSON(const JSONValue& value);
};

} // namespace BramwickLinkCore
