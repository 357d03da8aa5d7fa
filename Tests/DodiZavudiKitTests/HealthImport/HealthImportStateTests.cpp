/*
 * Tests the small JSON file in which the importer remembers its anchors and how far it has come.
 * The fixture gives each test its own temporary folder and raw access to the file's bytes, so both
 * directions can be checked: what a save writes, and what a load makes of arbitrary content.
 * Loading never fails in these tests but falls back to the fresh state, while a failed save is
 * thrown.
 */
#include "DodiZavudiKit/HealthImport/HealthImportState.h"

#include "HealthTestZones.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

class HealthImportStateFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Must stay below the folder, since members are initialised in order of declaration and this
    // path is built from it.
    HealthImportStateFile file{folder.filePath(HealthImportStateFile::fileName)};

    void writeRaw(const QByteArray& bytes)
    {
        QFile raw(file.path());
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(bytes);
    }
    QByteArray readRaw()
    {
        QFile raw(file.path());
        return raw.open(QIODevice::ReadOnly) ? raw.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(HealthImportStateFileTest, FreshStateIsTwoMembersAndRoundTrips)
{
    file.reset();
    EXPECT_EQ(readRaw(), R"({"anchors":{},"firstImportComplete":false})");
    EXPECT_EQ(file.load(), HealthImportState::fresh());
    // The file must be closed to group and others; only the owner's permissions are left
    // unchecked.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(file.path()) & others);
}

TEST_F(HealthImportStateFileTest, FullStateRoundTripsWithOpaqueAnchors)
{
    // The anchor holds a zero byte and bytes that are not valid text, so it survives only if
    // treated as binary. Its length is given because the literal would otherwise end at the first
    // byte.
    const HealthImportState state{{{u"HKWorkoutTypeIdentifier"_s, QByteArray("\x00\xff\x10", 3)}},
                                  HealthAnchors{{u"steps"_s, QByteArray("a")}},
                                  u"2025-03-31"_s,
                                  u"2025-01-01"_s,
                                  true,
                                  HealthTestZones::utc(2025, 3, 31, 12, 0, 0).addMSecs(250),
                                  2};
    file.save(state);
    EXPECT_EQ(file.load(), state);
}

TEST_F(HealthImportStateFileTest, LastRefreshCountsSecondsFrom2001)
{
    HealthImportState state;
    state.lastRefresh = HealthTestZones::utc(2001, 1, 1);
    EXPECT_EQ(state.encode().serialize(), R"({"anchors":{},"firstImportComplete":false,"lastRefresh":0})");
    state.lastRefresh = HealthTestZones::utc(2001, 1, 2);
    EXPECT_EQ(state.encode().serialize(), R"({"anchors":{},"firstImportComplete":false,"lastRefresh":86400})");
}

TEST_F(HealthImportStateFileTest, DamagedFilesReadAsFresh)
{
    // One unusable member discards the whole state, even where the rest is readable: a missing or
    // mistyped required member, an anchor that is not Base64 text, or a refresh time that is no
    // number or far too large for a date.
    const char* damaged[] = {
        "",
        "not json",
        R"({"firstImportComplete":true})",
        R"({"anchors":{},"firstImportComplete":"yes"})",
        R"({"anchors":{"a":"***"},"firstImportComplete":true})",
        R"({"anchors":{"a":5},"firstImportComplete":true})",
        R"({"anchors":{},"firstImportComplete":true,"lastRefresh":"soon"})",
        R"({"anchors":{},"firstImportComplete":true,"lastRefresh":1e300})",
        R"([1,2])",
    };
    for (const char* text : damaged) {
        writeRaw(text);
        EXPECT_EQ(file.load(), HealthImportState::fresh()) << text;
    }
    QFile::remove(file.path());
    EXPECT_EQ(file.load(), HealthImportState::fresh());
}

TEST_F(HealthImportStateFileTest, NullAndUnknownMembersAreDroppedOnRewrite)
{
    // "YQ==" is Base64 for the single byte "a". The null version reads as absent, and neither it
    // nor the unknown member comes back on saving.
    writeRaw(R"({"anchors":{"a":"YQ=="},"firstImportComplete":true,"workoutDataVersion":null,"later":1})");
    const HealthImportState state = file.load();
    EXPECT_TRUE(state.firstImportComplete);
    EXPECT_EQ(state.anchors.value(u"a"_s), QByteArray("a"));
    EXPECT_EQ(state.workoutDataVersion, std::nullopt);
    EXPECT_EQ(state.lastRefresh, std::nullopt);
    file.save(state);
    EXPECT_EQ(readRaw(), R"({"anchors":{"a":"YQ=="},"firstImportComplete":true})");
}

TEST_F(HealthImportStateFileTest, FailedWriteIsThrownToTheWriter)
{
    writeRaw("occupied");
    // The state's folder is a plain file here, so no temporary file can be made beside it.
    const HealthImportStateFile blocked(file.path() + u"/healthkit-import.json"_s);
    EXPECT_THROW(blocked.save(HealthImportState::fresh()), std::runtime_error);
    EXPECT_EQ(readRaw(), QByteArray("occupied"));
}
