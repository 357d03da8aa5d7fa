/*
 * Keeps one writer record in a versioned JSON file. Reading runs from load() through decode(),
 * which turns whatever it finds into a Loaded state instead of an error. save() takes the same
 * reading path before it writes, so the version check in decode() also guards the file on disk.
 * onAppStart() takes such a Loaded result and hands everything but a newer format on to
 * WriterState.
 */
#include "BramwickLinkCore/Writer/WriterStore.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "BramwickLinkCore/JSON/InternetDateTime.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include "Platform/AtomicFile.h"
#include "Platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>

namespace BramwickLinkCore {

using namespace JSONDecoding;

QString WriterStore::defaultURL(const QString& shortName, const QString& home)
{
    return LinkPaths::primaryDirectory(home) + u'/' + shortName + u".writer.json";
}

QByteArray WriterStore::encode(const WriterRecord& record)
{
    JSONValue::Object members = record.toJSON();
    members.emplace(QStringLiteral("v"), formatVersion);
    return *JSON::write(members); // only texts and a small integer: always writable
}

WriterStore::Loaded WriterStore::decode(const QByteArray& bytes)
{
    try {
        const JSONValue value = JSON::parse(bytes);
        const auto& members = object(value);
        const qint64 version = requiredInt64(members, QStringLiteral("v"));
        // The version is judged before the other members are read, since a newer format may shape
        // them differently. With formatVersion 1, a file with "v" 2 and an unknown writer still
        // counts as newerFormat, not as broken.
        if (version > formatVersion)
            return {Loaded::State::newerFormat, std::nullopt, version};
        WriterRecord record;
        record.writer = requiredRaw<WriterMode>(members, QStringLiteral("writer"));
        // A missing changedAt is accepted, but one that is present and does not parse discards the
        // whole record.
        if (const auto changedAt = optionalString(members, QStringLiteral("changedAt"))) {
            record.changedAt = InternetDateTime::parse(*changedAt, InternetDateTime::Fraction::refused);
            if (!record.changedAt)
                return {};
        }
        if (optionalMember(members, QStringLiteral("changedBy")))
            record.changedBy = requiredRaw<WriterSource>(members, QStringLiteral("changedBy"));
        // Only versions up to formatVersion get this far, so this turns away 0 and negative
        // numbers.
        if (version != formatVersion)
            return {};
        return {Loaded::State::record, record, 0};
    } catch (const JSONParseError&) {
    } catch (const JSONDecodeError&) {
    }
    return {};
}

WriterStore::Loaded WriterStore::load() const
{
    QFile file(m_fileURL);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

void WriterStore::save(const WriterRecord& record) const
{
    // The check comes before the folder or file is touched. State::none passes it, so a malformed
    // file is replaced.
    const Loaded current = load();
    if (current.state == Loaded::State::newerFormat)
        throw NewerFormatError(current.foundVersion);
    Platform::PrivateFolder::ensure(QFileInfo(m_fileURL).absolutePath());
    Platform::AtomicFile::write(m_fileURL, encode(record), 0600);
}

std::pair<WriterRecord, bool> WriterStore::onAppStart(const Loaded& loaded, bool lumoInstalled, const QDateTime& now)
{
    if (loaded.state == Loaded::State::newerFormat)
        return {WriterRecord{WriterMode::lumo, std::nullopt, std::nullopt}, false};
    return WriterState::onAppStart(loaded.record, lumoInstalled, now);
}

} // namespace BramwickLinkCore
