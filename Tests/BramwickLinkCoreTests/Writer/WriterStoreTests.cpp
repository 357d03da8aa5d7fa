/*
 * Tests the rule for who holds the writer role and the JSON file that keeps it. WriterState
 * decides at app start from a record and from whether the assistant is installed. WriterStore
 * encodes, loads and saves the record, and its Loaded value keeps a file of a newer format apart
 * from one with nothing usable in it. onAppStart takes that value, so the start-up rule can treat
 * the two differently. The file tests work in a temporary home folder.
 */
#include "BramwickLinkCore/Writer/WriterStore.h"

#include "Platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BramwickLinkCore;
using State = WriterStore::Loaded::State;

namespace {

const QDateTime march1(QDate(2026, 3, 1), QTime(8, 15), Qt::UTC);

mode_t entryModeOf(const QString& path)
{
    // lstat does not follow a symlink, so the mode is that of the entry itself. The struct starts
    // zeroed, so a missing entry gives 0, which no test expects.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST(WriterState, StartUpRule)
{
    const WriterRecord lumo{WriterMode::lumo, std::nullopt, std::nullopt};
    const WriterRecord app{WriterMode::app, march1, WriterSource::link};
    // Without a record the app is the writer, installed assistant or not, and the flag stays
    // false.
    for (const bool installed : {true, false})
        EXPECT_EQ(WriterState::onAppStart(std::nullopt, installed, march1), std::pair(WriterRecord{}, false));
    // The one case here that gives true: the assistant holds the role but is gone, so the app
    // takes over and the record is stamped with the given time and source.
    EXPECT_EQ(WriterState::onAppStart(lumo, false, march1),
              std::pair(WriterRecord{WriterMode::app, march1, WriterSource::app}, true));
    EXPECT_EQ(WriterState::onAppStart(lumo, true, march1), std::pair(lumo, false));
    EXPECT_EQ(WriterState::onAppStart(app, false, march1), std::pair(app, false));

    EXPECT_EQ(WriterState::onAppStart(WriterMode::lumo, true), WriterMode::lumo);
    EXPECT_EQ(WriterState::onAppStart(WriterMode::lumo, false), WriterMode::app);
    EXPECT_EQ(WriterState::onAppStart(std::nullopt, true), WriterMode::app);
    EXPECT_FALSE(WriterState::canSwitch(true));
    EXPECT_TRUE(WriterState::canSwitch(false));
}

TEST(WriterStore, EncodesTheExactRecord)
{
    // Unset fields are left out instead of written as null. The text is compared byte for byte, so
    // the order of the keys counts too.
    EXPECT_EQ(WriterStore::encode(WriterRecord{}), R"({"v":1,"writer":"app"})");
    EXPECT_EQ(WriterStore::encode({WriterMode::lumo, march1, WriterSource::link}),
              R"({"changedAt":"2026-03-01T08:15:00Z","changedBy":"link","v":1,"writer":"lumo"})");
}

TEST(WriterStore, DecodesOnlyVersionOneRecordsAndKeepsNewerOnesApart)
{
    // An empty Loaded means the bytes held nothing usable. Unknown members are ignored, but one
    // bad known member, such as a time with fractions of a second, discards the whole record. A
    // higher version is reported with its number even without a writer, as {"v":7} shows.
    const struct {
        const char* bytes;
        WriterStore::Loaded loaded;
    } cases[] = {
        {R"({"v":1,"writer":"app","extra":true})", {State::record, WriterRecord{}, 0}},
        {R"({"v":1,"writer":"lumo","changedAt":"2026-03-01T08:15:00Z","changedBy":"app"})",
         {State::record, WriterRecord{WriterMode::lumo, march1, WriterSource::app}, 0}},
        {R"({"v":2,"writer":"app"})", {State::newerFormat, std::nullopt, 2}},
        {R"({"v":7})", {State::newerFormat, std::nullopt, 7}},
        {R"({"v":0,"writer":"app"})", {}},
        {R"({"v":1.5,"writer":"app"})", {}},
        {R"({"writer":"app"})", {}},
        {R"({"v":1,"writer":"both"})", {}},
        {R"({"v":1,"writer":"app","changedBy":"user"})", {}},
        {R"({"v":1,"writer":"app","changedAt":"2026-03-01T08:15:00.5Z"})", {}},
        {R"({"v":1,"writer":"app","changedAt":"2026-03-01"})", {}},
        {"not json", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriterStore::decode(c.bytes), c.loaded) << c.bytes;
}

TEST(WriterStore, DefaultLocationIsInTheLinkFolder)
{
    EXPECT_EQ(WriterStore::defaultURL("health", "/home/a"),
              "/home/a/Library/Application Support/Bramwick/link/health.writer.json");
}

class WriterStoreFileTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    WriterStore store{WriterStore::defaultURL("health", home.path())};
    QString folder() const { return QFileInfo(store.fileURL()).absolutePath(); }
    void writeRaw(const QByteArray& content)
    {
        QDir().mkpath(folder());
        QFile file(store.fileURL());
        // A failed ASSERT leaves only this helper, not the test that called it. The file is closed
        // when the function ends, so a later load sees all the bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(WriterStoreFileTest, SavesAtomicallyWithPrivateModes)
{
    EXPECT_EQ(store.load(), WriterStore::Loaded{});
    QDir().mkpath(folder());
    // The wide mode is set by hand so that it does not depend on the umask. save() must then
    // narrow a folder that already exists, from 0755 to 0700.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    ASSERT_EQ(entryModeOf(folder()), 0755u);

    const WriterRecord record{WriterMode::lumo, march1, WriterSource::link};
    store.save(record);
    EXPECT_EQ(entryModeOf(folder()), 0700u);
    EXPECT_EQ(entryModeOf(store.fileURL()), 0600u);
    // Hidden files are listed too, so a temporary file left behind by the save would show up as a
    // second name.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"health.writer.json"});
    EXPECT_EQ(store.load(), (WriterStore::Loaded{State::record, record, 0}));
}

TEST_F(WriterStoreFileTest, ANewerRecordIsNeitherReadAsNoneNorOverwritten)
{
    writeRaw(R"({"v":2,"writer":"lumo","owner":"newer"})");
    const WriterStore::Loaded loaded = store.load();
    EXPECT_EQ(loaded.state, State::newerFormat);
    // Even with the assistant gone, this app does not take the role from a file it cannot read.
    EXPECT_EQ(WriterStore::onAppStart(loaded, false, march1),
              std::pair(WriterRecord{WriterMode::lumo, std::nullopt, std::nullopt}, false));
    // save() looks at the file on disk before it writes. The bytes are read back below because
    // load() alone would not show a changed "owner".
    EXPECT_THROW(store.save(WriterRecord{}), WriterStore::NewerFormatError);
    QFile file(store.fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), R"({"v":2,"writer":"lumo","owner":"newer"})");
}

TEST_F(WriterStoreFileTest, ABrokenOrOlderRecordIsReplaced)
{
    writeRaw(R"({"v":0,"writer":"lumo"})");
    // Version 0 loads as nothing usable, so its "lumo" does not count and the app gets the role.
    // Unlike a newer record, this one may be overwritten.
    EXPECT_EQ(WriterStore::onAppStart(store.load(), false, march1), std::pair(WriterRecord{}, false));
    store.save(WriterRecord{});
    EXPECT_EQ(store.load().record, WriterRecord{});
}

TEST_F(WriterStoreFileTest, ALinkFolderThatIsASymlinkIsRefused)
{
    QTemporaryDir elsewhere;
    // Only the parent is made, because the name of the link folder itself must stay free for the
    // symlink.
    QDir().mkpath(QFileInfo(folder()).absolutePath());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder()));
    // Writing through the link would put the record into a folder outside the home, so save() must
    // throw first.
    EXPECT_THROW(store.save(WriterRecord{}), Platform::FileError);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

} // namespace
