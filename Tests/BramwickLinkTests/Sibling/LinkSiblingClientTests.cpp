/*
 * Checks how a sibling client asks the other apps of the family for their status and day entries,
 * using a real sibling program as the server. The client first asks whether the app is installed
 * and running, then tries its socket in the home folder and the one in the fallback folder, and
 * believes only a program that its verifier admits. The tests replace the two checks with fixed
 * answers and choose the server's behaviour by a mode word. No usable answer gives a state without
 * status, not a failure.
 */
#include "BramwickLink/Sibling/LinkSiblingClient.h"

#include "BramwickLinkCore/Files/LinkPaths.h"

#include "Server/LinkPeerFixture.h"

#include <QElapsedTimer>

#include <sys/stat.h>

using namespace LinkTests;
using namespace BramwickLink;
using namespace BramwickLinkCore;

namespace {

// Fixed answers for the installed and running checks, so the tests do not depend on what this
// machine has or runs.
QCoro::Task<bool> yes(QString) { co_return true; }
QCoro::Task<bool> no(QString) { co_return false; }

// The bundle id is the key into the trust table and the short name leads to the socket paths.
const LinkFamilyMember notes{QStringLiteral("notes"), QStringLiteral("ch.bramwick.notes"), QStringLiteral("notes"),
                                                                                                          true};

} // namespace

// Prepares both socket folders, starts sibling programs in them on demand and builds clients that
// trust just one of these programs. The processes are kept until TearDown, so servers started
// earlier in a test are still running later in it.
class LinkSiblingClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = dir.filePath(QStringLiteral("home"));
        fallback = dir.filePath(QStringLiteral("fb"));
        sibling = QStringLiteral(DZ_LINK_SIBLING);
        foreign = dir.filePath(QStringLiteral("foreign-sibling"));
        // The same bytes at another path: its hash matches the trusted program, so only the path
        // gives it away.
        QFile::copy(sibling, foreign);
        const QStringList candidates = LinkPaths::socketCandidates(*notes.shortName, home, fallback);
        primary = candidates.first();
        secondary = candidates.last();
        // The client passes over a socket in a folder that is open to others, so both folders are
        // created private up front.
        for (const QString& path : candidates)
            BramwickLink::SocketServer::prepareFolder(QFileInfo(path).path());
    }

    // Serves `socket` as the member (or as a stranger) in the given mode.
    void serve(const QString& program, const QString& socket, const QString& mode)
    {
        auto process = std::make_unique<QProcess>();
        process->start(program, {socket, mode});
        // Waits up to five seconds for the program's first output, so that a client is not sent
        // before the server had time to start.
        process->waitForReadyRead(5000);
        processes.push_back(std::move(process));
    }

    LinkSiblingClient client(LinkSiblingSystem system = {yes, yes, LinkSiblingSocket::connect}) const
    {
        // The table holds one entry, the sibling program's own path and hash, filed under the
        // member's bundle id.
        const Platform::ExecutableTrust trust(
            {{notes.bundleID, {sibling, Platform::ExecutableTrust::sha256OfFile(sibling)}}});
        return LinkSiblingClient(QStringLiteral("ch.bramwick.health"), QStringLiteral("1.0"), PeerVerifier(testPolicy(), trust), home, fallback,
                                                  std::move(system), LinkFamilyDirectory(FamilyPrefixes::fromBundle()));
    }

    void TearDown() override
    {
        for (auto& process : processes) {
            process->kill();
            // Waits for the end of each process, so that none still runs when the temporary folder
            // is removed.
            process->waitForFinished();
        }
    }

    QTemporaryDir dir;
    QString home, fallback, sibling, foreign, primary, secondary;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(LinkSiblingClientTest, OutcomesOfTheInstalledAndRunningChecks)
{
    EXPECT_EQ(TestSupport::runTask(client({no, yes, LinkSiblingSocket::connect}).status(notes, QStringLiteral("de"))),
                                   LinkSiblingState::notInstalled());
    EXPECT_EQ(TestSupport::runTask(client({yes, no, LinkSiblingSocket::connect}).status(notes, QStringLiteral("de"))),
                                   LinkSiblingState::closed());
    // Running but no socket: running without status, never unreachable.
    EXPECT_EQ(TestSupport::runTask(client().status(notes, QStringLiteral("de"))), LinkSiblingState::running());
    LinkFamilyMember unsafe = notes;
    // A short name like this would lead out of the link folder. No socket is asked, and the app
    // counts as running without status.
    unsafe.shortName = QStringLiteral("../x");
    EXPECT_EQ(TestSupport::runTask(client().status(unsafe, QStringLiteral("de"))), LinkSiblingState::running());
}

TEST_F(LinkSiblingClientTest, TrustedSiblingAnswersWithItsCleanedStatus)
{
    serve(sibling, primary, QStringLiteral("ok"));
    const LinkSiblingState state = TestSupport::runTask(client().status(notes, QStringLiteral("de")));
    EXPECT_EQ(state, LinkSiblingState::running(LinkFamilyStatus{true, QStringLiteral("Zwei Termine")}));
}

TEST_F(LinkSiblingClientTest, ForeignSocketIsUnreachableUnlessTheRealAppAnswersOnTheFallback)
{
    serve(foreign, primary, QStringLiteral("ok"));
    // Something listens but is not the app, which is told apart from no socket at all, where the
    // state is running.
    EXPECT_EQ(TestSupport::runTask(client().status(notes, QStringLiteral("de"))), LinkSiblingState::unreachable());
    EXPECT_FALSE(TestSupport::runTask(client().dayEntries(notes, LinkDay::today)));
    // The foreign program still holds the first socket, so the client has to go on to the second
    // after refusing it.
    serve(sibling, secondary, QStringLiteral("ok"));
    EXPECT_EQ(TestSupport::runTask(client().status(notes, QStringLiteral("de"))).status->summary,
                                   QStringLiteral("Zwei Termine"));
}

// A socket in a folder that others may enter could be anyone's: the client does not knock there,
// whatever serves it.
TEST_F(LinkSiblingClientTest, ASocketOutsideAPrivateFolderIsNotAsked)
{
    // The server is the trusted program, so the folder's mode is the only thing that can keep the
    // client away.
    serve(sibling, primary, QStringLiteral("ok"));
    const QString folder = QFileInfo(primary).path();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(TestSupport::runTask(client().status(notes, QStringLiteral("de"))), LinkSiblingState::running());
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The same server gives its status once the folder is private again, so it was there all
    // along.
    EXPECT_TRUE(TestSupport::runTask(client().status(notes, QStringLiteral("de"))).status);
}

TEST_F(LinkSiblingClientTest, ServersThatMisbehaveGiveNoStatusWithinTheDeadline)
{
    for (const QString& mode :
         {QStringLiteral("error"), QStringLiteral("proto0"), QStringLiteral("slow"), QStringLiteral("trickle")}) {
        // The server of the previous round still runs and its socket file is still there; it is
        // removed so that the next one can take the path.
        QFile::remove(primary);
        serve(sibling, primary, mode);
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(TestSupport::runTask(client().status(notes, QStringLiteral("de"))), LinkSiblingState::running())
                  << mode.toStdString();
        EXPECT_LT(elapsed.elapsed(), 2500)
            << mode.toStdString(); // one shared deadline of 1 s, however the bytes trickle
        // Day entries come back as no value at all, which differs from an empty list of entries.
        EXPECT_FALSE(TestSupport::runTask(client().dayEntries(notes, LinkDay::today))) << mode.toStdString();
    }
}

TEST_F(LinkSiblingClientTest, EventsBeforeTheAnswerAreSkippedAndDayEntriesAreRedacted)
{
    serve(sibling, primary, QStringLiteral("events"));
    EXPECT_TRUE(TestSupport::runTask(client().status(notes, QStringLiteral("de"))).status);
    const std::optional<QList<LinkDayEntry>> entries = TestSupport::runTask(client().dayEntries(notes, LinkDay::today));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1); // the malformed one is skipped
    // The sibling's own title is replaced by the general one for the kind of entry, and its detail
    // is dropped.
    EXPECT_EQ(entries->first().title, siblingTitle(LinkDayEntry::Kind::meeting));
    EXPECT_FALSE(entries->first().detail);
}

TEST_F(LinkSiblingClientTest, OwnAppIsNeverAskedAndTheAssistantOnlyForStatus)
{
    const LinkFamilyDirectory directory(FamilyPrefixes::fromBundle());
    // This client poses as the directory's first app. Both checks say yes for everyone, so an app
    // missing from the result was left out on purpose and not for being absent.
    const LinkSiblingClient own(directory.apps().first().bundleID,
                                QStringLiteral("1.0"), PeerVerifier(testPolicy(), {}), home, fallback,
                                               {yes, yes, LinkSiblingSocket::connect}, directory);
    const QHash<QString, LinkSiblingState> states = TestSupport::runTask(own.statusOfAll(QStringLiteral("de")));
    EXPECT_TRUE(states.contains(directory.lumo().key));
    EXPECT_FALSE(states.contains(directory.apps().first().key));
    // One fewer for the own app and one more for the lumo entry, so the sum is the number of apps
    // again.
    EXPECT_EQ(states.size(), directory.apps().size());
    // Nothing serves a socket here, and apps that give no entries are left out of the result
    // instead of being listed empty.
    EXPECT_TRUE(TestSupport::runTask(own.dayEntriesOfAll(LinkDay::today)).isEmpty());
}
