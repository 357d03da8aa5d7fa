/*
 * Checks how delivered diagnostic payloads become files in a folder of their own. Payloads reach
 * the collector through a subscribed feed or by a direct call, and the tests then look at the
 * folder, the captured log or the fake workspace. Each test works in its own temporary folder, and
 * file times are set by hand where the age of a report matters.
 */
#include "DodiZavudiApp/Shell/DiagnosticsCollector.h"

#include "Platform/SystemLog.h"
#include "Platform/Workspace.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utime.h>

using DodiZavudiApp::DiagnosticPayload;
using namespace Qt::StringLiterals;

namespace {

class FeedForTests : public DodiZavudiApp::DiagnosticsFeed {
public:
    void deliver(const QList<DiagnosticPayload>& payloads) { Q_EMIT delivered(payloads); }
};

// UTC, so the expected file names hold in whatever time zone the test runs.
QDateTime at(int second) { return QDateTime(QDate(2026, 12, 14), QTime(21, 25, second), Qt::UTC); }

void touch(const QString& path, qint64 secondsSinceEpoch)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    // Set after the file is closed, since writing would move the modification time to now. The
    // first value is the access time, the second the modification time.
    const struct utimbuf times {
        secondsSinceEpoch, secondsSinceEpoch
    };
    ::utime(QFile::encodeName(path).constData(), &times);
}

TEST(DiagnosticsCollectorTest, NamesReportsByTheirEndTimeWithASuffixForTheSameSecond)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Diagnostics"_s);
    DodiZavudiApp::DiagnosticsCollector collector(folder);
    FeedForTests feed;
    collector.subscribe(feed);
    Platform::LogCapture capture;
    // Both payloads end at 21:25:59, so the first takes the plain name and the second gets -2. The
    // files are looked for straight away, so they must be written by the time deliver returns.
    feed.deliver({{at(59), "{\"a\":1}"}, {at(59), "{\"a\":2}"}});
    QFile first(folder + u"/diagnostic-2026-12-14T21-25-59Z.json"_s);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "{\"a\":1}") << "written unchanged";
    EXPECT_TRUE(QFile::exists(folder + u"/diagnostic-2026-12-14T21-25-59Z-2.json"_s));
    EXPECT_TRUE(capture.contains(u"Diagnosebericht gespeichert: diagnostic-2026-12-14T21-25-59Z.json"_s));
}

TEST(DiagnosticsCollectorTest, KeepsTwentyReportsReplacingTheOldestAndLeavesOtherFilesAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Diagnostics"_s);
    QDir().mkpath(folder);
    // Names run from 01 to 20 and times rise by 60 seconds, so 01 is the oldest report by name as
    // well as by modification time.
    for (int n = 0; n < 20; ++n)
        touch(folder + u"/diagnostic-2026-01-%1T00-00-00Z.json"_s.arg(n + 1, 2, 10, QChar(u'0')),
              1'700'000'000 + n * 60);
    // Older than all the reports, so pruning that looked at every file would remove this one
    // first.
    touch(folder + u"/notes.txt"_s, 1'600'000'000);
    DodiZavudiApp::DiagnosticsCollector collector(folder);
    // This makes 21 reports, one over the limit, so exactly one has to go.
    collector.didReceive({{at(1), "{}"}});
    const QStringList reports = QDir(folder).entryList({u"diagnostic-*.json"_s}, QDir::Files);
    EXPECT_EQ(reports.size(), 20);
    EXPECT_FALSE(reports.contains(u"diagnostic-2026-01-01T00-00-00Z.json"_s)) << "the oldest went";
    EXPECT_TRUE(reports.contains(u"diagnostic-2026-12-14T21-25-01Z.json"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/notes.txt"_s));
}

TEST(DiagnosticsCollectorTest, AnUncreatableFolderDropsTheDeliveryWithOneLine)
{
    QTemporaryDir dir;
    // A regular file in the place of the parent folder makes creating the folder fail whatever
    // rights the test runs with.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DodiZavudiApp::DiagnosticsCollector collector(dir.filePath(u"file/Diagnostics"_s));
    Platform::LogCapture capture;
    collector.didReceive({{at(1), "{}"}, {at(2), "{}"}});
    const QList<Platform::LogRecord> records = capture.records();
    // Two payloads, one line: the folder fails once for the whole delivery, not once for each
    // report.
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().message.startsWith(u"Diagnose-Ordner nicht angelegt: "_s));
}

TEST(DiagnosticsCollectorTest, RevealingAMissingFolderCreatesItFirst)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Diagnostics"_s);
    DodiZavudiApp::DiagnosticsCollector collector(folder);
    Platform::FakeWorkspace workspace;
    collector.revealInFinder(workspace);
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(workspace.opened.first(), QUrl::fromLocalFile(folder));
}

} // namespace
