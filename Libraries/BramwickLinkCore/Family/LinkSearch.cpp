/*
 * Reads search requests and checks, tidies and converts the hits that answer them. A query is
 * parsed strictly: anything out of range gives no query at all. For results, sanitized normalises
 * each hit, drops repeats and cuts the list to the limit. The JSON conversions apply none of these
 * limits, so decoded hits still need sanitized or isValid.
 */
#include "BramwickLinkCore/Family/LinkSearch.h"

#include "BramwickLinkCore/Family/LinkSearchText.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <QSet>

namespace BramwickLinkCore {

using namespace JSONDecoding;

namespace {

// Both limits are needed: one character may consist of many code points, so a short text can still
// be large in bytes.
bool fits(const QString& text, qsizetype characters, qsizetype bytes)
{
    return LinkSearchText::characterCount(text) <= characters && LinkSearchText::byteCount(text) <= bytes;
}

} // namespace

std::optional<LinkSearchQuery> LinkSearchQuery::parse(const std::optional<JSONValue>& params)
{
    const JSONValue::Object* members = params ? params->object() : nullptr;
    if (!members)
        return std::nullopt;
    const JSONValue* query = member(*members, QStringLiteral("query"));
    // Only upper bounds are tested, so an empty query passes. An overlong one is refused, not cut.
    if (!query || !query->string() || !fits(*query->string(), maxQueryLength, maxQueryBytes))
        return std::nullopt;
    const JSONValue* limit = member(*members, QStringLiteral("limit"));
    // Not a whole number counts as 0, which is out of range as well.
    const qint64 whole = limit ? int64Value(*limit).value_or(0) : 0;
    if (whole < 1 || whole > maxLimit)
        return std::nullopt;
    return LinkSearchQuery{*query->string(), whole};
}

bool LinkSearchHit::isValid() const
{
    // Keys must be strict, while title and snippet may hold format characters as long as they are
    // clean. The optional fields are tested only when present.
    return LinkSearchText::isStrictKey(id, maxIdBytes) && LinkSearchText::isStrictKey(kind, maxKindBytes) &&
           LinkSearchText::isStrictKey(view, maxViewBytes) && !LinkSearchText::isBlank(title) &&
           fits(title, maxTitleLength, maxTitleBytes) && LinkSearchText::isClean(title) &&
           (!snippet || (fits(*snippet, maxSnippetLength, maxSnippetBytes) && LinkSearchText::isClean(*snippet))) &&
           (!date || LinkSearchText::isValidDate(*date));
}

std::optional<LinkSearchHit> LinkSearchHit::normalized() const
{
    // Works on a copy and leaves id, kind and view as they are, so a control character in a key
    // loses the hit. An overlong title or snippet loses it too, through the final isValid.
    LinkSearchHit hit = *this;
    hit.title = LinkSearchText::clean(title);
    if (snippet) {
        hit.snippet = LinkSearchText::clean(*snippet);
        if (LinkSearchText::isBlank(*hit.snippet))
            hit.snippet.reset();
    }
    if (date && !LinkSearchText::isValidDate(*date))
        hit.date.reset();
    return hit.isValid() ? std::optional(hit) : std::nullopt;
}

JSONValue LinkSearchHit::toJSON() const
{
    JSONValue::Object members{{QStringLiteral("id"), id}, {QStringLiteral("kind"), kind},
                                                           {QStringLiteral("title"), title},
                                                            {QStringLiteral("view"), view}};
    insertIfPresent(members, QStringLiteral("snippet"), snippet);
    insertIfPresent(members, QStringLiteral("date"), date);
    return members;
}

LinkSearchHit LinkSearchHit::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    // The order must match the struct's fields. Snippet and date have the same type, so swapping
    // them would still compile.
    return {
        requiredString(members, QStringLiteral("id")),    requiredString(members, QStringLiteral("kind")),
                                                                         requiredString(members, QStringLiteral("title")), optionalString(members, QStringLiteral("snippet")),
                                                                                                                                          optionalString(members, QStringLiteral("date")),  requiredString(members, QStringLiteral("view"))};
}

const LinkSearchResult& LinkSearchResult::empty()
{
    static const LinkSearchResult none;
    return none;
}

LinkSearchResult LinkSearchResult::sanitized(const QList<LinkSearchHit>& hits, qint64 limit)
{
    // Clamped as qint64 before the conversion, so a huge or negative limit cannot misbehave: -5
    // becomes 0 and 1000 becomes 30.
    const qsizetype count = qsizetype(std::clamp<qint64>(limit, 0, LinkSearchQuery::maxLimit));
    QList<LinkSearchHit> taken;
    QSet<QString> ids;
    for (const LinkSearchHit& hit : hits) {
        // The id is recorded only for a hit that passed, so an invalid hit does not block a later
        // valid one with the same id.
        std::optional<LinkSearchHit> normal = hit.normalized();
        if (!normal || ids.contains(normal->id))
            continue;
        ids.insert(normal->id);
        taken.append(std::move(*normal));
    }
    // Must be read before the cut, and is the reason the loop does not stop at the limit. With
    // limit 2 and ids a, a, b, c, three hits are taken, truncated is true, and a and b remain.
    const bool truncated = taken.size() > count;
    taken.resize(std::min(count, taken.size()));
    return {taken, truncated};
}

JSONValue LinkSearchResult::toJSON() const
{
    return JSONValue::Object{
        {QStringLiteral("hits"), arrayOf(hits, [](const LinkSearchHit& hit) { return hit.toJSON(); })},
         {QStringLiteral("truncated"), truncated}};
}

LinkSearchResult LinkSearchResult::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    return {requiredList(members, QStringLiteral("hits"), LinkSearchHit::fromJSON),
                         requiredBool(members, QStringLiteral("truncated"))};
}

} // namespace BramwickLinkCore
