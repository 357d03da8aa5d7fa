/*
 * Checks how up to three sync times become the latest one, and how that time turns into a status
 * line. The fake lookup joins the message key and the time argument into one string, so a test
 * sees which message was picked and what was filled in without real translations. Display times
 * are built in the zurich zone, because the zone decides which day a moment belongs to.
 */
#include "DodiZavudiKit/Link/HealthSyncStatus.h"
#include "TestSupport/Zurich.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

QString lookup(const QString& key, const QHash<QString, QString>& values)
{
    // Without a time argument the result ends in a bare bar, as in the never message.
    return key + u'|' + values.value(QStringLiteral("time"));
}

} // namespace

TEST(HealthSyncStatus, LatestOfTheThreeTimes)
{
    LiveStatus status;
    EXPECT_FALSE(HealthSyncStatus::lastSync(status));
    EXPECT_FALSE(HealthSyncStatus::lastSync(std::nullopt));
    status.lastApiSyncAt = QStringLiteral("2026-03-01T08:00:00Z");
    status.lastInboxSyncAt = QStringLiteral("2026-03-01T10:30:00.125Z");
    // Text that cannot be parsed is skipped and does not spoil the result: 10:30:00.125 still wins
    // over 08:00.
    status.lastWorkoutSyncAt = QStringLiteral("not a time");
    EXPECT_EQ(HealthSyncStatus::lastSync(status), QDateTime(QDate(2026, 3, 1), QTime(10, 30, 0, 125), Qt::UTC));
    EXPECT_EQ(HealthSyncStatus::line(std::nullopt, QDateTime::currentDateTimeUtc(), zurich,
                                     QLocale(QStringLiteral("de")), lookup),
                                     QStringLiteral("macos.family.status.never|"));
}

TEST(HealthSyncStatus, TimeOnlyTodayWithDayAndMonthOtherwise)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), zurich);
    struct Case {
        QString locale;
        QDateTime when;
        QString text;
    };
    // The calendar day decides, not the time passed: 00:01 today shows the time alone, while 23:59
    // the evening before, nine hours and a minute back, gets day and month.
    for (const Case& c :
         {Case{QStringLiteral("de"), QDateTime(QDate(2026, 3, 2), QTime(0, 1), zurich), QStringLiteral("00:01")},
               Case{QStringLiteral("de"), QDateTime(QDate(2026, 3, 1), QTime(23, 59), zurich),
                                   QStringLiteral("1.03., 23:59")},
                    Case{QStringLiteral("en-US"), QDateTime(QDate(2026, 3, 2), QTime(13, 5), zurich),
                                        QStringLiteral("13:05")},
                         Case{QStringLiteral("en-US"), QDateTime(QDate(2026, 3, 1), QTime(23, 59), zurich),
                                             QStringLiteral("03/1, 23:59")},
                              Case{QStringLiteral("en"), QDateTime(QDate(2026, 3, 1), QTime(23, 59), zurich),
                                                  QStringLiteral("03/1, 23:59")}}) {
        EXPECT_EQ(HealthSyncStatus::timeText(c.when, now, zurich, QLocale(c.locale)), c.text) << c.locale.toStdString();
    }
    EXPECT_EQ(HealthSyncStatus::line(QDateTime(QDate(2026, 3, 2), QTime(11, 30), zurich), now, zurich,
                                     QLocale(QStringLiteral("de")), lookup),
                                     QStringLiteral("macos.family.status.synced|11:30"));
}
