/*
 * Writes the writer record as JSON members and settles at start-up who holds the role: the
 * assistant keeps it only if it was stored and is still installed. One overload works on the whole
 * record, the other on the mode alone.
 */
#include "BramwickLinkCore/Writer/WriterRecord.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"

namespace BramwickLinkCore {

JSONValue::Object WriterRecord::toJSON() const
{
    JSONValue::Object members{{QStringLiteral("writer"), rawValue(writer)}};
    if (changedAt)
        members.emplace(QStringLiteral("changedAt"), InternetDateTime::format(*changedAt));
    if (changedBy)
        members.emplace(QStringLiteral("changedBy"), rawValue(*changedBy));
    return members;
}

std::pair<WriterRecord, bool> WriterState::onAppStart(const std::optional<WriterRecord>& stored, bool lumoInstalled,
                                                      const QDateTime& now)
{
    // The default record names the app and is not flagged for saving.
    if (!stored)
        return {WriterRecord{}, false};
    // The new record replaces the old time and source as well, so the takeover shows as the app's
    // own change.
    if (stored->writer == WriterMode::lumo && !lumoInstalled)
        return {WriterRecord{WriterMode::app, now, WriterSource::app}, true};
    return {*stored, false};
}

WriterMode WriterState::onAppStart(std::optional<WriterMode> stored, bool lumoInstalled)
{
    // An empty optional equals no mode, so nothing stored gives the app.
    return stored == WriterMode::lumo && lumoInstalled ? WriterMode::lumo : WriterMode::app;
}

} // namespace BramwickLinkCore
