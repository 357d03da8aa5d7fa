/*
 * Follows a slice file from its name to its removal. make() checks the days, lets the given writer
 * fill a staged document, packs the staged folder into a zip and leaves just that zip in a work
 * folder of its own. discard() removes one such folder and discardAll() the root that holds them.
 * The failure tests make the writer or the disk fail at different stages and then look for
 * leftovers under the root.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceFile.h"

#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

const SliceSelection march{u"2025-03-01"_s, u"2025-03-07"_s, {SliceGroup::heart}};

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("write failed");
}

// Entry names, and the bytes of the named one.
std::pair<QStringList, QByteArray> readZip(const QString& path, const QString& entry)
{
    // An archive that cannot be opened gives an empty pair, so the name comparisons in the tests
    // fail instead of crashing.
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
    QByteArray bytes;
    zip_stat_t stat;
    // An empty entry name asks for the list of names only. For a named entry, the size from
    // zip_stat is the unpacked one, which is what the buffer must hold before reading.
    if (!entry.isEmpty() && zip_stat(archive, entry.toUtf8().constData(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, entry.toUtf8().constData(), 0);
        bytes.resize(qsizetype(stat.size));
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return {names, bytes};
}

// Hidden entries are listed too, so a leftover dot file counts as a remainder. A folder that does
// not exist gives an empty list as well.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Each test gets a fresh temporary folder, removed with the fixture. root() rebuilds the path
// under which make() puts its work folders.
class SliceFileTest : public ::testing::Test {
protected:
    QTemporaryDir temporary;
    QString root() const { return QDir(temporary.path()).filePath(SliceFile::rootName); }
};

} // namespace

TEST(SliceFileName, RangeSuffixAndUnsafeCharacters)
{
    const SliceSelection oneDay{u"2025-03-05"_s, u"2025-03-05"_s, {}};
    // One day gives one date and a range gives two, joined by an en dash. The suffix is trimmed,
    // and a blank one is left out with its brackets. Each unsuitable character becomes its own
    // hyphen, so seven give seven, while the accented letter stays.
    const std::tuple<SliceSelection, std::optional<QString>, QString> cases[] = {
        {SliceSelection{u"2025-01-01"_s, u"2025-01-28"_s, {}}, std::nullopt,
         u"Vaveda Dozid 2025-01-01 \u2013 2025-01-28.zip"_s},
        {oneDay, u"  Run club  "_s, u"Vaveda Dozid 2025-03-05 (Run club).zip"_s},
        {oneDay, u"   "_s, u"Vaveda Dozid 2025-03-05.zip"_s},
        {oneDay, u""_s, u"Vaveda Dozid 2025-03-05.zip"_s},
        {oneDay, u"a/b:c"_s, u"Vaveda Dozid 2025-03-05 (a-b-c).zip"_s},
        {oneDay, u"///"_s, u"Vaveda Dozid 2025-03-05 (---).zip"_s},
        {oneDay, u"\\\"<>|?*\u00e9"_s, u"Vaveda Dozid 2025-03-05 (-------\u00e9).zip"_s},
    };
    for (const auto& [selection, suffix, name] : cases)
        EXPECT_EQ(SliceFile::fileName(selection, suffix), name);
}

TEST_F(SliceFileTest, ZipHoldsTheStagedFolderAndNothingElseRemains)
{
    const QByteArray document = ExportXMLWriter::document({}, march, QTimeZone::utc(), u"en"_s, u"d"_s).toUtf8();
    const SliceFile file =
        SliceFile::make(march, std::nullopt, temporary.path(), [&](const QString& path) { writeText(path, document); });
    // Only the zip is left in the work folder, so the staged document was removed after packing.
    EXPECT_EQ(entriesOf(file.workPath), QStringList{QFileInfo(file.zipPath).fileName()});
    const auto [names, bytes] = readZip(file.zipPath, u"health_slice/health-slice.xml"_s);
    EXPECT_EQ(names, (QStringList{u"health_slice/"_s, u"health_slice/health-slice.xml"_s}));
    EXPECT_EQ(bytes, document);
    // Health data lies below this folder, so neither the group nor other users may read it.
    EXPECT_FALSE(QFile::permissions(root()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    const SliceFile second =
        SliceFile::make(march, std::nullopt, temporary.path(), [&](const QString& path) { writeText(path, document); });
    // The same selection made twice needs separate work folders, otherwise discarding the first
    // slice would remove the second as well.
    EXPECT_NE(second.workPath, file.workPath);
    file.discard();
    // The first discard() already removed the folder, and a second one reports this instead of
    // passing silently.
    EXPECT_THROW(file.discard(), SliceFileError);
    // The second slice still exists here, so this also shows that the root goes together with what
    // is in it.
    SliceFile::discardAll(temporary.path());
    EXPECT_FALSE(QFileInfo::exists(root()));
}

TEST_F(SliceFileTest, SymbolicLinksInTheStagedFolderAreNotFollowed)
{
    const QString outside = temporary.filePath(u"secret.txt"_s);
    writeText(outside, "secret");
    const SliceFile file = SliceFile::make(march, std::nullopt, temporary.path(), [&](const QString& path) {
        writeText(path, "<x/>");
        // The link is placed beside the document, inside the folder that gets packed. Neither the
        // link nor the text it points to may appear in the zip.
        QFile::link(outside, QFileInfo(path).dir().filePath(u"link.txt"_s));
    });
    EXPECT_EQ(readZip(file.zipPath, {}).first, (QStringList{u"health_slice/"_s, u"health_slice/health-slice.xml"_s}));
}

TEST_F(SliceFileTest, RefusesDaysThatAreNotDayTextsBeforeCreatingAnything)
{
    int writes = 0;
    // Two of the texts are paths, one is a date that does not exist and one lacks a leading zero.
    // The start day becomes part of the file name, so it has to be checked before any path is
    // built from it.
    for (const QString& day : {u"../x"_s, u"2025-02-30"_s, u"2025-3-01"_s, u"/etc/passwd"_s}) {
        const SliceSelection hostile{day, u"2025-03-07"_s, {SliceGroup::heart}};
        EXPECT_THROW(SliceFile::make(hostile, std::nullopt, temporary.path(), [&](const QString&) { ++writes; }),
                     SliceFileError);
    }
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(entriesOf(temporary.path()).isEmpty());
}

TEST_F(SliceFileTest, AFailingWriterLeavesNoWorkFolder)
{
    // The writer's exception reaches the caller, and the work folder made for it is cleaned up on
    // the way.
    EXPECT_THROW(
        SliceFile::make(march, u"x"_s, temporary.path(), [](const QString&) { throw std::runtime_error("disk full"); }),
        std::runtime_error);
    EXPECT_TRUE(entriesOf(root()).isEmpty());
}

TEST_F(SliceFileTest, ADiskThatFillsUpHandsOutNoSlice)
{
    QList<AppleRecord> records;
    for (int i = 0; i < 2000; ++i)
        records.append(
            {AppleRecord::Tag::record, {{u"type"_s, u"HKQuantityTypeIdentifierStepCount"_s}, {u"value"_s, i}}});
    const auto document = [&](const QString& path) {
        ExportXMLWriter::write(records, march, QTimeZone::utc(), u"en"_s, u"d"_s, path);
    };
    const qsizetype size = ExportXMLWriter::document(records, march, QTimeZone::utc(), u"en"_s, u"d"_s).toUtf8().size();
    {
        // The size was measured with the same locale and date, so the document is exactly 3000
        // bytes too long. The writer's SliceWriteError comes out of make() unchanged.
        const TestSupport::FileSizeLimit limit(rlim_t(size - 3000));
        EXPECT_THROW(SliceFile::make(march, std::nullopt, temporary.path(), document), SliceWriteError);
    }
    EXPECT_TRUE(entriesOf(root()).isEmpty());

    // Two staged files that fit, in a zip that does not: the zip's own write fails.
    QByteArray noise(30000, Qt::Uninitialized);
    // Random bytes hardly compress, so the zip needs about 60000 bytes against a limit of 50000,
    // while each staged file of 30000 fits. The fixed seed keeps the sizes the same on every run,
    // and 30000 divides by four, so the whole array is filled.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    {
        const TestSupport::FileSizeLimit limit(50000);
        EXPECT_THROW(SliceFile::make(march, std::nullopt, temporary.path(),
                                     [&](const QString& path) {
                                         writeText(path, noise);
                                         writeText(path + u".more"_s, noise);
                                     }),
                     SliceFileError);
    }
    EXPECT_TRUE(entriesOf(root()).isEmpty());
}
