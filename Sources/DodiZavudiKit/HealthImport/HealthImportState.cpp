/*
 * Converts the importer's memory to and from JSON and keeps it in a file. Anchors travel as Base64
 * text and the last refresh as seconds from a fixed reference date. Decoding throws on bad values,
 * which `load` turns into the fresh state, while errors in `save` reach the caller.
 */
#include "DodiZavudiKit/HealthImport/HealthImportState.h"

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/AtomicFile.h"

#include <QFile>
#include <QTimeZone>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Instants are stored as seconds since the reference date 2001-01-01 00:00:00 UTC.
const QDateTime referenceDate{QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()};

// Gives the anchors a JSON form of their own, one key per anchor, because their values are raw
// bytes that a JSON string cannot hold directly.
struct AnchorMap {
    HealthAnchors anchors;

    JSONValue encode() const
    {
        JSONValue::Object object;
        for (auto it = anchors.constBegin(); it != anchors.constEnd(); ++it)
            object.insert(it.key(), JSONValue(QString::fromLatin1(it.value().toBase64())));
        return JSONValue(std::move(object));
    }

    static AnchorMap decode(const JSONValue& value)
    {
        AnchorMap map;
        const JSONValue::Object& object = decodeObject(value);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string_view text = decodeString(it.value()).utf8();
            auto bytes = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
            // Decoding is strict: one bad anchor rejects the whole state instead of dropping just
            // that entry.
            if (!bytes)
                throw DecodingError(u"anchor is not Base64"_s);
            map.anchors.insert(it.key(), *bytes);
        }
        return map;
    }
};

std::optional<AnchorMap> wrap(const std::optional<HealthAnchors>& anchors)
{
    if (!anchors)
        return std::nullopt;
    return AnchorMap{*anchors};
}

} // namespace

JSONValue HealthImportState::encode() const
{
    std::optional<double> refreshSeconds;
    // Milliseconds survive as a fraction: 1500 ms after the reference date is stored as 1.5.
    if (lastRefresh)
        refreshSeconds = double(referenceDate.msecsTo(*lastRefresh)) / 1000.0;
    // Keys and their optionality must match `decode`: those written with `always` are read as
    // required, those with `ifSet` as optional.
    return ObjectWriter()
        .always(u"anchors"_s, AnchorMap{anchors})
        .ifSet(u"pendingAnchors"_s, wrap(pendingAnchors))
        .ifSet(u"firstImportToday"_s, firstImportToday)
        .ifSet(u"firstImportDoneThrough"_s, firstImportDoneThrough)
        .always(u"firstImportComplete"_s, firstImportComplete)
        .ifSet(u"lastRefresh"_s, refreshSeconds)
        .ifSet(u"workoutDataVersion"_s, workoutDataVersion)
        .value();
}

HealthImportState HealthImportState::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    HealthImportState state;
    state.anchors = reader.required<AnchorMap>(u"anchors"_s).anchors;
    if (const auto pending = reader.optional<AnchorMap>(u"pendingAnchors"_s))
        state.pendingAnchors = pending->anchors;
    state.firstImportToday = reader.optional<QString>(u"firstImportToday"_s);
    state.firstImportDoneThrough = reader.optional<QString>(u"firstImportDoneThrough"_s);
    state.firstImportComplete = reader.required<bool>(u"firstImportComplete"_s);
    if (const auto seconds = reader.optional<double>(u"lastRefresh"_s)) {
        // Checked before rounding, since llround has no usable result for NaN or huge values. The
        // limit of 1e12 seconds becomes 1e15 ms, well inside qint64.
        if (!std::isfinite(*seconds) || std::fabs(*seconds) > 1e12)
            throw DecodingError(u"lastRefresh is out of range"_s);
        state.lastRefresh = referenceDate.addMSecs(qint64(std::llround(*seconds * 1000.0)));
    }
    state.workoutDataVersion = reader.optional<qint64>(u"workoutDataVersion"_s);
    return state;
}

HealthImportState HealthImportStateFile::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return HealthImportState::fresh();
    try {
        return HealthImportState::decode(JSONValue::parse(file.readAll()));
    } catch (const std::exception&) {
        return HealthImportState::fresh(); // a damaged file starts a new first import
    }
}

void HealthImportStateFile::save(const HealthImportState& state) const
{
    // The mode is octal: read and write for the owner, nothing for others.
    Platform::AtomicFile::write(m_path, state.encode().serialize(), 0600);
}

} // namespace DodiZavudiKit
