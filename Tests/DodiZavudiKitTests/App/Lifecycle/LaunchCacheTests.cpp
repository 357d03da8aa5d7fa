/*
 * Checks the few values kept between launches so they can be read back early: locale, appearance,
 * surface and a data fix version. remember stores one appearance word, from which both appearance
 * and surface are derived on reading. Each test works on a defaults file in its own temporary
 * folder.
 */
#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"
#include "Platform/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

class LaunchCacheTest : public ::testing::Test {
protected:
    // The order of these members matters: defaults needs the folder's path, and cache is built
    // from defaults.
    QTemporaryDir dir;
    Platform::Defaults defaults{dir.filePath(u"defaults.json"_qs)};
    LaunchCache cache{defaults};
};

TEST_F(LaunchCacheTest, NothingCached)
{
    EXPECT_EQ(cache.appLocale(), std::nullopt);
    EXPECT_EQ(cache.appearance(), std::nullopt);
    EXPECT_EQ(cache.surface(), std::nullopt);
    // The version has no empty state; nothing stored reads as 0, unlike the optional values above.
    EXPECT_EQ(cache.dataFixVersion(), 0);
}

TEST_F(LaunchCacheTest, StoredAppearanceReadsAsAppearanceAndSurface)
{
    struct Case {
        QString stored;
        ResolvedAppearance appearance;
        SurfaceChoice surface;
    };
    // A surface such as "graphite" also implies the dark appearance, while "system" keeps its own
    // appearance with a dark surface. Words are matched with case, so "Light" is unknown and reads
    // as dark for both instead of as nothing stored.
    const Case cases[] = {
        {u"graphite"_qs, ResolvedAppearance::dark, SurfaceChoice::graphite},
        {u"system"_qs, ResolvedAppearance::system, SurfaceChoice::dark},
        {u"light"_qs, ResolvedAppearance::light, SurfaceChoice::light},
        {u"clear"_qs, ResolvedAppearance::dark, SurfaceChoice::clear},
        {u"Light"_qs, ResolvedAppearance::dark, SurfaceChoice::dark},
    };
    for (const Case& c : cases) {
        cache.remember(c.stored, u"de"_qs);
        EXPECT_EQ(cache.appearance(), c.appearance) << c.stored.toStdString();
        EXPECT_EQ(cache.surface(), c.surface) << c.stored.toStdString();
    }
}

TEST_F(LaunchCacheTest, RemembersAcrossLaunches)
{
    cache.remember(u"neutral"_qs, u"de-CH"_qs);
    cache.setDataFixVersion(5);

    // A second Defaults on the same path plays the next launch.
    Platform::Defaults reread(defaults.path());
    LaunchCache next(reread);
    EXPECT_EQ(next.appLocale(), u"de-CH"_qs);
    EXPECT_EQ(next.surface(), SurfaceChoice::neutral);
    EXPECT_EQ(next.dataFixVersion(), 5);
    // Pins the stored keys; renaming one would lose the values already on users' disks.
    EXPECT_EQ(reread.string(u"launch.appearance"_qs), u"neutral"_qs);
    EXPECT_EQ(reread.integer(u"launch.dataFixVersion"_qs), 5);
}

} // namespace
