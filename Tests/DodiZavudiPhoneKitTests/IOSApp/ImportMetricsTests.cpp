/*
 * Checks the import figures as a value that is logged, written as JSON and read back, and the
 * probe that supplies a memory footprint and a device model. Publishing joins the file and the
 * log: a failed write ends up as an error record, and the line with the figures still follows. The
 * probe's parsing is tested on fixed bytes, its live reading just for being present and above
 * zero.
 */
#include "DodiZavudiKit/IOSApp/ImportMetrics.h"
#include "DodiZavudiKit/IOSApp/ImportMetricsProbe.h"

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/FileError.h"
#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

const ImportMetrics metricsSample{
    1.2, 8.5, 40.0, 90, 640, 15234, 210.3, u"iPhone15,2"_s, u"Version 17.5 (Build 21F79)"_s};

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, which still fails a comparison with real
    // contents.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ImportMetricsTest, TheLogLinePrintsEveryDoubleWithAFraction)
{
    EXPECT_EQ(metricsSample.logLine(),
              u"LHMetrics anchors=1.2s recent=8.5s history=40.0s recentDays=90 historyDays=640 "
              u"records=15234 peakMB=210.3 device=iPhone15,2 os=Version 17.5 (Build 21F79)"_s);
    ImportMetrics zero;
    zero.deviceModel = u"unknown"_s;
    EXPECT_EQ(zero.logLine(), u"LHMetrics anchors=0.0s recent=0.0s history=0.0s recentDays=0 historyDays=0 records=0 "
                              u"peakMB=0.0 device=unknown os="_s);
}

TEST(ImportMetricsTest, TheFileIsOneIndentedObjectWithSortedKeysThatReadsBack)
{
    const QByteArray text = metricsSample.fileContents();
    const QList<QByteArray> keys = {"anchorsSeconds",  "deviceModel", "historyDays",   "historySeconds", "osVersion",
                                    "peakFootprintMB", "recentDays",  "recentSeconds", "records"};
    // Each key must be found beyond the previous one, which proves the sorted order. A missing key
    // gives -1 and fails the same check.
    qsizetype at = 0;
    for (const QByteArray& key : keys) {
        const qsizetype found = text.indexOf(QByteArray("\n  \"" + key + "\" : "));
        ASSERT_GT(found, at) << key.toStdString() << " on its own line, after the one before";
        at = found;
    }
    // A whole double loses its fraction in JSON, 40.0 becoming 40, unlike in the log line. The
    // missing comma after records below shows that it is the last key.
    EXPECT_TRUE(text.contains("\"historySeconds\" : 40,\n"));
    EXPECT_TRUE(text.contains("\"records\" : 15234\n"));
    EXPECT_EQ(ImportMetrics::decode(JSONValue::parse(text)), metricsSample);

    // Every key is required.
    JSONValue::Object object = *metricsSample.encode().ifObject();
    object.remove(u"osVersion"_s);
    EXPECT_THROW(ImportMetrics::decode(JSONValue(object)), DecodingError);
}

TEST(ImportMetricsTest, WriteMakesTheFoldersAndReplacesTheFile)
{
    QTemporaryDir root;
    const QString path = root.filePath(u"Lumo Health/app/import-metrics.json"_s);
    // A different record count makes the two writes distinguishable, so an old file left in place
    // would be noticed.
    ImportMetrics first = metricsSample;
    first.records = 1;
    first.write(path);
    metricsSample.write(path);
    EXPECT_EQ(readAll(path), metricsSample.fileContents());
    // Hidden files are listed too, so a leftover with a dot name would also be counted.
    EXPECT_EQ(QDir(root.filePath(u"Lumo Health/app"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left behind";
}

TEST(ImportMetricsTest, PublishLogsTheLineEvenWhenTheFileCannotBeWritten)
{
    QTemporaryDir root;
    QFile blocker(root.filePath(u"app"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be

    Platform::LogCapture log;
    EXPECT_NO_THROW(metricsSample.publish(root.filePath(u"app/import-metrics.json"_s)));
    const QList<Platform::LogRecord> records = log.records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].level, Platform::LogLevel::Error);
    // The path runs through a regular file, so the system reports ENOTDIR. The error is logged
    // before the figures.
    EXPECT_EQ(records[0].message, u"LHMetrics write failed domain=FileError code=%1"_s.arg(ENOTDIR));
    EXPECT_EQ(records[1].level, Platform::LogLevel::Info);
    EXPECT_EQ(records[1].message, metricsSample.logLine());
    EXPECT_EQ(records[1].category, u"metrics"_s);
}

TEST(ImportMetricsProbeTest, TheFootprintIsAnonymousResidentPlusSwappedMemory)
{
    const QByteArray status = "Name:\tcore\nVmRSS:\t  204800 kB\nRssAnon:\t  102400 kB\nRssFile:\t   90000 kB\n"
                              "VmSwap:\t    1024 kB\n";
    // (102400 + 1024) kB / 1024 = 101.0 MB. The VmRSS and RssFile lines play no part.
    EXPECT_EQ(ImportMetricsProbe::footprintMBFromStatus(status), 101.0);
    EXPECT_EQ(ImportMetricsProbe::footprintMBFromStatus("RssAnon:\t 512 kB\n"), 0.5) << "no swap line";
    // A missing RssAnon line, a value that is no number, a unit other than kB and empty input each
    // yield no value, not a footprint of 0.
    for (const QByteArray& unreadable :
         {QByteArray("VmRSS:\t 100 kB\nVmSwap:\t 0 kB\n"), QByteArray("RssAnon:\t x kB\n"),
          QByteArray("RssAnon:\t 100 MB\n"), QByteArray()})
        EXPECT_EQ(ImportMetricsProbe::footprintMBFromStatus(unreadable), std::nullopt) << unreadable.toStdString();

    const std::optional<double> live = ImportMetricsProbe::physFootprintMB();
    ASSERT_TRUE(live);
    EXPECT_GT(*live, 0.0);
}

TEST(ImportMetricsProbeTest, TheModelIsTheSimulatorsElseTheProductNameElseUnknown)
{
    using Bytes = std::optional<QByteArray>;
    // A product name loses its newline and anything from a NUL on, and an invalid UTF-8 byte
    // becomes U+FFFD. A name that starts with NUL gives an empty model, whereas empty or absent
    // bytes give "unknown". The explicit sizes 9 and 5 are needed because QByteArray would
    // otherwise stop at the NUL.
    const struct {
        Bytes simulator;
        Bytes product;
        QString model;
    } cases[] = {
        {QByteArray("iPhone16,1"), QByteArray("Board\n"), u"iPhone16,1"_s},
        {QByteArray(""), QByteArray("ThinkPad X1\n"), u"ThinkPad X1"_s}, // an empty variable is ignored
        {std::nullopt, QByteArray("Name\0junk", 9), u"Name"_s},
        {std::nullopt, QByteArray("\0rest", 5), u""_s},
        {std::nullopt, QByteArray("Caf\xc3\xa9 \xff\n"), u"Café \uFFFD"_s},
        {std::nullopt, QByteArray(), u"unknown"_s},
        {std::nullopt, std::nullopt, u"unknown"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportMetricsProbe::hardwareModelFrom(c.simulator, c.product), c.model);
}
