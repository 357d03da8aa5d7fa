/*
 * Checks how diagnostic reports are named and how their number is held at twenty. The first tests
 * give slot() a made-up folder listing and look at the path it picks and the old report it would
 * replace. The later ones call save() in a temporary folder and look at the files that result,
 * including the case where the write fails.
 */
#include "DodiZavudiKit/App/Feedback/DiagnosticsFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Entry = DiagnosticsFiles::Entry;

namespace {

// 15:07:09.450 at one hour ahead of UTC becomes 14-07-09Z in the name: converted to UTC, without
// the milliseconds, and with hyphens in place of colons.
const QDateTime reportTime(QDate(2026, 3, 5), QTime(15, 7, 9, 450), QTimeZone(3600));
const QString folder = u"/data/Diagnostics"_qs;
const QString reportName = u"diagnostic-2026-03-05T14-07-09Z.json"_qs;

// Lists the newest first: of 20 entries, number 0 is dated 21 January and number 19 is dated 2
// January, so last() is the oldest.
QList<Entry> reports(int count)
{
    QList<Entry> entries;
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < count; ++i)
        entries.append({folder + u"/diagnostic-r"_qs + QString::number(i) + u".json"_qs, base.addDays(count - i)});
    return entries;
}

TEST(DiagnosticsFilesTest, NamesByTheReportsTimeInUTC)
{
    EXPECT_EQ(DiagnosticsFiles::directory(u"/data"_qs), folder);
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, {}),
              (DiagnosticsFiles::Slot{folder + u'/' + reportName, std::nullopt}));
}

TEST(DiagnosticsFilesTest, CollisionsGetANumber)
{
    // The first report of a second has no number, so the next one gets -2 and the one after it -3.
    QList<Entry> existing{{folder + u'/' + reportName, reportTime}};
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, existing).path,
              folder + u"/diagnostic-2026-03-05T14-07-09Z-2.json"_qs);
    existing.append({folder + u"/diagnostic-2026-03-05T14-07-09Z-2.json"_qs, reportTime});
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, existing).path,
              folder + u"/diagnostic-2026-03-05T14-07-09Z-3.json"_qs);
}

TEST(DiagnosticsFilesTest, TheOldestReportGivesWayAtTwenty)
{
    // 19 reports and three other files make 22 entries, yet nothing is replaced. The others miss
    // the prefix, the ending or its lower case. Dated 2000, they would be the first to go if they
    // counted.
    QList<Entry> existing = reports(19);
    existing.append({folder + u"/other.json"_qs, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)});
    existing.append({folder + u"/diagnostic.txt"_qs, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)});
    existing.append({folder + u"/diagnostic-x.JSON"_qs, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)});
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, existing).replacing, std::nullopt)
        << "only report files count";

    existing = reports(20);
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, existing).replacing, existing.last().path);

    // Entries 19 and 20 now share the oldest date, and the earlier one in the list is chosen.
    existing.append({folder + u"/diagnostic-tie.json"_qs, existing.last().modified});
    EXPECT_EQ(DiagnosticsFiles::slot(reportTime, folder, existing).replacing, existing[19].path)
        << "the first of equal dates";

    const QList<Entry> taken{{folder + u"/other-name"_qs, reportTime}, {folder + u'/' + reportName, reportTime}};
    EXPECT_TRUE(DiagnosticsFiles::slot(reportTime, folder, taken).path.endsWith(u"Z-2.json"_qs))
        << "names of other files are avoided too";
}

class DiagnosticsSaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString diagnostics() const { return DiagnosticsFiles::directory(dir.path()); }
    QStringList reportNames() const
    {
        // The names carry the UTC time with the largest unit first, so sorting by name puts the
        // oldest report first. The Files filter leaves out folders that have a report's name.
        return QDir(diagnostics()).entryList({u"diagnostic-*.json"_qs}, QDir::Files, QDir::Name);
    }
};

TEST_F(DiagnosticsSaveTest, KeepsAtMostTwentyAndDropsTheOldest)
{
    const QDateTime first(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < 20; ++i) {
        const QString path =
            DiagnosticsFiles::save("{\"n\": " + QByteArray::number(i) + "}", first.addSecs(i), dir.path());
        QFile report(path);
        ASSERT_TRUE(report.open(QIODevice::ReadWrite));
        // The loop writes all twenty files within moments; modification times set one second apart
        // leave no doubt which is the oldest.
        ASSERT_TRUE(report.setFileTime(first.addSecs(i), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(reportNames().size(), 20);
    const QString oldest = reportNames().first();

    const QString written = DiagnosticsFiles::save("{\"n\": 20}", first.addDays(1), dir.path());
    EXPECT_EQ(reportNames().size(), 20);
    EXPECT_FALSE(reportNames().contains(oldest));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\"n\": 20}"));
}

TEST_F(DiagnosticsSaveTest, AFailedWriteKeepsTheOldReports)
{
    const QDateTime first(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < 20; ++i)
        DiagnosticsFiles::save("{}", first.addSecs(i), dir.path());
    const QStringList before = reportNames();
    // A folder holding the new report's name makes the write fail, for every user.
    const QDateTime next = first.addDays(1);
    // With an empty listing slot() returns the plain name without a number, which is the path to
    // block.
    const QString blocked = DiagnosticsFiles::slot(next, diagnostics(), {}).path;
    ASSERT_TRUE(QDir().mkpath(blocked + u"/x"_qs));
    EXPECT_ANY_THROW(DiagnosticsFiles::save("{}", next, dir.path()));
    // All twenty reports must still be there: the oldest may go only once the new one is written.
    // The blocking folder is not in this list, as only files are.
    EXPECT_EQ(QDir(diagnostics()).entryList({u"diagnostic-*.json"_qs}, QDir::Files, QDir::Name), before);
}

} // namespace
