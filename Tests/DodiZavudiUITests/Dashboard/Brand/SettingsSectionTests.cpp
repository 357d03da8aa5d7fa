/*
 * Checks the fixed tables behind the settings pages: which group holds which section and in what
 * order, the raw names, the title keys and the symbols. Most checks walk the lists of groups and
 * sections, so a newly added section is tested without a new row. The order and the count are
 * written out and have to be updated by hand.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"
#include "Platform/SymbolImages.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

TEST(SettingsSectionTest, GroupsJoinedInOrder_listEverySectionOnce_inItsOwnGroup)
{
    // Joining the names group by group tests order, membership and uniqueness in one comparison: a
    // section that is missing, repeated or moved changes the string.
    QStringList joined;
    for (SettingsGroup group : SettingsGroups::allCases())
        for (SettingsSection section : SettingsGroups::sections(group)) {
            EXPECT_EQ(SettingsSections::group(section), group) << SettingsSections::rawValue(section).toStdString();
            joined << SettingsSections::rawValue(section);
        }
    EXPECT_EQ(joined.join(u' '),
              QStringLiteral("allgemein datenstand dashboard profil privatsphaere ultrahuman withings "
                                                "strava oura polar whoop intervals apple android workouts ueber"));
    // The joined string holds 16 names too, so a section that belongs to no group would make the
    // two disagree.
    EXPECT_EQ(SettingsSections::allCases().size(), 16);
    EXPECT_EQ(SettingsSections::allCases().front(), SettingsSection::allgemein);
    EXPECT_EQ(SettingsSections::allCases().back(), SettingsSection::ueber);
}

TEST(SettingsSectionTest, RawValuesMatchExactly)
{
    struct Case {
        QString raw;
        std::optional<SettingsSection> expected;
    };
    // Matching is exact: a capital letter, a trailing space or a null string gives no section, not
    // a nearest match or a default.
    const Case cases[] = {
        {QStringLiteral("ueber"), SettingsSection::ueber}, {QStringLiteral("Ueber"), std::nullopt},
                                                            {QStringLiteral("Allgemein"), std::nullopt},       {QString(), std::nullopt},
                                                             {QStringLiteral("ueber "), std::nullopt},
                                                            };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsSections::fromRawValue(c.raw), c.expected) << c.raw.toStdString();
    // Round trip, so no two sections can share a raw name.
    for (SettingsSection section : SettingsSections::allCases())
        EXPECT_EQ(SettingsSections::fromRawValue(SettingsSections::rawValue(section)), section);
    EXPECT_EQ(SettingsGroups::fromRawValue(u"imports"), SettingsGroup::imports);
    EXPECT_EQ(SettingsGroups::fromRawValue(u"About"), std::nullopt);
}

TEST(SettingsSectionTest, TitleKeys_appPagesUseTheAppPrefix_aboutGroupHasNone)
{
    EXPECT_EQ(SettingsSections::titleKey(SettingsSection::allgemein), QStringLiteral("macos.settings.tab.general"));
    EXPECT_EQ(SettingsSections::titleKey(SettingsSection::ueber), QStringLiteral("macos.settings.tab.about"));
    EXPECT_EQ(SettingsSections::titleKey(SettingsSection::privatsphaere),
              QStringLiteral("health.settings.tab.privatsphaere"));
    EXPECT_EQ(SettingsGroups::titleKey(SettingsGroup::sources), QStringLiteral("macos.settings.group.sources"));
    // No key at all, as opposed to an empty one, marks a group without a heading.
    EXPECT_EQ(SettingsGroups::titleKey(SettingsGroup::about), std::nullopt);
}

TEST(SettingsSectionTest, EverySymbolIsDrawable)
{
    for (SettingsSection section : SettingsSections::allCases()) {
        const QString name = SettingsSections::symbol(section);
        // Asserts rather than expects, because the pixel count below means nothing without an
        // image.
        ASSERT_TRUE(Platform::SymbolImages::has(name)) << name.toStdString();
        const QImage image = Platform::SymbolImages::image(name, 20, 400, Qt::black, 2);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        int inked = 0;
        // Counts pixels with any opacity, edge smoothing included. Requiring more than 20 catches
        // a symbol that is known by name but comes out blank.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 20) << name.toStdString();
    }
}
