/*
 * Checks the mapping between the sources with an own client and the general data sources, in both
 * directions, together with the text keys built for them. One table row for each source holds the
 * expected keys in full, so a change in how they are put together shows up.
 */
#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(OwnClientSource, EachSourceNamesItsDataSourceAndBuildsItsTextKeys)
{
    struct Row {
        OwnClientSource source;
        SourceID id;
        const char* connectKey;
        const char* helpBodyKey;
        const char* note;
    };
    const Row rows[] = {
        {OwnClientSource::oura, SourceID::oura, "health.oura.connect", "health.help.oura.body",
         "health.oura.membershipNote"},
        {OwnClientSource::polar, SourceID::polar, "health.polar.connect", "health.help.polar.body",
         "health.polar.historyNote"},
        {OwnClientSource::whoop, SourceID::whoop, "health.whoop.connect", "health.help.whoop.body",
         "health.whoop.note"},
    };
    // A source added to the enum without a row here fails at this point and cannot go untested.
    ASSERT_EQ(allCases<OwnClientSource>().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.source).toStdString());
        EXPECT_EQ(sourceID(row.source), row.id);
        EXPECT_EQ(ownClientSource(row.id), row.source);
        EXPECT_EQ(key(row.source, QStringLiteral("connect")), QString::fromLatin1(row.connectKey));
        EXPECT_EQ(helpKey(row.source, QStringLiteral("body")), QString::fromLatin1(row.helpBodyKey));
        // The ending of the note key differs from source to source, so it cannot be built from one
        // pattern like the two keys above.
        EXPECT_EQ(noteKey(row.source), QString::fromLatin1(row.note));
    }
}

TEST(OwnClientSource, OnlyTheThreeOwnClientSourcesAndTheirExactNamesAreOwnClientSources)
{
    // The way back is partial: other data sources give nullopt, and callers must expect that.
    for (const SourceID other : {SourceID::withings, SourceID::strava, SourceID::ultrahuman, SourceID::intervals_icu})
        EXPECT_FALSE(ownClientSource(other).has_value());
    EXPECT_FALSE(fromRaw<OwnClientSource>(QStringLiteral("Oura")).has_value());
    EXPECT_FALSE(fromRaw<OwnClientSource>(QStringLiteral("withings")).has_value());
}

} // namespace
