/*
 * Checks the links that start a share: how they are read, how they are written and which days they
 * select. read() returns nothing for a link it does not accept, and url() must produce text that
 * read() turns back into an equal value. selection() then combines the link with the last used
 * selection.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceQuickShare.h"

#include "HealthImport/HealthTestZones.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Preset = SliceSelection::Preset;
using Target = SliceQuickShare::Target;

TEST(SliceQuickShare, ReadsLinks)
{
    // The two parameters treat unknown values differently: an unknown period falls back to no
    // preset, while an unknown or empty target rejects the whole link. A target without an equals
    // sign counts as not given. When a period is repeated the first one wins, and a path after the
    // host is ignored. Without the two slashes there is no host, so that link is refused.
    const std::pair<const char*, std::optional<SliceQuickShare>> cases[] = {
        {"healthslice://share", SliceQuickShare{std::nullopt, Target::share}},
        {"HEALTHSLICE://Share?period=week&to=files", SliceQuickShare{Preset::week, Target::files}},
        {"healthslice://share?to=Files", std::nullopt},
        {"healthslice://share?to=", std::nullopt},
        {"healthslice://share?to", SliceQuickShare{std::nullopt, Target::share}},
        {"healthslice://share?period=month&to=files", SliceQuickShare{std::nullopt, Target::files}},
        {"healthslice://share?period=last&to=files", SliceQuickShare{std::nullopt, Target::files}},
        {"healthslice://share?period=threeMonths&period=week", SliceQuickShare{Preset::threeMonths, Target::share}},
        {"healthslice://export?period=week", std::nullopt},
        {"healthslice:share?period=week", std::nullopt},
        {"https://share?period=week", std::nullopt},
        {"healthslice://share/anything?period=week", SliceQuickShare{Preset::week, Target::share}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SliceQuickShare::read(QUrl(QString::fromLatin1(text))), expected) << text;
}

TEST(SliceQuickShare, WritesLinksThatReadBack)
{
    // A missing preset is written as "last", which read() turns back into no preset.
    EXPECT_EQ(SliceQuickShare{}.url().toString(), u"healthslice://share?period=last&to=share"_s);
    for (std::optional<Preset> preset :
         {std::optional<Preset>(), std::optional(Preset::week), std::optional(Preset::twelveMonths)})
        for (Target target : allCases<Target>()) {
            const SliceQuickShare link{preset, target};
            EXPECT_EQ(SliceQuickShare::read(link.url()), link);
        }
}

TEST(SliceQuickShare, PresetReplacesTheDaysButKeepsTheGroups)
{
    const HealthDayPlan plan(HealthTestZones::berlin());
    const SliceSelection last{u"2024-11-01"_s, u"2024-11-30"_s, {SliceGroup::sleep}};
    // A week is the seven full days before today: for 3 January that is 27 December to 2 January.
    EXPECT_EQ(SliceQuickShare{Preset::week}.selection(last, u"2025-01-03"_s, plan),
              (SliceSelection{u"2024-12-27"_s, u"2025-01-02"_s, {SliceGroup::sleep}}));
    // Without a preset the last selection is returned as it was, and today's date plays no part.
    EXPECT_EQ(SliceQuickShare{}.selection(last, u"2025-01-03"_s, plan), last);
}
