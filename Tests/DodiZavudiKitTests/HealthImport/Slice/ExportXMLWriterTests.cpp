/*
 * Checks the XML export from single attribute texts up to whole files on disk. The small tests
 * compare exact strings from escape(), attributes() and element(), and one test feeds a document
 * to Qt's XML reader to see that it parses. The last two compare write() with document(), which
 * must give the same bytes, and make the disk refuse data. The selection, zone and helpers at the
 * top are shared, so changing them alters the expected texts and sizes below.
 */
#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"

#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <limits>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

const SliceSelection selection{u"2025-03-01"_s, u"2025-03-07"_s, {SliceGroup::heart}};
const QTimeZone zone("Europe/Berlin");

// The locale and export date here are repeated in the streaming test's call to write(); the two
// must stay equal or the byte comparison there fails.
QString documentOf(const QList<AppleRecord>& records)
{
    return ExportXMLWriter::document(records, selection, zone, u"de_DE"_s, u"2025-03-08 10:00:00 +0100"_s);
}

// The five empty members leave the record without children, so element() closes it in a single
// tag.
AppleRecord plain(AppleAttributes attrs)
{
    return AppleRecord{AppleRecord::Tag::record, std::move(attrs), {}, {}, {}, {}, {}};
}

} // namespace

TEST(ExportXMLWriter, EmptyDocumentIsHeaderAndFooter)
{
    EXPECT_EQ(documentOf({}), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"de_DE\">\n"
                              " <ExportDate value=\"2025-03-08 10:00:00 +0100\"/>\n"
                              " <HealthSlice version=\"1\" startDay=\"2025-03-01\" endDay=\"2025-03-07\" "
                              "timeZone=\"Europe/Berlin\"/>\n</HealthData>\n"_s);
}

TEST(ExportXMLWriter, AttributesFollowTheFixedOrderThenNames)
{
    // Known names come out in a set order whatever order they are given in. Names outside that
    // order follow alphabetically, as indoor and productType do. Whole numbers lose their decimal
    // point (62.0 becomes 62) and true becomes 1.
    EXPECT_EQ(ExportXMLWriter::attributes({{u"value"_s, 62.0}, {u"unit"_s, u"count/min"_s}}),
              u" unit=\"count/min\" value=\"62\""_s);
    EXPECT_EQ(
        ExportXMLWriter::attributes({{u"productType"_s, u"W"_s},
                                     {u"device"_s, u"D"_s},
                                     {u"endDate"_s, u"E"_s},
                                     {u"maximum"_s, 2},
                                     {u"minimum"_s, 1},
                                     {u"average"_s, 1.5},
                                     {u"indoor"_s, true}}),
        u" endDate=\"E\" average=\"1.5\" minimum=\"1\" maximum=\"2\" device=\"D\" indoor=\"1\" productType=\"W\""_s);
    // Five attributes go in and none comes out: null, an array and infinity have no attribute
    // text, and a name may neither hold a space nor start with a digit.
    EXPECT_EQ(ExportXMLWriter::element(plain({{u"a"_s, JSONValue()},
                                              {u"b"_s, JSONValue(JSONValue::Array{})},
                                              {u"c"_s, std::numeric_limits<double>::infinity()},
                                              {u"bad name"_s, u"x"_s},
                                              {u"1st"_s, u"x"_s}})),
              u" <Record/>\n"_s);
}

TEST(ExportXMLWriter, EscapesMarkupAndMendsCharactersXMLCannotCarry)
{
    // Line breaks and tabs become numeric references because an XML parser turns raw ones inside
    // an attribute value into spaces. The apostrophe can stay, as values are enclosed in double
    // quotes.
    EXPECT_EQ(ExportXMLWriter::escape(u"a<b & c \"q\" it's\r\n\t"_s),
              u"a&lt;b &amp; c &quot;q&quot; it's&#13;&#10;&#9;"_s);
    // A control character, a noncharacter and a lone surrogate each become one U+FFFD, so the text
    // keeps its length of three.
    EXPECT_EQ(ExportXMLWriter::escape(QString(QChar(0x01)) + QChar(0xFFFE) + QChar(0xD800)), QString(3, QChar(0xFFFD)));
}

TEST(ExportXMLWriter, WorkoutChildrenAndNesting)
{
    // The children come out as metadata, statistics, samples and then events, indented one space
    // more per level. The empty list adds no line. The event without metadata closes itself, while
    // the other opens a level for its own entry.
    const AppleRecord workout{
        AppleRecord::Tag::workout,
        {{u"workoutActivityType"_s, u"HKWorkoutActivityTypeRunning"_s}},
        QList<AppleAttributes>{{{u"type"_s, u"hr"_s}}},
        QList<AppleRecord::Metadata>{{u"HKIndoorWorkout"_s, u"0"_s}},
        QList<AppleAttributes>{{{u"value"_s, 120}}},
        QList<AppleAttributes>{},
        QList<AppleRecord::Event>{{{{u"type"_s, u"lap"_s}}, std::nullopt},
                                  {{{u"type"_s, u"seg"_s}}, QList<AppleRecord::Metadata>{{u"k"_s, u"v"_s}}}}};
    EXPECT_EQ(ExportXMLWriter::element(workout), u" <Workout workoutActivityType=\"HKWorkoutActivityTypeRunning\">\n"
                                                 "  <MetadataEntry key=\"HKIndoorWorkout\" value=\"0\"/>\n"
                                                 "  <WorkoutStatistics type=\"hr\"/>\n"
                                                 "  <WorkoutSample value=\"120\"/>\n"
                                                 "  <WorkoutEvent type=\"lap\"/>\n"
                                                 "  <WorkoutEvent type=\"seg\">\n"
                                                 "   <MetadataEntry key=\"k\" value=\"v\"/>\n"
                                                 "  </WorkoutEvent>\n"
                                                 " </Workout>\n"_s);
}

TEST(ExportXMLWriter, HostileTextsParseAndComeBack)
{
    QString controls;
    // Covers all 32 characters below the space, including the null character.
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    const QString hostile = controls + u"\"quotes' ]]> <tag> &amp;"_s;
    // A colon marks a namespace prefix, and x is not declared, so writing x:y would make the
    // reader stop with an error.
    const AppleRecord record = plain({{u"sourceName"_s, hostile}, {u"x:y"_s, u"1"_s}, {u"value"_s, u"ok"_s}});
    QXmlStreamReader reader(documentOf({record}));
    QString source;
    bool sawOddName = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Record") {
            source = reader.attributes().value(u"sourceName"_s).toString();
            sawOddName = reader.attributes().hasAttribute(u"x:y"_s);
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    QString expected;
    // Of the 32 control characters, 29 come back as U+FFFD. Tab, line feed and carriage return
    // survive because they were written as references.
    for (QChar c : hostile)
        expected += (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ? QChar(0xFFFD) : c;
    EXPECT_EQ(source, expected);
    EXPECT_FALSE(sawOddName);
}

TEST(ExportXMLWriter, OnlyPlainASCIINamesAreWritten)
{
    // The micro sign, the Arabic digit and the accented letters count as letters or digits in
    // Unicode, so a check built on Unicode classes would let them through. A hyphen is fine inside
    // a name but not at its start, while an underscore may lead.
    const AppleAttributes attrs{{u"\u00b5"_s, u"x"_s},        {u"a\u0663"_s, u"x"_s}, {u"\u00e9t\u00e9"_s, u"x"_s},
                                {u"1st"_s, u"x"_s},           {u"-a"_s, u"x"_s},      {u"_private.v-2"_s, u"x"_s},
                                {u"HKMetadataKey9"_s, u"x"_s}};
    EXPECT_EQ(ExportXMLWriter::attributes(attrs), u" HKMetadataKey9=\"x\" _private.v-2=\"x\""_s);
}

TEST(ExportXMLWriter, StreamedFileEqualsTheDocumentAcrossFlushes)
{
    QList<AppleRecord> records;
    // The non-ASCII source name takes several bytes per character in UTF-8, so a character damaged
    // where one flush ends and the next begins would show in the comparison.
    for (int i = 0; i < 8000; ++i)
        records.append(plain({{u"type"_s, u"HKQuantityTypeIdentifierStepCount"_s},
                              {u"sourceName"_s, u"Phone \u00e4\u20ac"_s},
                              {u"value"_s, i}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(ExportXMLWriter::entryName);
    ExportXMLWriter::write(records, selection, zone, u"de_DE"_s, u"2025-03-08 10:00:00 +0100"_s, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Guards the test itself: with a file under two flush sizes, the comparison below would say
    // little about joining the pieces.
    EXPECT_GT(written.size(), 2 * ExportXMLWriter::flushBytes);
    EXPECT_EQ(written, documentOf(records).toUtf8());

    // The parent folder does not exist, so the file cannot be opened, and this is reported with
    // the same error type as a failed write.
    EXPECT_THROW(ExportXMLWriter::write(records, selection, zone, u"de"_s, u"d"_s, folder.filePath(u"no/such.xml"_s)),
                 SliceWriteError);
}

TEST(ExportXMLWriter, AWriteThatDoesNotReachTheDiskIsAnError)
{
    QList<AppleRecord> many;
    for (int i = 0; i < 3000; ++i)
        many.append(plain({{u"type"_s, u"HKQuantityTypeIdentifierStepCount"_s}, {u"value"_s, i}}));
    // This size is for the longer locale and date of documentOf(). The call below passes "de" and
    // "d", which saves 27 bytes, far less than the 3000 taken off the limit, so the file is still
    // too large.
    const qsizetype size = documentOf(many).toUtf8().size();
    QTemporaryDir folder;
    const QString cut = folder.filePath(u"cut.xml"_s);
    {
        const TestSupport::FileSizeLimit limit(rlim_t(size - 3000)); // the footer and the last records do not fit
        EXPECT_THROW(ExportXMLWriter::write(many, selection, zone, u"de"_s, u"d"_s, cut), SliceWriteError);
    }
    // A device that takes no byte fails even a one-record document, whose bytes all wait for the end.
    EXPECT_THROW(ExportXMLWriter::write(many.mid(0, 1), selection, zone, u"de"_s, u"d"_s, u"/dev/full"_s),
                 SliceWriteError);
}
