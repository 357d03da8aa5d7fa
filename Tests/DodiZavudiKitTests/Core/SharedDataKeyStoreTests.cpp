/*
 * Drives SharedDataKeyStore, KeyLaunchPlan and SharedFolderPath against a scripted key tool, so no
 * real keychain is touched. A test queues answers on the fake runner, calls the store, then checks
 * the returned key or thrown Failure and, where it matters, the recorded calls. Answers must be
 * queued before the call that consumes them, in the order of the expected runs. The launch tests
 * add a temporary folder and a log capture, and follow the path from manifest and key lookup to a
 * start or locked decision.
 */
#include "DodiZavudiKit/Core/KeyLaunchPlan.h"
#include "DodiZavudiKit/Core/SharedDataKeyStore.h"
#include "DodiZavudiKit/Core/SharedFolderPath.h"
#include "TestSupport/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using namespace DodiZavudiKit;
using Platform::KeyToolResult;
using Platform::KeyToolStatus;
using Platform::SecretBytes;
using Failure = SharedDataKeyStore::Failure;
using KeyLockReason = KeyLaunchPlan::LockReason;

namespace {

// 64 hex digits for 32 bytes that count up from 00 to 1f, so a dropped or swapped byte shows. The
// digits a to f give the upper case test something to change.
const QByteArray storedHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

KeyToolResult found(QByteArrayView output) { return {KeyToolStatus::found, 0, SecretBytes::copyOf(output)}; }
KeyToolResult status(KeyToolStatus status, int toolStatus = 0) { return {status, toolStatus, {}}; }
// The tool status -100 is a marker inside these tests: next() turns such an answer into a thrown
// KeyToolStartError, so the store never sees it as a result.
KeyToolResult startFails() { return {KeyToolStatus::other, -100, {}}; }

bool isStartFailure(const KeyToolResult& result) { return result.toolStatus == -100; }

// Plays the key tool from scripted answers and keeps what it was asked.
class FakeKeyToolRunner final : public Platform::KeyToolRunner {
public:
    // Finds and adds wait in separate queues, so the queues say nothing about how the two
    // interleave. Only calls shows that order.
    std::deque<KeyToolResult> finds;
    std::deque<KeyToolResult> adds;
    QStringList calls;
    QByteArray addedSecret;
    QString addedLabel;

    KeyToolResult find(const QString& service, const QString& account) override
    {
        // Recorded before the answer is taken, so a run that throws still appears in calls.
        calls.append(QStringLiteral("find ") + service + QLatin1Char(' ') + account);
        return next(finds);
    }

    KeyToolResult add(const QString& service, const QString& account, const QString& label,
                      const SecretBytes& secret) override
    {
        calls.append(QStringLiteral("add ") + service + QLatin1Char(' ') + account);
        // Copies the bytes out, because the secret is only borrowed for the length of this call
        // and the test looks at it later.
        addedSecret = secret.view().toByteArray();
        addedLabel = label;
        return next(adds);
    }

private:
    static KeyToolResult next(std::deque<KeyToolResult>& answers)
    {
        // A run the test did not script throws here, since front() on an empty deque is undefined.
        // Leaving a queue empty therefore also asserts that no such run takes place.
        if (answers.empty())
            throw std::logic_error("unexpected key tool run");
        // The answer is moved out first because pop_front() destroys the element. Popping before
        // the throw below uses up a start failure as well, so the next run gets the next answer.
        KeyToolResult answer = std::move(answers.front());
        answers.pop_front();
        if (isStartFailure(answer))
            throw Platform::KeyToolStartError("cannot start");
        return answer;
    }
};

class SharedDataKeyStoreTest : public ::testing::Test {
protected:
    // Must stay above store: members are initialised in declaration order, and store is built from
    // this pointer. Both share the one runner, so answers queued later still reach the store.
    std::shared_ptr<FakeKeyToolRunner> runner = std::make_shared<FakeKeyToolRunner>();
    SharedDataKeyStore store{runner, SharedDataKeyStore::service};
};

// A missing key becomes the text "none", whose 4 bytes cannot equal a 32-byte key, so a comparison
// fails cleanly instead of dereferencing an empty optional.
QByteArray bytesOf(const std::optional<DataKey>& key) { return key ? key->view().toByteArray() : QByteArray("none"); }

QByteArray fromHex(const QByteArray& hex) { return QByteArray::fromHex(hex); }

} // namespace

TEST_F(SharedDataKeyStoreTest, ReadAcceptsExactlyThirtyTwoBytesOfHex)
{
    struct Case {
        const char* name;
        QByteArray output;
        std::optional<QByteArray> key; // none: invalidKey
    };
    // The bad values each break one rule: chopped(1) leaves 63 digits, adding 'g' restores the
    // length of 64 but not the digits, chopped(2) gives 31 bytes and the extra "ff" gives 33.
    // QByteArray::fromHex skips characters that are not hex digits, so by itself it would let the
    // inner space through.
    const Case cases[] = {
        {"lower case", storedHex, fromHex(storedHex)},
        {"upper case", storedHex.toUpper(), fromHex(storedHex)},
        {"surrounding white space", "  " + storedHex + "\r\n", fromHex(storedHex)},
        {"inner space", storedHex.left(10) + ' ' + storedHex.mid(10), std::nullopt},
        {"odd length", storedHex.chopped(1), std::nullopt},
        {"not hex", storedHex.chopped(1) + 'g', std::nullopt},
        {"31 bytes", storedHex.chopped(2), std::nullopt},
        {"33 bytes", storedHex + "ff", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->finds.push_back(found(c.output));
        if (c.key) {
            EXPECT_EQ(bytesOf(store.read()), *c.key);
        } else {
            try {
                store.read();
                // ADD_FAILURE records the problem without throwing, so the loop goes on to the
                // next case.
                ADD_FAILURE() << "read accepted the value";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure, Failure::invalidKey());
            }
        }
    }
    EXPECT_EQ(runner->calls.first(), QStringLiteral("find Lumo Health Shared Data Key v1"));
}

TEST_F(SharedDataKeyStoreTest, ReadReportsMissingItemsAndToolFailures)
{
    // Missing is an ordinary answer, not an error: the tool status 1 is dropped and read() returns
    // no key.
    runner->finds.push_back(status(KeyToolStatus::missing, 1));
    EXPECT_FALSE(store.read().has_value());

    // A tool failure carries its own status, here 7. A timeout has none to report, so its default
    // 0 turns into -1 in the Failure.
    const std::pair<KeyToolResult, Failure> failures[] = {
        {status(KeyToolStatus::other, 7), Failure::securityTool(7)},
        {status(KeyToolStatus::timeout), Failure::securityTool(-1)},
    };
    for (const auto& [result, failure] : failures) {
        runner->finds.push_back({result.status, result.toolStatus, {}});
        try {
            store.read();
            ADD_FAILURE() << "read succeeded";
        } catch (const Failure& thrown) {
            EXPECT_EQ(thrown, failure);
        }
    }

    // Unlike a timeout, a tool that cannot start leaves read() as the original KeyToolStartError
    // and is not turned into a Failure.
    runner->finds.push_back(startFails());
    EXPECT_THROW(store.read(), Platform::KeyToolStartError);
}

TEST_F(SharedDataKeyStoreTest, EnsureReturnsAStoredKeyWithoutCreating)
{
    runner->finds.push_back(found(storedHex));
    EXPECT_EQ(bytesOf(store.ensure(true)), fromHex(storedHex));

    // With false, ensure() stops after the find and returns no key. An add would also have thrown,
    // as adds is empty.
    runner->finds.push_back(status(KeyToolStatus::missing));
    EXPECT_FALSE(store.ensure(false).has_value());
    EXPECT_FALSE(runner->calls.join(',').contains(QStringLiteral("add")));
}

TEST_F(SharedDataKeyStoreTest, EnsureCreatesARandomKeyAndReadsItBack)
{
    // The read-back returns storedHex, which differs from the secret that was added. Getting
    // storedHex from ensure() thus proves that the key read back wins over the one generated.
    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::found));
    runner->finds.push_back(found(storedHex));
    EXPECT_EQ(bytesOf(store.ensure(true)), fromHex(storedHex));
    EXPECT_EQ(runner->calls,
              QStringList({QStringLiteral("find Lumo Health Shared Data Key v1"),
                                          QStringLiteral("add Lumo Health Shared Data Key v1"),
                                                         QStringLiteral("find Lumo Health Shared Data Key v1")}));
    EXPECT_EQ(runner->addedLabel, SharedDataKeyStore::service);
    // 32 bytes at two hex digits each, written in lower case.
    EXPECT_EQ(runner->addedSecret.size(), 64);
    EXPECT_EQ(runner->addedSecret, runner->addedSecret.toLower());
    EXPECT_NE(runner->addedSecret, storedHex);

    // A read-back that finds nothing keeps the key that was just stored.
    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::found));
    runner->finds.push_back(status(KeyToolStatus::missing));
    const QByteArray created = bytesOf(store.ensure(true));
    // addedSecret was overwritten by this second add, so it holds the key generated for this call.
    EXPECT_EQ(created, fromHex(runner->addedSecret));
}

TEST_F(SharedDataKeyStoreTest, EnsureAfterAnItemAppearedTakesWhatIsStored)
{
    // Plays an item that appears between the first find and the add: the add answers exists, and
    // the stored key is used in place of the generated one.
    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::exists));
    runner->finds.push_back(found(storedHex));
    EXPECT_EQ(bytesOf(store.ensure(true)), fromHex(storedHex));

    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::exists));
    // After exists, the generated key was never stored, so an empty read-back yields no key. After
    // a successful add the same empty read-back would return the generated key.
    runner->finds.push_back(status(KeyToolStatus::missing));
    EXPECT_FALSE(store.ensure(true).has_value());

    // The add succeeds here but the read-back fails, and ensure() throws rather than falling back
    // to the key it has just stored.
    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::found));
    runner->finds.push_back(status(KeyToolStatus::other, 3));
    EXPECT_THROW(store.ensure(true), Failure);
}

TEST_F(SharedDataKeyStoreTest, EnsureReportsAFailedAddAsCreateFailed)
{
    // A start failure during the add becomes createFailed(-1), the same as a timeout, while read()
    // lets KeyToolStartError through. A status from the tool itself, such as 9, is kept.
    const std::pair<KeyToolResult, Failure> cases[] = {
        {status(KeyToolStatus::timeout), Failure::createFailed(-1)},
        {status(KeyToolStatus::other, 9), Failure::createFailed(9)},
        {startFails(), Failure::createFailed(-1)},
    };
    for (const auto& [added, failure] : cases) {
        runner->finds.push_back(status(KeyToolStatus::missing));
        // Carrying over toolStatus keeps the -100 marker, so the last case still throws from
        // next(). No second find is queued, so a read-back after a failed add would end in the
        // logic_error.
        runner->adds.push_back({added.status, added.toolStatus, {}});
        try {
            store.ensure(true);
            ADD_FAILURE() << "ensure succeeded";
        } catch (const Failure& thrown) {
            EXPECT_EQ(thrown, failure);
        }
    }
}

TEST(SharedDataKeyLineTest, CarriesTheKeyInBase64OrNull)
{
    const DataKey key = SecretBytes::copyOf(fromHex(storedHex));
    const SecretBytes line = SharedDataKeyStore::coreLine(&key);
    // 32 bytes make 44 base64 characters, the last of them '='. The line break is a separate
    // literal because a raw string would keep the backslash and n as text.
    EXPECT_EQ(line.view(), R"({"type":"data-key","key":"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="})"
                           "\n");
    EXPECT_EQ(SharedDataKeyStore::coreLine(nullptr).view(), R"({"type":"data-key","key":null})"
                                                            "\n");
    EXPECT_EQ(SharedDataKeyStore::encodeHex(fromHex(storedHex)).view(), storedHex);
    EXPECT_EQ(SharedDataKeyStore::decodeHex("")->size(), 0);
}

TEST(KeyLaunchPlanTest, DecisionsLogLinesAndCoreLines)
{
    struct Case {
        const char* name;
        KeyLaunchPlan::Decision decision;
        std::optional<KeyLockReason> reason;
        // None means that nothing is to be logged, which holds only for the decision that has a
        // key.
        std::optional<QString> logLine;
        QByteArray coreLine;
    };
    const QByteArray lockedLine = R"({"type":"data-key","key":null,"locked":true})"
                                  "\n";
    // Only createFailed maps to its own reason; the other exceptions all become readFailed. An
    // absent key also locks the start, but its core line is the plain null without "locked", so
    // the core can tell it from a failure.
    Case cases[] = {
        {"key", KeyLaunchPlan::decide(SecretBytes::copyOf(fromHex(storedHex))), std::nullopt, std::nullopt,
         R"({"type":"data-key","key":"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="})"
         "\n"},
        {"no key", KeyLaunchPlan::decide(std::optional<DataKey>()), KeyLockReason::noKey,
         QStringLiteral("Schlüssel fehlt, Kern startet gesperrt"), R"({"type":"data-key","key":null})"
                                                                   "\n"},
         {"create failed", KeyLaunchPlan::decide(std::make_exception_ptr(Failure::createFailed(45))),
          KeyLockReason::createFailed,
          QStringLiteral("Schlüssel ließ sich nicht anlegen, Kern startet gesperrt"), lockedLine},
          {"tool failed", KeyLaunchPlan::decide(std::make_exception_ptr(Failure::securityTool(1))),
           KeyLockReason::readFailed, QStringLiteral("Schlüsselbund nicht lesbar, Kern startet gesperrt"), lockedLine},
           {"invalid key", KeyLaunchPlan::decide(std::make_exception_ptr(Failure::invalidKey())),
            KeyLockReason::readFailed, QStringLiteral("Schlüsselbund nicht lesbar, Kern startet gesperrt"), lockedLine},
            {"start error", KeyLaunchPlan::decide(std::make_exception_ptr(Platform::KeyToolStartError("x"))),
             KeyLockReason::readFailed,
             QStringLiteral("Schlüsselbund nicht lesbar, Kern startet gesperrt"), lockedLine},
           };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decision.lockReason(), c.reason);
        EXPECT_EQ(KeyLaunchPlan::logLine(c.decision), c.logLine);
        EXPECT_EQ(KeyLaunchPlan::coreLine(c.decision).view(), c.coreLine);
    }
    // 44 characters of JSON and the line break.
    EXPECT_EQ(lockedLine.size(), 45);
}

namespace {

// Extends the store fixture with an application data folder of its own, so each test begins
// without a manifest and is free to write one.
class KeyLaunchDecisionTest : public SharedDataKeyStoreTest {
protected:
    void writeManifest(const QByteArray& contents)
    {
        QDir(appData.path()).mkpath(QStringLiteral("Lumo Health Shared"));
        QFile file(manifestPath());
        // ASSERT_TRUE in a helper returns from the helper alone; the calling test carries on with
        // the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // WriteOnly truncates, so an earlier manifest is replaced. The QFile destructor closes the
        // file on return, which flushes the bytes before the code under test reads them.
        file.write(contents);
    }
    QString manifestPath() const { return appData.filePath(QStringLiteral("Lumo Health Shared/manifest.json")); }

    KeyLaunchPlan::Decision decide() { return KeyLaunchPlan::launchDecision(store, appData.path(), keyLog); }

    QTemporaryDir appData;
    Platform::Logger keyLog{QStringLiteral("ch.bramwick.lumo.health"), QStringLiteral("key")};
    Platform::LogCapture log;
};

} // namespace

TEST_F(KeyLaunchDecisionTest, ManifestTellsWhetherTheSharedFolderIsEncrypted)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> manifest; // none: no manifest
        bool encrypted;
    };
    // Doubt counts as encrypted: a manifest that does not parse gives true, and so does an
    // "encryption" entry of null, because its presence decides and not its value. A missing
    // manifest or valid JSON without that entry gives false.
    const Case cases[] = {
        {"no manifest", std::nullopt, false},
        {"empty object", "{}", false},
        {"array", "[1]", false},
        {"no encryption key", R"({"version":2})", false},
        {"encryption", R"({"encryption":{"kind":"aes"}})", true},
        {"encryption null", R"({"encryption":null})", true},
        {"not JSON", "{\"encryption\":", true},
        {"empty file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote; otherwise a case without a manifest would read the
        // old one.
        QFile::remove(manifestPath());
        if (c.manifest)
            writeManifest(*c.manifest);
        EXPECT_EQ(SharedDataKeyStore::sharedFolderIsEncrypted(appData.path()), c.encrypted);
    }

    QFile::remove(manifestPath());
    // A directory in the manifest's place exists but cannot be read as a file, and that too counts
    // as encrypted. The file has to go first, since mkpath cannot create a directory over it.
    QDir(appData.path()).mkpath(QStringLiteral("Lumo Health Shared/manifest.json"));
    EXPECT_TRUE(SharedDataKeyStore::sharedFolderIsEncrypted(appData.path()));
}

TEST_F(KeyLaunchDecisionTest, CreatesAKeyOnlyWithoutEncryptedData)
{
    runner->finds.push_back(status(KeyToolStatus::missing));
    runner->adds.push_back(status(KeyToolStatus::found));
    runner->finds.push_back(found(storedHex));
    EXPECT_EQ(decide(), KeyLaunchPlan::Decision::start(SecretBytes::copyOf(fromHex(storedHex))));
    EXPECT_TRUE(log.records().isEmpty());

    // Both manifests count as encrypted, so no key may be created: a fresh random key could not
    // open data encrypted with the lost one. The start is locked with noKey after a single find.
    for (const QByteArray& manifest : {QByteArray(R"({"encryption":null})"), QByteArray("not json")}) {
        SCOPED_TRACE(manifest.constData());
        writeManifest(manifest);
        // The successful start above left its calls in the runner, and each pass leaves a log
        // record, so both are emptied to compare exact lists.
        runner->calls.clear();
        log.clear();
        runner->finds.push_back(status(KeyToolStatus::missing));
        EXPECT_EQ(decide(), KeyLaunchPlan::Decision::locked(KeyLockReason::noKey));
        EXPECT_EQ(runner->calls, QStringList(QStringLiteral("find Lumo Health Shared Data Key v1")));
        const Platform::LogRecord expected{QStringLiteral("ch.bramwick.lumo.health"),
            QStringLiteral("key"), Platform::LogLevel::Error, QStringLiteral("Schlüssel fehlt, Kern startet gesperrt")};
        EXPECT_EQ(log.records(), QList<Platform::LogRecord>({expected}));
    }
}

TEST_F(KeyLaunchDecisionTest, AFailedReadStartsLockedWithoutReplacingTheItem)
{
    // No manifest exists, so creating a key would be allowed here. The single recorded call shows
    // that an unreadable item is still left alone and not overwritten.
    runner->finds.push_back(found("not a key"));
    EXPECT_EQ(decide(), KeyLaunchPlan::Decision::locked(KeyLockReason::readFailed));
    EXPECT_EQ(runner->calls.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Schlüsselbund nicht lesbar, Kern startet gesperrt")));
}

TEST(SharedFolderPathTest, AppendsTheFolderToTheHomeWithoutTrailingSlashes)
{
    // Trailing slashes are cut, but a lone "/" is kept, hence the double slash in its result. An
    // empty home gives a path that starts at the root.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/anna"), QStringLiteral("/home/anna/Library/Application Support/Lumo Health Shared")},
         {QStringLiteral("/home/anna///"), QStringLiteral("/home/anna/Library/Application Support/Lumo Health Shared")},
          {QStringLiteral("/"), QStringLiteral("//Library/Application Support/Lumo Health Shared")},
           {QString(), QStringLiteral("/Library/Application Support/Lumo Health Shared")},
          };
    for (const auto& [home, path] : cases)
        EXPECT_EQ(SharedFolderPath::defaultPath(home), path) << home.toStdString();
}
