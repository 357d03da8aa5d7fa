/*
 * Converts between own-client sources and data sources through their shared raw text, and builds
 * the text keys for their settings page.
 */
#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"

namespace DodiZavudiKit {

// None when the source's text is not in the own-client table.
std::optional<OwnClientSource> ownClientSource(SourceID source) { return fromRaw<OwnClientSource>(rawValue(source)); }

// Every own-client source is the data source of the same name.
SourceID sourceID(OwnClientSource source) { return *fromRaw<SourceID>(rawValue(source)); }

QString key(OwnClientSource source, const QString& suffix)
{
    return QStringLiteral("health.") + rawValue(source) + u'.' + suffix;
}

QString helpKey(OwnClientSource source, const QString& suffix)
{
    return QStringLiteral("health.help.") + rawValue(source) + u'.' + suffix;
}

QString noteKey(OwnClientSource source)
{
    // There is no default, so a compiler can warn about a new source; oura leaves the switch for
    // the return below.
    switch (source) {
    case OwnClientSource::polar:
        return QStringLiteral("health.polar.historyNote");
    case OwnClientSource::whoop:
        return QStringLiteral("health.whoop.note");
    case OwnClientSource::oura:
        break;
    }
    return QStringLiteral("health.oura.membershipNote");
}

} // namespace DodiZavudiKit
