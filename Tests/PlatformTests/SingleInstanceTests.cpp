/*
 * Checks that one instance per bundle id and folder becomes primary and that later ones pass their
 * launch arguments to it. A claim holds the lock; an instance whose claim fails sends a HandOver
 * over a local socket, and the primary emits handedOver with it. Most tests keep both sides in
 * this process and let the event loop run while they wait, and one starts this binary again as a
 * real second process. The rest cover the check of the peer's user and the encoding of a HandOver,
 * which need no instance.
 */
#include "Platform/SingleInstance.h"

#include "TestSupport/RunTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;
using HandOver = SingleInstance::HandOver;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must be declared after it. The folder is not created here: the first
    // claim does that, or a test puts something else in its place.
    QString folder = dir.filePath(u"run"_qs);
    const QString bundleId = u"ch.example.health"_qs;
};

// Both instances live in this test process: the lock and the socket behave across objects as they
// do across processes.
TEST_F(SingleInstanceTest, TheSecondInstanceHandsOverToTheFirst)
{
    SingleInstance first(bundleId, folder);
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isPrimary());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // Only the owner may enter the folder that claim has created.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    QList<HandOver> received;
    QObject::connect(&first, &SingleInstance::handedOver, &first, [&](const HandOver& h) { received.append(h); });

    SingleInstance second(bundleId, folder);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.isPrimary());
    const HandOver handOver{
        {u"--bramwick-link-background"_qs}, {u"/home/anna/export.zip"_qs}, {u"dodizavudi://done?x=1"_qs}};
    EXPECT_TRUE(TestSupport::runTask(second.handOver(handOver)));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<HandOver>{handOver});
}

// The claim taken before the instance object exists (before the application object does) already
// keeps a second instance out and queues its hand-over until the first listens.
TEST_F(SingleInstanceTest, AClaimTakenAheadKeepsOthersOutAndQueuesTheirHandOver)
{
    std::optional<SingleInstance::Claim> early = SingleInstance::takeClaim(bundleId, folder);
    ASSERT_TRUE(early);
    EXPECT_FALSE(SingleInstance::takeClaim(bundleId, folder));
    SingleInstance second(bundleId, folder);
    EXPECT_FALSE(second.claim());

    const HandOver handOver{{}, {u"/home/anna/export.zip"_qs}, {}};
    // The task starts running at the call, before it is awaited, so the hand-over is already under
    // way while nobody listens yet.
    QCoro::Task<bool> handing = second.handOver(handOver);
    // The condition never holds, so this just lets 100 ms pass for the second's attempt.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));

    SingleInstance first(bundleId, folder);
    QList<HandOver> received;
    QObject::connect(&first, &SingleInstance::handedOver, &first, [&](const HandOver& h) { received.append(h); });
    // The early claim still holds the lock, so it has to be moved in; a fresh claim would be
    // refused, as the second's was. The connection above comes first so that the queued hand-over
    // is not missed.
    ASSERT_TRUE(first.claim(std::move(*early)));
    EXPECT_TRUE(first.isPrimary());
    EXPECT_TRUE(TestSupport::runTask(std::move(handing)));
    EXPECT_EQ(received, QList<HandOver>{handOver});
}

// Names the environment variable that carries the folder to the second process and tells it apart
// from a normal run.
const char* const secondProcessFolder = "DZ_SINGLE_INSTANCE_FOLDER";

// The second instance of the test below: this binary started once more, in its own process.
TEST(SingleInstanceSecondProcess, HandsItsArgumentsToTheFirst)
{
    const QString folder = qEnvironmentVariable(secondProcessFolder);
    if (folder.isEmpty())
        GTEST_SKIP()
            << "runs only as the second process of SingleInstanceTest.AnotherProcessHandsOverAndTheFirstKeepsRunning";
    SingleInstance second(u"ch.example.health"_qs, folder);
    // The lock is held by the parent process, so a claim that succeeded here would mean it does
    // not work across processes.
    ASSERT_FALSE(second.claim());
    const HandOver handOver = HandOver::fromArguments(
        {u"--bramwick-link-background"_qs, u"export.zip"_qs, u"dodizavudi://done?code=1"_qs}, QDir::currentPath());
    ASSERT_TRUE(TestSupport::runTask(second.handOver(handOver)));
}

TEST_F(SingleInstanceTest, AnotherProcessHandsOverAndTheFirstKeepsRunning)
{
    SingleInstance first(bundleId, folder);
    ASSERT_TRUE(first.claim());
    QList<HandOver> received;
    QObject::connect(&first, &SingleInstance::handedOver, &first, [&](const HandOver& h) { received.append(h); });

    const QString workingFolder = dir.filePath(u"downloads"_qs);
    ASSERT_TRUE(QDir().mkpath(workingFolder));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(secondProcessFolder), folder);
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(workingFolder);
    // Starts this same test binary, with a filter that leaves only the second process's test.
    second.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SingleInstanceSecondProcess.*"_qs});
    ASSERT_TRUE(second.waitForStarted());
    // Waits with the event loop running, because the first instance in this process has to answer
    // the socket before the second can finish.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // A skipped test also ends with 0, so it is the hand-over received below that shows the second
    // really did its work.
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();

    ASSERT_TRUE(TestSupport::waitUntil([&] { return !received.isEmpty(); }));
    // The second process sees its current folder with links resolved, so the expected path must be
    // canonical too, in case the temporary folder is reached through a link.
    const HandOver expected{{u"--bramwick-link-background"_qs},
                            {QFileInfo(workingFolder).canonicalFilePath() + u"/export.zip"_qs},
                            {u"dodizavudi://done?code=1"_qs}};
    EXPECT_EQ(received, QList<HandOver>{expected}) << "relative files resolved against the second's folder";
    EXPECT_TRUE(first.isPrimary());
}

TEST_F(SingleInstanceTest, TheLockIsFreeOnceTheFirstIsGone)
{
    {
        // Leaving the block destroys the first instance, which must release the lock without an
        // explicit call.
        SingleInstance first(bundleId, folder);
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(bundleId, folder);
    EXPECT_TRUE(next.claim()) << "a socket left behind does not block";
    SingleInstance later(bundleId, folder);
    // An empty hand-over is enough to show that next is listening on a working socket, not just
    // holding the lock.
    EXPECT_TRUE(TestSupport::runTask(later.handOver({})));
}

TEST_F(SingleInstanceTest, HandOverFailsWithoutAFirstInstance)
{
    // Nobody has claimed the folder, so the attempt must give up at its 500 ms limit and return
    // false.
    SingleInstance lonely(bundleId, folder);
    EXPECT_FALSE(TestSupport::runTask(lonely.handOver({}, std::chrono::milliseconds(500))));
}

TEST_F(SingleInstanceTest, RefusesAFolderThatIsALink)
{
    const QString target = dir.filePath(u"target"_qs);
    QDir().mkpath(target);
    // The target is an ordinary folder of the same user, so the link itself is the reason for the
    // refusal.
    ASSERT_TRUE(QFile::link(target, folder));
    SingleInstance instance(bundleId, folder);
    EXPECT_FALSE(instance.claim());
}

TEST(SingleInstancePeerTest, OnlyTheSameUserIsAccepted)
{
    // The user ids must be equal, so even root with id 0 is refused. A descriptor that is not
    // valid, such as -1, yields no id, which counts as unknown.
    const uid_t own = 1000;
    EXPECT_TRUE(SingleInstance::acceptsPeer(1000u, own));
    EXPECT_FALSE(SingleInstance::acceptsPeer(1001u, own));
    EXPECT_FALSE(SingleInstance::acceptsPeer(0u, own));
    EXPECT_FALSE(SingleInstance::acceptsPeer(std::nullopt, own)) << "an unknown peer is refused";
    EXPECT_EQ(SingleInstance::peerUid(-1), std::nullopt);
}

TEST(SingleInstancePeerTest, ReadsThePeersUserOfARealSocket)
{
    // This process made both ends, so the peer's user must be its own.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(SingleInstance::peerUid(pair[0]), ::getuid());
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(SingleInstanceHandOverTest, SortsArgumentsAndRoundTrips)
{
    // Options stay arguments, a file URL becomes a local path, and other URLs are kept as they
    // are. Relative names are resolved against the given folder: ../x/a.xml from Downloads becomes
    // /home/anna/x/a.xml.
    const HandOver sorted = HandOver::fromArguments({u"--relaunch"_qs, u"export.zip"_qs, u"../x/a.xml"_qs,
                                                     u"/abs/b.json"_qs, u"file:///c/d.zip"_qs, u"dodizavudi://done"_qs},
                                                    u"/home/anna/Downloads"_qs);
    EXPECT_EQ(sorted.arguments, QStringList{u"--relaunch"_qs});
    EXPECT_EQ(sorted.files, (QStringList{u"/home/anna/Downloads/export.zip"_qs, u"/home/anna/x/a.xml"_qs,
                                         u"/abs/b.json"_qs, u"/c/d.zip"_qs}));
    EXPECT_EQ(sorted.urls, QStringList{u"dodizavudi://done"_qs});

    // The line break ends the message, so none may appear inside it.
    const QByteArray line = sorted.encode();
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(HandOver::decode(line), sorted);
    // One entry of the wrong type makes the whole message invalid; it is not dropped on its own.
    EXPECT_EQ(HandOver::decode(R"({"arguments": [], "files": [1], "urls": []})"), std::nullopt);
    EXPECT_EQ(HandOver::decode("garbage"), std::nullopt);
}

TEST(SingleInstanceHandOverTest, CarriesTheLaunchersActivationToken)
{
    HandOver withToken;
    withToken.activationToken = u"token-1"_qs;
    EXPECT_EQ(HandOver::decode(withToken.encode()), withToken);
    EXPECT_FALSE(HandOver().encode().contains("token")) << "a launch without one sends none";
    EXPECT_EQ(HandOver::decode(R"({"arguments": [], "files": [], "urls": [], "token": 5})"), std::nullopt);

    // With both variables set the XDG one wins; the X11 one is used once the first is gone, and
    // with neither the token is empty.
    qputenv("XDG_ACTIVATION_TOKEN", "wayland");
    qputenv("DESKTOP_STARTUP_ID", "x11");
    EXPECT_EQ(HandOver::activationTokenFromEnvironment(), u"wayland"_qs);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(HandOver::activationTokenFromEnvironment(), u"x11"_qs);
    qunsetenv("DESKTOP_STARTUP_ID");
    EXPECT_TRUE(HandOver::activationTokenFromEnvironment().isEmpty());
}

} // namespace
