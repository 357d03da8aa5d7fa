/*
 * Checks that a time zone source emits `changed` when the zone differs and stays quiet when it
 * does not. The file given to LocalTimeZoneSource only triggers a look, as its contents are no
 * zone data; the TZ variable decides which zone is then found, so the tests set TZ before they
 * touch the file.
 */
#include "Platform/TimeZoneSource.h"

#include "TestSupport/FileWriting.h"
#include "TestSupport/ManualTimeZoneSource.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Puts TZ back when the test ends, also when an ASSERT returns early. Whether it was set is kept
// beside the value, since an unset TZ and an empty one are different states.
class ZoneVariable {
public:
    ZoneVariable() : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {}
    ~ZoneVariable()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
    }

private:
    QByteArray m_saved;
    bool m_had;
};

TEST(TimeZoneSourceTest, ReportsAChangedZoneOnceAndIgnoresRewritesOfTheSameZone)
{
    ZoneVariable restore;
    qputenv("TZ", "Europe/Zurich");
    QTemporaryDir dir;
    const QString localtime = dir.filePath(u"localtime"_qs);
    ASSERT_TRUE(TestSupport::writeFile(localtime, "zurich"));

    LocalTimeZoneSource source(localtime);
    QSignalSpy changed(&source, &TimeZoneSource::changed);

    ASSERT_TRUE(TestSupport::writeFile(localtime, "zurich again"));
    // The condition never holds, so this waits out the full 200 ms and gives an unwanted signal
    // time to arrive.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(changed.size(), 0) << "the same zone is no change";

    qputenv("TZ", "America/New_York");
    // Removing the file first puts a new one at the same path, which a watch tied to the old file
    // alone would miss.
    QFile::remove(localtime);
    ASSERT_TRUE(TestSupport::writeFile(localtime, "new york"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return changed.size() >= 1; }));
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(changed.size(), 1);
}

TEST(TimeZoneSourceTest, WithoutASystemBusTheFileWatchStillReports)
{
    ZoneVariable restore;
    qputenv("TZ", "Europe/Zurich");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    QTemporaryDir dir;
    const QString localtime = dir.filePath(u"localtime"_qs);
    ASSERT_TRUE(TestSupport::writeFile(localtime, "zurich"));

    LocalTimeZoneSource source(localtime);
    EXPECT_FALSE(source.listenToTimeDateService());
    QSignalSpy changed(&source, &TimeZoneSource::changed);
    qputenv("TZ", "Asia/Tokyo");
    ASSERT_TRUE(TestSupport::writeFile(localtime, "tokyo"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return changed.size() == 1; }));
}

TEST(TimeZoneSourceTest, ManualSourcePostsOnDemand)
{
    ManualTimeZoneSource source;
    QSignalSpy changed(&source, &TimeZoneSource::changed);
    source.post();
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
