/*
 * Tests how the stored key and the data on disk decide what happens at start, how the data folders
 * are made, and how a wipe removes both. Decisions are checked on plain values, and folder work
 * runs on the real file system in temporary folders. The wipe gets a key store in memory that can
 * be told to fail, because its order matters: path check first, then the key, then the folder. The
 * last test talks to a real keyring, ends with it locked, and is skipped unless its environment
 * variable is set.
 */
#include "DodiZavudiKit/IOSData/IOSDataFolder.h"
#include "DodiZavudiKit/IOSData/IOSDataReset.h"
#include "DodiZavudiKit/IOSData/IOSKeyPlan.h"
#include "DodiZavudiKit/IOSData/KeychainKeyStore.h"
#include "Platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace DodiZavudiKit;
using IOSKeyPlan::Decision;
using IOSKeyPlan::LockReason;
using Platform::SecretBytes;

namespace {

// Two calls with the same size and different `fill` give keys that differ in content alone.
SecretBytes bytes(qsizetype size, char fill = 'k') { return SecretBytes::copyOf(QByteArray(size, fill)); }

// The mask drops the file type bits, so a folder whose raw mode is 040700 compares equal to 0700.
mode_t fileModeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Must stay void: a failed ASSERT returns from this helper without a value, and the calling test
// runs on.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A key store in memory whose calls can be made to fail.
class MemoryKeyStore : public KeyStore {
public:
    // Hands out a copy, so the caller's key and the stored one have separate lifetimes.
    std::optional<SecretBytes> read() override
    {
        if (failure)
            throw *failure;
        return key ? std::optional(SecretBytes::copyOf(key->view())) : std::nullopt;
    }
    // Refuses a second key instead of replacing the first, the same answer the keychain test
    // expects from the real store.
    void add(QByteArrayView bytes) override
    {
        if (failure)
            throw *failure;
        if (key)
            throw KeyStoreError::failed(KeyStoreError::duplicateItem);
        key = SecretBytes::copyOf(bytes);
    }
    // Removing an absent key does nothing, so a wipe can be repeated.
    void remove() override
    {
        if (failure)
            throw *failure;
        key.reset();
    }

    std::optional<SecretBytes> key;
    // While this is set, read, add and remove all throw it before they touch the key. Resetting it
    // makes the store work again with its key unchanged.
    std::optional<KeyStoreError> failure;
};

} // namespace

TEST(IOSKeyPlanTest, DecidesFromTheKeyAndTheFolder)
{
    struct Case {
        const char* name;
        // A function instead of a value, so each result is built when the loop reaches its case.
        std::function<KeyStore::ReadResult()> read;
        bool encrypted;
        Decision expected;
    };
    const auto noKey = [] { return KeyStore::ReadResult(std::optional<SecretBytes>()); };
    // The inner lambda copies `size`, because the outer call's parameter is gone by the time the
    // case runs.
    const auto key = [](qsizetype size) { return [size] { return KeyStore::ReadResult(std::optional(bytes(size))); }; };
    // A failed read always ends in a locked decision, so a key that may exist but can't be seen is
    // not replaced. A key that was read must be exactly 32 bytes: 31, 33 and 0 count as failures,
    // not as "no key". Only a read that found nothing creates a key, and then existing encrypted
    // data decides between a plain start and a reimport.
    const Case cases[] = {
        {"locked since the start", [] { return KeyStore::ReadResult(KeyStoreError::notReadableNow()); }, true,
         Decision::locked(LockReason::notReadableNow)},
        {"any other failure", [] { return KeyStore::ReadResult(KeyStoreError::failed(-128)); }, false,
         Decision::locked(LockReason::failed)},
        {"no key, no data", noKey, false, Decision::createAndStart()},
        {"no key, encrypted data", noKey, true, Decision::createAndReimport()},
        {"32 bytes", key(32), true, Decision::start(bytes(32))},
        {"31 bytes", key(31), false, Decision::locked(LockReason::failed)},
        {"33 bytes", key(33), false, Decision::locked(LockReason::failed)},
        {"empty", key(0), false, Decision::locked(LockReason::failed)},
    };
    for (const Case& c : cases) {
        const Decision decided = IOSKeyPlan::decide(c.read(), c.encrypted);
        EXPECT_EQ(decided, c.expected) << c.name;
        // Checked in every case, so that neither a locked decision nor an ordinary start can claim
        // to discard data.
        EXPECT_EQ(decided.discardsExistingData(), decided.kind() == Decision::Kind::createAndReimport) << c.name;
    }
    // Equality must compare the key's content. If it compared the kind alone, the "32 bytes" case
    // above would pass with a wrong key.
    EXPECT_FALSE(Decision::start(bytes(32, 'a')) == Decision::start(bytes(32, 'b')));
}

TEST(IOSDataFolderTest, PreparesPrivateFoldersAndKeepsExistingModes)
{
    QTemporaryDir base;
    const IOSDataFolder::Folders made = IOSDataFolder::prepare(base.path());
    const QString root = base.filePath(IOSDataFolder::folderName);
    EXPECT_EQ(made.userData, root + QStringLiteral("/user"));
    EXPECT_EQ(made.appData, root + QStringLiteral("/app"));
    for (const QString& folder : {root, made.userData, made.appData})
        EXPECT_EQ(fileModeOf(folder), 0700u) << folder.toStdString();

    ::chmod(QFile::encodeName(made.userData).constData(), 0750);
    ::chmod(QFile::encodeName(root).constData(), 0755);
    // The second call finds the user folder at 0750 and the root at 0755. Only the root is
    // tightened, and that is enough to keep other users from passing through it to the folders
    // below.
    IOSDataFolder::prepare(base.path());
    EXPECT_EQ(fileModeOf(made.userData), 0750u) << "an existing folder keeps its mode";
    EXPECT_EQ(fileModeOf(root), 0700u) << "the root is made private again";

    QTemporaryDir plain;
    // A regular file as the base means no folder can be made below it, which has to surface as an
    // error.
    write(plain.filePath(QStringLiteral("file")), "x");
    EXPECT_THROW(IOSDataFolder::prepare(plain.filePath(QStringLiteral("file"))), Platform::FileError);
}

TEST(IOSDataFolderTest, EncryptedDataOnlyFromAReadableManifestThatSaysSo)
{
    struct Case {
        const char* name;
        // nullopt means that no manifest is written at all, which differs from one with empty
        // content.
        std::optional<QByteArray> manifest;
        bool encrypted;
    };
    // What counts is an "encryption" member in a top-level object, even one whose kdf is "none".
    // An array holding the same word doesn't count, and a manifest that can't be parsed reads as
    // not encrypted.
    const Case cases[] = {
        {"no manifest", std::nullopt, false},
        {"encryption member", R"({"version":1,"encryption":{"kdf":"none"}})", true},
        {"empty object", "{}", false},
        {"array", R"(["encryption"])", false},
        {"damaged", R"({"encryption":)", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir app;
        if (c.manifest)
            write(app.filePath(QStringLiteral("Lumo Health Shared/manifest.json")), *c.manifest);
        EXPECT_EQ(IOSDataFolder::hasEncryptedData(app.path()), c.encrypted) << c.name;
    }
}

TEST(IOSDataResetTest, ChecksTheStateFileThenRemovesKeyThenFolder)
{
    struct Case {
        const char* name;
        QString statePath; // below the base
        bool passes;
    };
    // The path is judged after ".." is resolved and at folder boundaries. "user/../app" stays
    // inside the root, while ".." directly after the root leads out of it. The sibling shares the
    // root's leading characters, so a bare prefix comparison would wrongly accept it. The root
    // doesn't count as lying inside itself.
    const Case cases[] = {
        {"the state file", QStringLiteral("Lumo Health/app/healthkit-import.json"), true},
         {"through \"..\"", QStringLiteral("Lumo Health/user/../app/healthkit-import.json"), true},
          {"the folder itself", QStringLiteral("Lumo Health"), false},
           {"a sibling with a longer name", QStringLiteral("Lumo Healthy/healthkit-import.json"), false},
            {"outside through \"..\"", QStringLiteral("Lumo Health/../elsewhere.json"), false},
           };
    for (const Case& c : cases) {
        QTemporaryDir base;
        const IOSDataFolder::Folders folders = IOSDataFolder::prepare(base.path());
        write(folders.appData + QStringLiteral("/healthkit-import.json"), "{}");
        MemoryKeyStore keys;
        keys.key = bytes(32);
        const QString state = base.filePath(c.statePath);
        if (c.passes) {
            IOSDataReset::wipe(base.path(), keys, state);
            EXPECT_FALSE(keys.key) << c.name;
            EXPECT_FALSE(QFileInfo::exists(base.filePath(IOSDataFolder::folderName))) << c.name;
        } else {
            // The check comes before both removals, so a refused path must leave the key and the
            // folder in place.
            EXPECT_THROW(IOSDataReset::wipe(base.path(), keys, state), IOSDataResetError) << c.name;
            EXPECT_TRUE(keys.key) << c.name;
            EXPECT_TRUE(QFileInfo::exists(folders.appData)) << c.name;
        }
    }
}

TEST(IOSDataResetTest, AFailedKeyRemovalLeavesTheFolderAndLinksAreNotFollowed)
{
    QTemporaryDir base;
    const IOSDataFolder::Folders folders = IOSDataFolder::prepare(base.path());
    const QString state = folders.appData + QStringLiteral("/healthkit-import.json");
    MemoryKeyStore keys;
    // The key is removed first, so this error leaves the wipe before the folder is touched. The
    // same wipe can then be repeated, as happens below.
    keys.failure = KeyStoreError::notReadableNow();
    EXPECT_THROW(IOSDataReset::wipe(base.path(), keys, state), KeyStoreError);
    EXPECT_TRUE(QFileInfo::exists(folders.userData));

    QTemporaryDir outside;
    write(outside.filePath(QStringLiteral("keep.txt")), "keep");
    // The link sits inside the folder to be wiped and points to a folder outside it. A recursive
    // removal that followed it would delete keep.txt.
    ASSERT_TRUE(QFile::link(outside.path(), folders.userData + QStringLiteral("/linked")));
    keys.failure.reset();
    IOSDataReset::wipe(base.path(), keys, state);
    EXPECT_FALSE(QFileInfo::exists(folders.userData));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt")))) << "the link went, not its target";

    // No folder and no key: nothing to do, no error.
    IOSDataReset::wipe(base.path(), keys, state);
}

// Runs only beside a Secret Service of its own (Tests/Fixtures/keyring/private-keyring.sh).
TEST(KeychainKeyStoreTest, FoundAbsentDuplicateAndLocked)
{
    // The test adds an item and then locks the login collection, which must not happen to the
    // keyring of whoever runs the tests.
    if (!qEnvironmentVariableIsSet("DZ_PRIVATE_KEYRING"))
        GTEST_SKIP() << "needs a private keyring session";
    KeychainKeyStore store(QStringLiteral("dz.test.ios"), KeychainKeyStore::appAccount);
    EXPECT_EQ(store.read(), std::nullopt);
    store.remove(); // nothing to remove is no error
    const SecretBytes key = bytes(32, '\x07');
    store.add(key.view());
    std::optional<SecretBytes> read = store.read();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, key);
    try {
        // Different bytes from the first key, so a replacement would show in the next read.
        store.add(bytes(32, 'x').view());
        ADD_FAILURE() << "an existing item was replaced";
    } catch (const KeyStoreError& error) {
        EXPECT_EQ(error, KeyStoreError::failed(KeyStoreError::duplicateItem));
    }
    EXPECT_EQ(*store.read(), key) << "the old item stays";
    // The same service with another account finds nothing, so the account is part of an item's
    // identity.
    EXPECT_EQ(KeychainKeyStore(QStringLiteral("dz.test.ios"), QStringLiteral("other")).read(), std::nullopt);

    // Locked, with no one to unlock it: not readable now, and nothing removed.
    QProcess lock;
    lock.start(QStringLiteral("gdbus"),
        {QStringLiteral("call"),
            QStringLiteral("--session"),
                QStringLiteral("--dest"),
                    QStringLiteral("org.freedesktop.secrets"),
                        QStringLiteral("--object-path"),
                            QStringLiteral("/org/freedesktop/secrets"),
                                QStringLiteral("--method"),
                                    QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                                                   QStringLiteral("['/org/freedesktop/secrets/collection/login']")});
    // Stops here if the lock call didn't run through, because the checks below mean nothing on an
    // open keyring.
    ASSERT_TRUE(lock.waitForFinished(10000));
    ASSERT_EQ(lock.exitCode(), 0) << lock.readAllStandardError().toStdString();
    // EXPECT_THROW looks at the type alone, so the inner handler checks the kind and throws the
    // error on.
    EXPECT_THROW(
        {
            try {
                store.read();
            } catch (const KeyStoreError& error) {
                EXPECT_EQ(error.kind(), KeyStoreError::Kind::notReadableNow);
                throw;
            }
        },
        KeyStoreError);
    // Removing an absent item is silent, but a locked keyring must throw, or a caller would take
    // the key for deleted.
    EXPECT_THROW(store.remove(), KeyStoreError);
}
