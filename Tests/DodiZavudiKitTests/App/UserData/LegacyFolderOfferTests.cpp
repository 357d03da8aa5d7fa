/*
 * Runs the one-time offer to clear out the old data folder against real files in a temporary
 * directory. Each test lays out a manifest and old files, then calls run(), which passes in two
 * callbacks standing for the question to the user and the move to the trash. Their answers come
 * from flags, and what they were given is recorded for the checks. The outcome is remembered in
 * the defaults, so the order of runs within a test matters.
 */
#include "DodiZavudiKit/App/UserData/LegacyFolderOffer.h"
#include "Platform/Defaults.h"

#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Outcome = LegacyFolderOffer::Outcome;

namespace {

class LegacyFolderOfferTest : public ::testing::Test {
protected:
    // Declared first: the paths, the defaults file and the offer below are initialised from it in
    // order, and it removes the tree after they are gone.
    QTemporaryDir dir;
    QString appData = dir.filePath(u"Application Support"_qs);
    QString legacy = appData + u"/Lumo Health"_qs;
    Platform::Defaults defaults{dir.filePath(u"defaults.json"_qs)};
    LegacyFolderOffer offer{legacy, appData, defaults};

    QStringList asked;
    QList<QStringList> recycled;
    bool agrees = true;
    bool recycles = true;

    // Creates the parent folders too. A failed ASSERT leaves only this helper, so the test body
    // goes on without the file.
    static void write(const QString& path, const QByteArray& content = "{}")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void writeManifest(const QByteArray& content) { write(appData + u"/Lumo Health Shared/manifest.json"_qs, content); }
    void migrate() { writeManifest(R"({"version": 1, "migratedFrom": ["other", "lumo-health-legacy"]})"); }
    QString health(const QString& name) const { return legacy + u"/health/"_qs + name; }

    Outcome run()
    {
        // The callbacks are temporaries that live until the end of this statement; runTask
        // finishes the coroutine within it.
        return TestSupport::runTask(offer.run(
            [this](const QString& path) -> QCoro::Task<bool> {
                asked.append(path);
                co_return agrees;
            },
            [this](const QList<QString>& paths) -> QCoro::Task<bool> {
                recycled.append(paths);
                co_return recycles;
            }));
    }
};

TEST_F(LegacyFolderOfferTest, NothingHappensBeforeTheMigration)
{
    write(health(u"2024-01.json"_qs));
    // The empty entry stands for no manifest at all; the later ones overwrite each other.
    // `migratedFrom` has to be an array made up of strings: the right name beside the number 1 is
    // still refused.
    for (const QByteArray& manifest :
         {QByteArray(), QByteArray("not json"), QByteArray("[]"), QByteArray(R"({"version": 1})"),
          QByteArray(R"({"migratedFrom": "lumo-health-legacy"})"), QByteArray(R"({"migratedFrom": ["other"]})"),
          QByteArray(R"({"migratedFrom": [1, "lumo-health-legacy"]})")}) {
        if (!manifest.isEmpty())
            writeManifest(manifest);
        EXPECT_FALSE(offer.migrated()) << manifest.constData();
        EXPECT_EQ(run(), Outcome::notMigrated);
    }
    // Nothing is recorded, so the offer can still be made once the migration has happened.
    EXPECT_FALSE(defaults.contains(u"legacyFolderOffered"_qs));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(LegacyFolderOfferTest, OffersOnlyTheOldDataFiles)
{
    migrate();
    // In the health folder only .backup and names of exactly the form 2024-03.json count; a
    // prefix, a suffix, a one-digit month or another extension rules a file out. The expected list
    // has these sorted by name, then the secrets file.
    for (const QString& name : {u"2024-03.json"_qs, u"notes.txt"_qs, u".backup"_qs, u"2023-12.json"_qs,
                                u"x2024-01.json"_qs, u"2024-01.json.bak"_qs, u"2024-1.json"_qs, u"2024-01.xml"_qs})
        write(health(name));
    write(legacy + u"/secrets.json"_qs);
    const QList<QString> expected{health(u".backup"_qs), health(u"2023-12.json"_qs), health(u"2024-03.json"_qs),
                                  legacy + u"/secrets.json"_qs};
    EXPECT_EQ(offer.leftovers(), expected);
}

TEST_F(LegacyFolderOfferTest, TrashesTheDataAndDeletesTheSecrets)
{
    migrate();
    write(health(u"2024-03.json"_qs));
    write(health(u".backup"_qs));
    write(legacy + u"/secrets.json"_qs, R"({"token": "secret"})");

    EXPECT_EQ(run(), Outcome::trashed);
    // The user is asked once about the folder as a whole, not about each file.
    EXPECT_EQ(asked, QStringList{legacy});
    EXPECT_EQ(recycled, (QList<QStringList>{{health(u".backup"_qs), health(u"2024-03.json"_qs)}}))
        << "the secrets file never goes to the trash";
    EXPECT_FALSE(QFileInfo::exists(legacy + u"/secrets.json"_qs));
    EXPECT_EQ(defaults.boolean(u"legacyFolderOffered"_qs), true);

    EXPECT_EQ(run(), Outcome::alreadyOffered);
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(LegacyFolderOfferTest, OnlySecretsLeftAreDeletedWithoutTheTrash)
{
    migrate();
    write(legacy + u"/secrets.json"_qs);
    // Deleting the secrets alone also reports trashed, though the trash callback is not called.
    EXPECT_EQ(run(), Outcome::trashed);
    EXPECT_TRUE(recycled.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(legacy + u"/secrets.json"_qs));
}

TEST_F(LegacyFolderOfferTest, RefusalAndFailureAreRecordedAsOffered)
{
    migrate();
    write(health(u"2024-03.json"_qs));
    write(legacy + u"/secrets.json"_qs);
    agrees = false;
    EXPECT_EQ(run(), Outcome::kept);
    EXPECT_TRUE(QFileInfo::exists(legacy + u"/secrets.json"_qs)) << "kept means nothing is removed";
    EXPECT_EQ(run(), Outcome::alreadyOffered);

    // Forgetting the record lets the same fixture make the offer a second time, now with consent
    // but a failing trash.
    defaults.remove(u"legacyFolderOffered"_qs);
    agrees = true;
    recycles = false;
    EXPECT_EQ(run(), Outcome::trashFailed);
    EXPECT_EQ(run(), Outcome::alreadyOffered);
}

TEST_F(LegacyFolderOfferTest, NothingLeftStillCountsAsOffered)
{
    migrate();
    // Not one of the old data files, so there is nothing to ask about even though the folder isn't
    // empty.
    write(health(u"notes.txt"_qs));
    EXPECT_EQ(run(), Outcome::nothingLeft);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(defaults.boolean(u"legacyFolderOffered"_qs), true);
}

} // namespace
