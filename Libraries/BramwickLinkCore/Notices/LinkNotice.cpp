/*
 * Converts notices, their phases, stored entries and answers to and from JSON, and checks a notice
 * against its limits. An entry nests the notice and the phase through their own conversions, so a
 * bad inner record fails the whole entry with JSONDecodeError. Writers and readers share member
 * names and raw texts, which have to change together. Decoding checks the shape alone: a decoded
 * notice may still exceed the limits until isValid is asked.
 */
#include "BramwickLinkCore/Notices/LinkNotice.h"

#include "BramwickLinkCore/Family/LinkSearchText.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <QSet>

namespace BramwickLinkCore {

using namespace JSONDecoding;

namespace {

// Identifiers are measured in bytes and may not be empty, whereas titles, bodies and labels are
// measured in characters and have no minimum.
bool isIdentifier(const QString& text)
{
    const qsizetype bytes = LinkSearchText::byteCount(text);
    return bytes >= 1 && bytes <= LinkNotice::maxIdLength;
}

// Returns a copy, so the result does not depend on the parsed tree staying alive. Null reads as
// absent: a `data` holding JSON null is written as null but comes back as no value.
std::optional<JSONValue> optionalValue(const JSONValue::Object& members, const QString& key)
{
    const JSONValue* value = optionalMember(members, key);
    return value ? std::optional(*value) : std::nullopt;
}

// Indexed by the number of LinkNoticePhase::Kind, both in writing and in reading, so the order
// must match the enumeration and the count must match the loop in fromJSON.
const QString phaseNames[] = {
    QStringLiteral("offered"), QStringLiteral("atLumo"), QStringLiteral("system"), QStringLiteral("closed")};

} // namespace

QString rawValue(LinkNoticeFallback fallback)
{
    return fallback == LinkNoticeFallback::immediate ? QStringLiteral("immediate")
                                                     : QStringLiteral("scheduledBySystem");
}

template <> std::optional<LinkNoticeFallback> fromRaw<LinkNoticeFallback>(const QString& text)
{
    if (text == u"immediate")
        return LinkNoticeFallback::immediate;
    if (text == u"scheduledBySystem")
        return LinkNoticeFallback::scheduledBySystem;
    return std::nullopt;
}

// Anything but done and changed reaches the last return, so an unexpected value is written as
// "failed" and not as a success.
QString rawValue(LinkNoticeAnswer::Outcome outcome)
{
    switch (outcome) {
    case LinkNoticeAnswer::Outcome::done:
        return QStringLiteral("done");
    case LinkNoticeAnswer::Outcome::changed:
        return QStringLiteral("changed");
    case LinkNoticeAnswer::Outcome::failed:
        break;
    }
    return QStringLiteral("failed");
}

// Compares against rawValue so that the texts stand in one place. An outcome left out of this list
// could be written but not read back.
template <> std::optional<LinkNoticeAnswer::Outcome> fromRaw<LinkNoticeAnswer::Outcome>(const QString& text)
{
    for (const auto outcome :
         {LinkNoticeAnswer::Outcome::done, LinkNoticeAnswer::Outcome::changed, LinkNoticeAnswer::Outcome::failed})
        if (text == rawValue(outcome))
            return outcome;
    return std::nullopt;
}

// The upper limits are inclusive: a title of exactly maxTitleLength characters passes.
bool LinkNotice::isValid() const
{
    if (!isIdentifier(id) || !isIdentifier(kind) || LinkSearchText::characterCount(title) > maxTitleLength ||
        LinkSearchText::characterCount(body) > maxBodyLength || actions.size() > maxActions)
        return false;
    // Action ids must be unique within the notice, compared exactly: "ok" twice fails, "ok" and
    // "OK" pass.
    QSet<QString> seen;
    for (const Action& action : actions) {
        if (!isIdentifier(action.id) || LinkSearchText::characterCount(action.label) > maxLabelLength ||
            seen.contains(action.id))
            return false;
        seen.insert(action.id);
    }
    return true;
}

JSONValue LinkNotice::toJSON() const
{
    // Written even when there are no actions, because fromJSON requires the array.
    JSONValue::Array buttons = arrayOf(actions, [](const Action& action) {
        JSONValue::Object button;
        button.emplace(QStringLiteral("id"), action.id);
        button.emplace(QStringLiteral("label"), action.label);
        return JSONValue(std::move(button));
    });
    JSONValue::Object members{{QStringLiteral("id"), id}, {QStringLiteral("kind"), kind},
                                                           {QStringLiteral("title"), title},
                                                            {QStringLiteral("body"), body},
                                                             {QStringLiteral("actions"), std::move(buttons)}};
    insertIfPresent(members, QStringLiteral("data"), data);
    // Numbers travel as doubles, so whole values are exact up to 2^53; 9007199254740993 would come
    // back as 9007199254740992.
    insertIfPresent(members, QStringLiteral("expiresAt"), expiresAt);
    return members;
}

LinkNotice LinkNotice::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    LinkNotice notice;
    notice.id = requiredString(members, QStringLiteral("id"));
    notice.kind = requiredString(members, QStringLiteral("kind"));
    notice.title = requiredString(members, QStringLiteral("title"));
    notice.body = requiredString(members, QStringLiteral("body"));
    // One malformed button throws and fails the whole notice; no partial list is kept.
    notice.actions = requiredList(members, QStringLiteral("actions"), [](const JSONValue& button) {
                                      const auto& fields = object(button);
                                      return Action{requiredString(fields, QStringLiteral("id")),
                                                                   requiredString(fields, QStringLiteral("label"))};
                                  });
    notice.data = optionalValue(members, QStringLiteral("data"));
    notice.expiresAt = optionalInt64(members, QStringLiteral("expiresAt"));
    return notice;
}

// The phase is the single key of an object, with its fields inside: {"atLumo":{"session":"s1"}} or
// {"closed":{}}.
JSONValue LinkNoticePhase::toJSON() const
{
    JSONValue::Object inner;
    if (kind == Kind::atLumo)
        inner.emplace(QStringLiteral("session"), session);
    return JSONValue::Object{{phaseNames[int(kind)], std::move(inner)}};
}

LinkNoticePhase LinkNoticePhase::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    std::optional<Kind> found;
    const JSONValue* inner = nullptr;
    int matches = 0;
    for (int i = 0; i < 4; ++i) {
        // Uses member and not optionalMember, so a phase key holding null still counts as a match.
        // Unknown keys are passed over: {"closed":{},"x":1} has one match.
        if (const JSONValue* candidate = member(members, phaseNames[i])) {
            ++matches;
            found = Kind(i);
            inner = candidate;
        }
    }
    // {} has no match and {"offered":{},"closed":{}} has two, so both are refused. Past this check
    // `found` and `inner` are both set, which the dereferences below need.
    if (matches != 1)
        throw JSONDecodeError(QStringLiteral("Invalid number of keys found, expected one."));
    // The inner value must be an object even for phases without fields, so {"closed":null} fails
    // here.
    const auto& fields = object(*inner);
    if (*found == Kind::atLumo)
        return atLumo(requiredString(fields, QStringLiteral("session")));
    return {*found, {}};
}

JSONValue LinkNoticeEntry::toJSON() const
{
    JSONValue::Object members{{QStringLiteral("notice"), notice.toJSON()},
                               {QStringLiteral("fallback"), rawValue(fallback)},
                                {QStringLiteral("phase"), phase.toJSON()}};
    insertIfPresent(members, QStringLiteral("payload"), payload);
    insertIfPresent(members, QStringLiteral("closedAt"), closedAt);
    return members;
}

LinkNoticeEntry LinkNoticeEntry::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    // The values are matched by position and evaluated left to right, so they must follow the
    // entry's field order, and with several bad members the first one here is reported.
    return {LinkNotice::fromJSON(
        requiredMember(members, QStringLiteral("notice"))),
        optionalValue(members, QStringLiteral("payload")),
                      requiredRaw<LinkNoticeFallback>(
                          members, QStringLiteral("fallback")),
                          LinkNoticePhase::fromJSON(requiredMember(members, QStringLiteral("phase"))),
                                                    optionalInt64(members, QStringLiteral("closedAt"))};
}

JSONValue LinkNoticeAnswer::toJSON() const
{
    JSONValue::Object members{{QStringLiteral("outcome"), rawValue(outcome)}};
    // Empty feedback is still written and reads back as an empty text, distinct from absent
    // feedback, which has no member.
    insertIfPresent(members, QStringLiteral("feedback"), feedback);
    return members;
}

LinkNoticeAnswer LinkNoticeAnswer::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    return {requiredRaw<Outcome>(members, QStringLiteral("outcome")),
                                 optionalString(members, QStringLiteral("feedback"))};
}

} // namespace BramwickLinkCore
