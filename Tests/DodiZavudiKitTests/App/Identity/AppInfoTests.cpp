/*
 * Checks how AppInfo writes an OS version as text, reads the app version from an info dictionary
 * and reports the processor architecture. The dictionaries are passed in through
 * Platform::BundleInfo, so the version cases do not depend on the bundle the tests run in.
 */
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "Platform/BundleInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

using namespace DodiZavudiKit;

namespace {

TEST(AppInfoTest, OperatingSystemVersionText)
{
    // The patch number is left out when it is zero, but a zero minor number stays: {15, 0, 0}
    // gives "15.0" and {12, 0, 10} gives "12.0.10".
    const std::pair<AppInfo::OSVersion, QString> cases[] = {
        {{15, 4, 0}, u"15.4"_qs},   {{15, 4, 1}, u"15.4.1"_qs},   {{15, 0, 0}, u"15.0"_qs},
        {{14, 7, 2}, u"14.7.2"_qs}, {{12, 0, 10}, u"12.0.10"_qs},
    };
    for (const auto& [version, text] : cases)
        EXPECT_EQ(AppInfo::macosString(version), text);
}

TEST(AppInfoTest, VersionFallsBackWhenMissingOrEmpty)
{
    // The number 3 is not converted to text; it falls back like a missing or empty entry.
    const std::pair<QVariantMap, QString> cases[] = {
        {{}, u"0.0.0"_qs},
        {{{u"CFBundleShortVersionString"_qs, QString()}}, u"0.0.0"_qs},
        {{{u"CFBundleShortVersionString"_qs, 3}}, u"0.0.0"_qs},
        {{{u"CFBundleShortVersionString"_qs, u"2.4.1"_qs}}, u"2.4.1"_qs},
    };
    for (const auto& [info, version] : cases)
        EXPECT_EQ(AppInfo::current(Platform::BundleInfo(info, {}, {})).version, version);
}

TEST(AppInfoTest, ReportsTheMachinesRealArchitecture)
{
    utsname name{};
    ASSERT_EQ(::uname(&name), 0);
    const QString machine = QString::fromLatin1(name.machine);
    // Linux reports 64-bit ARM as "aarch64" and macOS as "arm64"; AppInfo uses the second spelling
    // on both.
    const QString expected = machine == u"aarch64" ? u"arm64"_qs : machine;
    const AppInfo info = AppInfo::current(Platform::BundleInfo({}, {}, {}));
    EXPECT_EQ(info.arch, expected);
    EXPECT_FALSE(info.macos.isEmpty());
}

} // namespace
