#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"
#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"

namespace DodiZavudiKit {

// The periods a manual fetch can ask for.
enum class FetchRange { week, quarter, all };

template <> struct RawTexts<FetchRange> {
    static constexpr std::array<std::pair<FetchRange, std::u16string_view>, 3> table{{
        {FetchRange::week, u"week"},
        {FetchRange::quarter, u"quarter"},
        {FetchRange::all, u"all"},
    }};
};

// What each data source is to the settings pages: its name, which stored flags tell that it is
// connected or has an own client, and the names and texts of its actions.
struct SettingsSourceRules {
    static QString name(SourceID source);
    static bool isPreview(SourceID source);
    // Connected by a stored key (not by a sign-in).
    static bool usesKey(SourceID source);
    static bool isConnected(const SecretsStatus& secrets, SourceID source);
    static bool hasOwnClient(const SecretsStatus& secrets, SourceID source);

    static QList<FetchRange> fetchRanges(SourceID source);
    static JSONValue fetchPayload(SourceID source, FetchRange range);
    static QString fetchBusyKey(SourceID source, FetchRange range);
    static QString fetchLabelKey(SourceID source, FetchRange range);

    static QString connectAction(SourceID source) { return rawValue(source) + QStringLiteral("-connect"); }
    static QString ownClientAction(SourceID source) { return rawValue(source) + QStringLiteral("-own"); }
};

} // namespace DodiZavudiKit
