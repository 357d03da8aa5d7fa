/*
 * Checks how a list of notice entries becomes JSON bytes and comes back, and how a store keeps
 * those bytes on disk. The first group works on bytes alone: decode reports a load state beside
 * the entries, and encode is also given the current file content so that it can refuse to replace
 * a newer format. The fixture group drives a store through load and save in a temporary folder,
 * then looks at modes, raw content and captured log lines. A log capture has to exist before the
 * call whose message it should catch.
 */
#include "BramwickLinkCore/Notices/LinkNoticeBoardFile.h"
#include "BramwickLinkCore/Notices/LinkNoticeFileStore.h"

#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BramwickLinkCore;
using LoadState = LinkNoticeBoardFile::LoadState;

namespace {

// Fills the optional members as well, so a round trip shows it when one gets lost. The braces are
// positional and follow the member order of the entry and its notice.
LinkNoticeEntry storedEntry(const QString& id)
{
    return {{id,
             QStringLiteral("k"),
                            QStringLiteral("a/b"), QString(), {{"x", "X"}}, JSONValue(JSONValue::Object{{"n", 1}}), 5},
             JSONValue(true),
             LinkNoticeFallback::immediate,
             LinkNoticePhase::atLumo("s"),
             9};
}

std::optional<QByteArray> bytes(const char* text) { return QByteArray(text); }

mode_t modeOf(const QString& path)
{
    // Zeroed first, so a failed stat gives mode 0, which matches neither mode the tests expect.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits, which would otherwise spoil a comparison with 0600 or
    // 0700.
    return st.st_mode & 07777;
}

TEST(LinkNoticeBoardFile, DecodeStates)
{
    // No bytes at all means missing, while an empty byte array counts as unreadable. Version 2
    // with a string for entries still gives tooNew(2, 1), so a newer version wins over entries
    // that this format could not read.
    const struct {
        std::optional<QByteArray> bytes;
        LoadState state;
    } cases[] = {
        {std::nullopt, LoadState::missing()},
        {QByteArray(), LoadState::unreadable("kein JSON-Objekt")},
        {bytes("[]"), LoadState::unreadable("kein JSON-Objekt")},
        {bytes("null"), LoadState::unreadable("kein JSON-Objekt")},
        {bytes("{}"), LoadState::unreadable("formatVersion fehlt oder ungültig")},
        {bytes(R"({"formatVersion":0,"entries":[]})"), LoadState::unreadable("formatVersion fehlt oder ungültig")},
        {bytes(R"({"formatVersion":"1","entries":[]})"), LoadState::unreadable("formatVersion fehlt oder ungültig")},
        {bytes(R"({"formatVersion":1.5,"entries":[]})"), LoadState::unreadable("formatVersion fehlt oder ungültig")},
        {bytes(R"({"formatVersion":2,"entries":"x"})"), LoadState::tooNew(2, 1)},
        {bytes(R"({"formatVersion":1})"), LoadState::unreadable("Felder ungültig")},
        {bytes(R"({"formatVersion":1,"entries":[]})"), LoadState::ok()},
    };
    for (const auto& c : cases) {
        const auto loaded = LinkNoticeBoardFile::decode(c.bytes);
        EXPECT_EQ(loaded.state, c.state) << (c.bytes ? c.bytes->constData() : "none");
        EXPECT_TRUE(loaded.entries.isEmpty());
    }
}

TEST(LinkNoticeBoardFile, OneBadEntryDiscardsTheWholeFile)
{
    QByteArray file = LinkNoticeBoardFile::encode({storedEntry("a"), storedEntry("b")}, std::nullopt);
    EXPECT_EQ(LinkNoticeBoardFile::decode(file).entries.size(), 2);
    // The search text has to match the encoder's spacing around the colon; otherwise replace
    // changes nothing and decoding still succeeds.
    file.replace("\"fallback\" : \"immediate\",", "");
    EXPECT_EQ(LinkNoticeBoardFile::decode(file),
              (LinkNoticeBoardFile::Loaded{LoadState::unreadable("Felder ungültig"), {}}));
}

TEST(LinkNoticeBoardFile, EncodesPrettySortedWithEscapedSlashes)
{
    EXPECT_EQ(LinkNoticeBoardFile::encode({}, std::nullopt),
              QByteArray("{\n  \"entries\" : [\n\n  ],\n  \"formatVersion\" : 1\n}"));
    // The second argument is the content being replaced. Bytes that are not JSON do not stop the
    // encoding.
    const QByteArray file = LinkNoticeBoardFile::encode({storedEntry("a")}, bytes("not json"));
    // Compared byte for byte, so indentation, the space before each colon and the sorted keys all
    // count. In a raw string \/ is a real backslash and slash.
    EXPECT_EQ(file, QByteArray(R"({
  "entries" : [
    {
      "closedAt" : 9,
      "fallback" : "immediate",
      "notice" : {
        "actions" : [
          {
            "id" : "x",
            "label" : "X"
          }
        ],
        "body" : "",
        "data" : {
          "n" : 1
        },
        "expiresAt" : 5,
        "id" : "a",
        "kind" : "k",
        "title" : "a\/b"
      },
      "payload" : true,
      "phase" : {
        "atLumo" : {
          "session" : "s"
        }
      }
    }
  ],
  "formatVersion" : 1
})"));
    EXPECT_EQ(LinkNoticeBoardFile::decode(file), (LinkNoticeBoardFile::Loaded{LoadState::ok(), {storedEntry("a")}}));
}

TEST(LinkNoticeBoardFile, ANewerFileIsNeverReplaced)
{
    try {
        // Version 3 is enough to throw, even though the existing content has no entries member.
        LinkNoticeBoardFile::encode({}, bytes(R"({"formatVersion":3})"));
        // Reached only when encode returns normally, which would mean the newer content could be
        // replaced.
        FAIL();
    } catch (const LinkNoticeBoardFile::SaveError& error) {
        EXPECT_EQ(error.found, 3);
        EXPECT_EQ(error.known, 1);
    }
}

// Members are initialised in declaration order: folder needs root and path needs folder, so their
// order matters. The folder hub/notices does not exist at first; a test or the store has to create
// it.
class LinkNoticeFileStoreTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder = root.path() + u"/hub/notices";
    QString path = folder + u"/notices.json";
    Platform::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 15, 30), Qt::LocalTime)};

    // The file closes when the function returns, so the content is on disk before a store reads
    // it.
    void writeRaw(const QByteArray& content)
    {
        QDir().mkpath(folder);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A file that cannot be opened reads as empty, just like one without content.
    QByteArray readRaw() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(LinkNoticeFileStoreTest, SavesAtomicallyIntoAPrivateFolder)
{
    LinkNoticeFileStore store(path, clock);
    EXPECT_TRUE(store.load().isEmpty());
    ASSERT_TRUE(store.save({storedEntry("a")}));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    // Hidden files are listed too, so a temporary file left behind by the save would show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notices.json"});
    // A second store has to get the entry from disk, not from anything the first one remembers.
    EXPECT_EQ(LinkNoticeFileStore(path, clock).load(), QList<LinkNoticeEntry>{storedEntry("a")});
}

TEST_F(LinkNoticeFileStoreTest, ANewerFileIsLeftAloneForTheWholeRun)
{
    const QByteArray newer = R"({"formatVersion":2,"entries":[]})";
    writeRaw(newer);
    Platform::LogCapture log;
    LinkNoticeFileStore store(path, clock);
    EXPECT_TRUE(store.load().isEmpty());
    EXPECT_TRUE(store.isTooNew());
    EXPECT_TRUE(log.contains("notices.json: Formatversion 2, wird nicht geschrieben"));
    EXPECT_FALSE(store.save({storedEntry("a")}));
    EXPECT_EQ(readRaw(), newer);
}

TEST_F(LinkNoticeFileStoreTest, AFileThatBecameNewerIsNotOverwritten)
{
    LinkNoticeFileStore store(path, clock);
    // Nothing is on disk yet, so the later refusal has to come from what save finds, not from this
    // load.
    store.load();
    writeRaw(R"({"formatVersion":2})");
    Platform::LogCapture log;
    EXPECT_FALSE(store.save({storedEntry("a")}));
    EXPECT_TRUE(log.contains("notices.json ist neuer geworden, wird nicht geschrieben"));
    EXPECT_EQ(readRaw(), R"({"formatVersion":2})");
}

TEST_F(LinkNoticeFileStoreTest, AnUnreadableFileIsSetAsideBeforeTheFirstSave)
{
    writeRaw("garbage");
    Platform::LogCapture log;
    LinkNoticeFileStore store(path, clock);
    EXPECT_TRUE(store.load().isEmpty());
    EXPECT_TRUE(log.contains("notices.json nicht lesbar, wird beim Speichern beiseitegelegt"));
    // Saving an empty list is enough to trigger the setting aside.
    ASSERT_TRUE(store.save({}));
    // The suffix comes from the manual clock: 2026-03-01 08:15:30 local time gives
    // 20260301-081530.
    QFile aside(path + u".unlesbar-20260301-081530");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "garbage");
    EXPECT_EQ(LinkNoticeBoardFile::decode(readRaw()).state, LoadState::ok());
}

TEST_F(LinkNoticeFileStoreTest, AFolderThatIsASymlinkIsNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    // Creates just the parent, hub, so that the name notices is still free for the link.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    Platform::LogCapture log;
    LinkNoticeFileStore store(path, clock);
    EXPECT_FALSE(store.save({storedEntry("a")}));
    EXPECT_TRUE(log.contains("notices.json nicht gespeichert"));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

} // namespace
