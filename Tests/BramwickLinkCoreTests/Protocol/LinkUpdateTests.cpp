/*
 * Checks the short answer to an update request and the marker file that tells whether Lumo has
 * looked after updates recently. The time and the home folder are passed in, so the results do not
 * depend on the machine's clock or real files. The freshness tests work on bytes; the file test
 * then goes through the path under the home folder to the same decision.
 */
#include "BramwickLinkCore/Protocol/LinkUpdate.h"
#include "BramwickLinkCore/Protocol/LumoUpdateMarker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace BramwickLinkCore;

namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The Z in the format is literal text and converts nothing, so checkedAt has to be in UTC already.
QByteArray marker(const QDateTime& checkedAt, const char* format = "yyyy-MM-ddTHH:mm:ssZ")
{
    return R"({"checkedAt":")" + checkedAt.toString(QString::fromLatin1(format)).toUtf8() + R"(","by":"lumo"})";
}

TEST(LinkUpdateAnswer, JSONForms)
{
    EXPECT_EQ(JSON::write(toJSON(LinkUpdateAnswer::ok)).value(), R"({"ok":true})");
    EXPECT_EQ(JSON::write(toJSON(LinkUpdateAnswer::busy)).value(), R"({"ok":false,"reason":"busy"})");
}

TEST(LumoUpdateMarker, FreshnessWindow)
{
    // The window reaches from 24 hours ahead, still included, to 7 days back, no longer included.
    // Thus -86400 seconds passes and -25 hours fails, while 6 days 23 hours passes and 7 * 86400
    // fails.
    const struct {
        qint64 ageSeconds;
        bool fresh;
    } cases[] = {
        {6 * 86400 + 23 * 3600, true}, {7 * 86400, false}, {0, true}, {-23 * 3600, true},
        {-25 * 3600, false},           {-86400, true},
    };
    // Subtracting the age means that a negative one puts the check into the future.
    for (const auto& c : cases)
        EXPECT_EQ(LumoUpdateMarker::isFresh(marker(now.addSecs(-c.ageSeconds)), now), c.fresh) << c.ageSeconds;
    EXPECT_TRUE(LumoUpdateMarker::isFresh(marker(now.addSecs(-60), "yyyy-MM-ddTHH:mm:ss.zzzZ"), now));
    // 13:00 at +01:00 is 12:00 UTC, exactly now, so the offset has to be taken into account.
    EXPECT_TRUE(LumoUpdateMarker::isFresh(QByteArray(R"({"checkedAt":"2026-03-10T13:00:00+01:00"})"), now));
}

TEST(LumoUpdateMarker, MalformedOrOversizedMarkersAreNotFresh)
{
    EXPECT_FALSE(LumoUpdateMarker::isFresh(std::nullopt, now));
    EXPECT_FALSE(LumoUpdateMarker::isFresh(QByteArray(R"({"checkedAt":1773144000})"), now));
    EXPECT_FALSE(LumoUpdateMarker::isFresh(QByteArray(R"({"other":"x"})"), now));
    EXPECT_FALSE(LumoUpdateMarker::isFresh(QByteArray(R"(["2026-03-10T12:00:00Z"])"), now));

    const QByteArray valid = marker(now);
    // Trailing spaces are valid JSON, so they bring the marker to exactly maxBytes without
    // changing its meaning. That size is accepted and one more byte is not.
    const QByteArray exactly = valid + QByteArray(LumoUpdateMarker::maxBytes - valid.size(), ' ');
    EXPECT_TRUE(LumoUpdateMarker::isFresh(exactly, now));
    EXPECT_FALSE(LumoUpdateMarker::isFresh(exactly + ' ', now));
}

TEST(LumoUpdateMarker, ReadsTheFileUnderTheHomeFolder)
{
    QTemporaryDir home;
    EXPECT_FALSE(LumoUpdateMarker::isActive(home.path(), now));
    const QString path = LumoUpdateMarker::url(home.path());
    EXPECT_EQ(path, home.path() + u"/Library/Application Support/Bramwick/updates-by-lumo.json");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An hour old and therefore fresh, but the padding takes it over the size limit. The same
    // marker without padding is active below.
    file.write(marker(now.addSecs(-3600)) + QByteArray(5000, ' '));
    // Closing flushes the buffer; without it isActive could read an incomplete file.
    file.close();
    EXPECT_FALSE(LumoUpdateMarker::isActive(home.path(), now));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(marker(now.addSecs(-3600)));
    file.close();
    EXPECT_TRUE(LumoUpdateMarker::isActive(home.path(), now));
}

TEST(LumoUpdateMarker, RealHomeComesFromTheUserDatabase)
{
    // The tests run with a private HOME; the user database still names the real one.
    EXPECT_FALSE(LumoUpdateMarker::realHome().isEmpty());
    // Fails when HOME is the user's real home folder, so the test environment has to set another
    // one.
    EXPECT_NE(LumoUpdateMarker::realHome(), qEnvironmentVariable("HOME"));
}

} // namespace
