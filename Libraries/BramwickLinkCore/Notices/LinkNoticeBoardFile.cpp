/*
 * Converts a board's entries to versioned JSON bytes and back. decode reports every outcome as a
 * state and checks the version before it touches the entries, so a newer layout is never read by
 * today's rules. encode runs the bytes about to be replaced through decode first and refuses when
 * they are of a newer format.
 */
#include "BramwickLinkCore/Notices/LinkNoticeBoardFile.h"

#include "BramwickLinkCore/JSON/JSONDecoding.h"

namespace BramwickLinkCore {

using Loaded = LinkNoticeBoardFile::Loaded;
using LoadState = LinkNoticeBoardFile::LoadState;

Loaded LinkNoticeBoardFile::decode(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {LoadState::missing(), {}};
    JSONValue value;
    // A parse error needs no return of its own: value keeps its default, and the object check
    // below reports the file as unreadable.
    try {
        value = JSON::parse(*bytes);
    } catch (const JSONParseError&) {
    }
    const JSONValue::Object* members = value.object();
    if (!members)
        return {LoadState::unreadable(QStringLiteral("kein JSON-Objekt")), {}};
    const JSONValue* version = JSONDecoding::member(*members, QStringLiteral("formatVersion"));
    const std::optional<qint64> found = version ? JSONDecoding::int64Value(*version) : std::nullopt;
    if (!found || *found < 1)
        return {LoadState::unreadable(QStringLiteral("formatVersion fehlt oder ungültig")), {}};
    // With formatVersion 1, a file saying 2 yields tooNew(2, 1) and no entries.
    if (*found > formatVersion)
        return {LoadState::tooNew(*found, formatVersion), {}};
    try {
        // One entry that fails to decode discards the whole list, so no partial board comes out.
        return {LoadState::ok(),
                JSONDecoding::requiredList(*members, QStringLiteral("entries"), LinkNoticeEntry::fromJSON)};
    } catch (const JSONDecodeError&) {
        return {LoadState::unreadable(QStringLiteral("Felder ungültig")), {}};
    }
}

QByteArray LinkNoticeBoardFile::encode(const QList<LinkNoticeEntry>& entries,
                                       const std::optional<QByteArray>& replacing)
{
    // Missing and unreadable bytes do not stop the encoding; keeping a copy of an unreadable file
    // is up to the caller.
    const LoadState current = decode(replacing).state;
    if (current.kind == LoadState::Kind::tooNew)
        throw SaveError(current.found, current.known);
    const JSONValue file = JSONValue::Object{
        {QStringLiteral("formatVersion"), formatVersion},
         {QStringLiteral("entries"), arrayOf(entries, [](const LinkNoticeEntry& entry) { return entry.toJSON(); })}};
    std::optional<QByteArray> bytes = JSON::write(file, {JSONLayout::Pretty, true});
    if (!bytes) // a number in a poster's data that is not finite; never write an empty file instead
        throw JSONEncodeError(QStringLiteral("entries"));
    return *bytes;
}

} // namespace BramwickLinkCore
