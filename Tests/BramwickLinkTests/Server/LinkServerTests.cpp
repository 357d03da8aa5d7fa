/*
 * Runs a link server from the fixture against separate peer programs that talk to it over its Unix
 * socket, and checks what comes back. Lines starting with "!" steer a peer program or carry its
 * own reports, such as "!connected" and "!eof"; the other lines are JSON-RPC. A test waits for
 * "!connected" before it writes, and most go through hello() first, because a connection is not
 * served until it is greeted. Time limits run on the fixture's clock, which tests advance by hand,
 * and many tests end with a fresh peer to show that the server outlived the trouble.
 */
#include "Server/LinkPeerFixture.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "TestSupport/LogCapture.h"

#include <QElapsedTimer>

#include <sys/stat.h>

using namespace LinkTests;
using BramwickLink::SocketServer;

namespace {

// Takes the names in the order they were sent, so a comparison with a list also checks their
// order. Each step is dereferenced unchecked: pass only the answer to a hello that succeeded.
QStringList capabilitiesOf(const JSONValue& answer)
{
    QStringList list;
    for (const JSONValue& item :
         *answer.object()->at(QStringLiteral("result")).object()->at(QStringLiteral("capabilities")).array())
        list.append(*item.string());
    return list;
}

} // namespace

TEST_F(LinkServerFixture, CallerIsGreetedThenServedAndCapabilitiesAreRebuilt)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    // Refused but not fatal: the hello below goes over this same connection and succeeds.
    const JSONValue early = peer.call(R"({"id":7,"jsonrpc":"2.0","method":"app.status"})");
    EXPECT_EQ(errorCode(early), -32600);
    EXPECT_EQ(errorMessage(early), "link.hello required");

    const JSONValue hello = peer.call(
        R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})");
    EXPECT_EQ(capabilitiesOf(hello), QStringList{QStringLiteral("health.sync")}); // no provider: no link capability

    // A repeated hello is an error, yet it does not undo the first one, as the status request
    // after it is still answered.
    const JSONValue again = peer.call(
        R"({"id":2,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})");
    EXPECT_EQ(errorMessage(again), "link.hello already done");

    const JSONValue status = peer.call(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})");
    EXPECT_EQ(status.object()->at(QStringLiteral("result")), (JSONValue::Object{{QStringLiteral("state"), "ready"}}));
    // The refused requests cost no reconnect, so the one connection is all the server counts.
    EXPECT_EQ(server->connectionCount(), 1);
}

TEST_F(LinkServerFixture, OldProtocolHelloLeavesTheConnectionUngreeted)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    // The hello offers protocol 0. The error data names the side that has to update, here the
    // client.
    const JSONValue old = peer.call(
        R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":0,"minPeerProtocol":1,"locale":"de"}})");
    EXPECT_EQ(errorCode(old), -32001);
    EXPECT_EQ(old.object()->at(QStringLiteral("error"))
                                   .object()
                                   ->at(QStringLiteral("data")),
                                        (JSONValue::Object{{QStringLiteral("update"), "client"}}));
    // A failed hello must not count as a greeting, or an outdated client would be served after
    // all.
    EXPECT_EQ(errorMessage(peer.call(R"({"id":2,"jsonrpc":"2.0","method":"app.status"})")), "link.hello required");
}

TEST_F(LinkServerFixture, UntrustedPeerIsClosedBeforeAnyByte)
{
    Platform::LogCapture logs;
    Peer rogue(rogueProgram, socketPath);
    ASSERT_EQ(rogue.readLine(), "!connected");
    // The connect itself succeeds, since the peer can only be judged once the connection exists.
    // The request is sent to show that it gets no answer.
    rogue.write(R"({"id":1,"jsonrpc":"2.0","method":"app.status"})");
    // The server may close before the request is written; either way no answer comes.
    auto ending = rogue.readLine();
    // A failed write is reported on a line of its own ahead of the end of the stream, so the line
    // after it is the one to check.
    if (ending == "!writefailed")
        ending = rogue.readLine();
    EXPECT_EQ(ending, "!eof");
    EXPECT_TRUE(logs.contains(QStringLiteral("Verbindung abgewiesen: Gegenseite nicht vertraut")));
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, SiblingMayOnlyAskForItsMethods)
{
    // Unlike the rogue program this one is let in: it gets error answers instead of a closed
    // connection. What it may call is restricted, and anything else looks like an unknown method
    // (-32601).
    Peer sibling(siblingProgram, socketPath);
    ASSERT_EQ(sibling.readLine(), "!connected");
    EXPECT_EQ(errorCode(sibling.call(R"({"id":1,"jsonrpc":"2.0","method":"app.status"})")), -32601);
    // Without a day or family provider even the hello is unknown to a sibling.
    EXPECT_EQ(
        errorCode(sibling.call(
            R"({"id":2,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})")),
        -32601);
}

TEST_F(LinkServerFixture, OverlongLineGetsAnErrorAndTheConnectionCloses)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.write("!big 1048576"); // with its line feed one byte over the limit
    const JSONValue answer = peer.readJSON();
    EXPECT_EQ(errorCode(answer), -32600);
    EXPECT_EQ(errorMessage(answer), "line too long");
    // No id was read from a line that was given up for its length, so the error carries null.
    EXPECT_TRUE(answer.object()->at(QStringLiteral("id")).isNull());
    EXPECT_EQ(peer.readLine(), "!eof");
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, LineAtTheLimitIsRead)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    // 1048575 bytes and the line feed make 1048576, exactly the limit. One byte more and the test
    // above gets "line too long".
    peer.write("!big 1048575");
    EXPECT_EQ(errorCode(peer.readJSON()), -32700); // read and parsed: not JSON, the connection stays
    peer.hello();
}

TEST_F(LinkServerFixture, DeepNestingIsAParseErrorAndTheConnectionStays)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    // Far below the line limit, so the nesting depth is what gets refused. A parser that recursed
    // without a bound could exhaust the stack here and take the whole server down.
    peer.write("!brackets 100000");
    const JSONValue answer = peer.readJSON();
    EXPECT_EQ(errorCode(answer), -32700);
    EXPECT_EQ(errorMessage(answer), "parse error");
    // The greeting works on the same connection, so a parse error, unlike an overlong line, does
    // not close it.
    peer.hello();
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, ReplayedRequestIdGetsTheFirstOutcomeAndOtherParamsAreRefused)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    // Sent twice byte for byte. The requestId in the params marks the repeat, not the JSON-RPC id,
    // which the calls below show by changing one and keeping the other.
    const QByteArray open =
        R"({"id":5,"jsonrpc":"2.0","method":"app.open","params":{"requestId":"r1","view":"dashboard"}})";
    const JSONValue first = peer.call(open);
    const JSONValue second = peer.call(open);
    EXPECT_EQ(first.object()->at(QStringLiteral("result")), JSONValue(JSONValue::Object{}));
    EXPECT_EQ(first, second);
    // The handler ran once, so the second answer is the remembered outcome of the first.
    EXPECT_EQ(handler->opened, 1);

    // The same requestId with another view is neither replayed nor run: a replay would claim that
    // settings had been opened when it was the dashboard.
    const JSONValue other =
        peer.call(R"({"id":6,"jsonrpc":"2.0","method":"app.open","params":{"requestId":"r1","view":"settings"}})");
    EXPECT_EQ(errorMessage(other), "invalid request");
    EXPECT_EQ(handler->opened, 1);

    // After 600 seconds the outcome is forgotten and the same request counts as new, so the
    // handler runs a second time.
    clock.advance(std::chrono::seconds(600));
    peer.call(open);
    EXPECT_EQ(handler->opened, 2);
}

TEST_F(LinkServerFixture, RequestIdRules)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    struct Case {
        QByteArray params;
        QString message;
    };
    // One byte over the longest requestId accepted; the call after the loop uses exactly 200.
    const QByteArray longId(201, 'a');
    // A missing requestId has its own message, while one that is empty, not a string or too long
    // is invalid. All cases share one connection, so none of these refusals closes it.
    for (const Case& c :
         {Case{R"({"view":"dashboard"})", QStringLiteral("requestId required")},
               Case{R"({"requestId":""})", QStringLiteral("invalid requestId")},
                    Case{R"({"requestId":7})", QStringLiteral("invalid requestId")},
                         Case{R"({"requestId":")" + longId + R"("})", QStringLiteral("invalid requestId")}}) {
        const JSONValue answer = peer.call(R"({"id":9,"jsonrpc":"2.0","method":"app.open","params":)" + c.params + "}");
        EXPECT_EQ(errorMessage(answer), c.message) << c.params.toStdString();
    }
    // Only the requestId rules are at stake: the view is left out and the call still succeeds.
    const JSONValue ok = peer.call(R"({"id":9,"jsonrpc":"2.0","method":"app.open","params":{"requestId":")" +
                                   QByteArray(200, 'b') + R"("}})");
    EXPECT_FALSE(errorCode(ok));
}

TEST_F(LinkServerFixture, UngreetedConnectionIsClosedAfterTenSeconds)
{
    Peer quiet(peerProgram, socketPath);
    ASSERT_EQ(quiet.readLine(), "!connected");
    Peer greeted(peerProgram, socketPath);
    ASSERT_EQ(greeted.readLine(), "!connected");
    greeted.hello();
    // "!connected" only tells that the peer's side is connected, which can happen before the
    // server accepts. If the clock moved before both were counted, the quiet connection could
    // start its ten seconds afterwards and stay open.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return server->connectionCount() == 2; }));
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(quiet.readLine(), "!eof");
    // The limit is for the greeting alone: a greeted connection may be just as old and is still
    // served.
    EXPECT_FALSE(errorCode(greeted.call(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})")));
}

TEST_F(LinkServerFixture, PeerThatStopsReadingIsClosedAtTheOutputLimit)
{
    Platform::LogCapture logs;
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    // Reading has to stop before the flood starts, so that the answers pile up on the server's
    // side.
    peer.write("!stopread");
    peer.write("!flood 150000");
    EXPECT_TRUE(TestSupport::waitUntil(
        [&logs] { return logs.contains(QStringLiteral("Ausgangs-Warteschlange über 4 MB, Verbindung geschlossen")); },
        std::chrono::seconds(30)));
    // The log line alone does not prove that the connection is gone, so the count must drop to
    // zero too.
    EXPECT_TRUE(TestSupport::waitUntil([this] { return server->connectionCount() == 0; }, std::chrono::seconds(10)));
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, OnePeersIdleSocketsNeverLockAnotherPeerOut)
{
    Platform::LogCapture logs;
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.write("!many 300");
    const QByteArray closed = peer.readLine(std::chrono::seconds(10));
    ASSERT_TRUE(closed.startsWith("!closed ")) << closed.toStdString();
    // The 300 new sockets and the first connection make 301 from one program. The server keeps
    // perPeer of them and closes the rest. The 8 skips the text "!closed ".
    EXPECT_EQ(closed.mid(8).toInt(), 300 + 1 - BramwickLink::LinkServer::Limits().perPeer);
    int warnings = 0;
    for (const Platform::LogRecord& record : logs.records())
        warnings += record.message == u"Zu viele Verbindungen, weitere werden geschlossen";
    // Many connections are turned away but one warning is logged, so a peer cannot fill the log
    // this way.
    EXPECT_EQ(warnings, 1);

    // The other program is served while the first one's sockets are still held.
    Peer sibling(siblingProgram, socketPath);
    ASSERT_EQ(sibling.readLine(), "!connected");
    // An error answer is enough here: a connection over the limit would have been closed without
    // one.
    EXPECT_EQ(errorCode(sibling.call(R"({"id":1,"jsonrpc":"2.0","method":"app.status"})")), -32601);

    peer.write("!release");
    // What may remain is the first peer's original connection and the sibling's.
    EXPECT_TRUE(TestSupport::waitUntil([this] { return server->connectionCount() <= 2; }));
    expectFreshPeerServed();
}

// A peer that pipelines far more than it is answered at once: the GUI thread keeps its turns, the
// others are still served, and what is read ahead stays within the connection's watermarks.
TEST_F(LinkServerFixture, AFloodFromOnePeerLeavesTheEventLoopFreeAndOthersServed)
{
    Peer flooder(peerProgram, socketPath);
    ASSERT_EQ(flooder.readLine(), "!connected");
    flooder.hello();
    TestSupport::LoopWatch watch;
    // Taken after the greeting, so the growth measured below belongs to the flood and the second
    // peer.
    const qint64 residentBefore = TestSupport::LoopWatch::residentBytes();
    flooder.write("!pipeline 200000");

    // Connects, greets and asks before any of the flooder's result is read, so it has to be served
    // in between.
    Peer other(peerProgram, socketPath);
    ASSERT_EQ(other.readLine(), "!connected");
    other.hello();
    EXPECT_FALSE(errorCode(other.call(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})")));

    EXPECT_EQ(flooder.readLine(std::chrono::seconds(120)), "!answered 200000");
    EXPECT_LT(watch.longestGap(), std::chrono::milliseconds(100));
    EXPECT_LT(watch.largestResidentBytes() - residentBefore, 64 * 1024 * 1024);
}

// One request at a time, far more than a turn of the event loop takes: every one is answered.
TEST_F(LinkServerFixture, RequestsOneAfterAnotherAreAllAnswered)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    // Three times the quota of one turn, so a count of lines that was not started afresh would
    // stall the loop before it ends.
    for (int i = 0; i < 3 * BramwickLink::LinkConnection::linesPerTurn; ++i)
        ASSERT_FALSE(errorCode(peer.call(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})"))) << i;
}

// Sparse files: large to read, nothing on disk. A program the table does not name is refused from
// its path alone, and a named one too large to hash from its size: both well before a hash of the
// unnamed one could finish.
TEST_F(LinkServerFixture, AnUnnamedOrOversizedProgramIsRefusedWithoutReadingIt)
{
    // Growing the file leaves the program at its start intact, so it can still be run. Both files
    // are resized before a peer runs them, as Linux does not let a running executable be written
    // to.
    ASSERT_TRUE(QFile::resize(rogueProgram, 128 * 1024 * 1024));
    QElapsedTimer hashing;
    hashing.start();
    // The hash is thrown away; only the time it takes on this machine is wanted, as a yardstick
    // for the refusals below.
    Platform::ExecutableTrust::sha256OfFile(rogueProgram);
    const qint64 hashMs = hashing.elapsed();
    // 4LL keeps the product out of int: 4 * 1024 * 1024 * 1024 is 4294967296, more than 32 bits
    // with a sign can hold.
    ASSERT_TRUE(QFile::resize(siblingProgram, 4LL * 1024 * 1024 * 1024));

    for (const QString& program : {rogueProgram, siblingProgram}) {
        // A new capture for each program, so the message logged for the first cannot pass for the
        // second's.
        Platform::LogCapture logs;
        QElapsedTimer elapsed;
        elapsed.start();
        Peer peer(program, socketPath);
        ASSERT_EQ(peer.readLine(), "!connected");
        EXPECT_EQ(peer.readLine(), "!eof");
        // Half the time of hashing 128 MiB. The 4 GiB file is 32 times as large, so hashing it
        // would go far beyond this bound.
        EXPECT_LT(elapsed.elapsed(), hashMs / 2) << program.toStdString();
        EXPECT_TRUE(logs.contains(QStringLiteral("Verbindung abgewiesen: Gegenseite nicht vertraut")));
    }
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, BroadcastReachesOnlyGreetedCallers)
{
    Peer greeted(peerProgram, socketPath);
    ASSERT_EQ(greeted.readLine(), "!connected");
    greeted.hello();
    Peer ungreeted(peerProgram, socketPath);
    ASSERT_EQ(ungreeted.readLine(), "!connected");
    // Both must be known to the server before the broadcast, or the silence of the ungreeted one
    // would prove nothing.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return server->connectionCount() == 2; }));
    server->broadcast(QStringLiteral("data.changed"), JSONValue::Object{{QStringLiteral("kind"), "health"}});
    const JSONValue event = greeted.readJSON();
    EXPECT_EQ(event.object()->at(QStringLiteral("method")), JSONValue("event"));
    // An empty line here means that nothing arrived within 300 ms.
    EXPECT_EQ(ungreeted.readLine(std::chrono::milliseconds(300)), QByteArray());
}

TEST_F(LinkServerFixture, StopClosesEveryConnectionAndFreesTheName)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    server->stop();
    // Stopping twice is allowed, and the second call changes nothing.
    server->stop();
    EXPECT_EQ(peer.readLine(), "!eof");
    EXPECT_FALSE(QFile::exists(socketPath));
    // Only the socket file goes; the lock file stays behind, and its presence alone does not block
    // the next server.
    EXPECT_TRUE(QFile::exists(BramwickLinkCore::LinkPaths::lockURL(socketPath)));
    // Same name and folders as the fixture's server, so it can only listen if stop() has given the
    // name up.
    SocketServer other(QStringLiteral("health"), dir.filePath(QStringLiteral("home")),
                                                              dir.filePath(QStringLiteral("fallback")));
    EXPECT_EQ(other.start([](auto, auto) {}).kind, SocketServer::StartResult::Kind::listening);
}

TEST_F(LinkServerFixture, SecondServerOfTheSameNameIsAlreadyRunning)
{
    SocketServer second(QStringLiteral("health"), dir.filePath(QStringLiteral("home")),
                                                               dir.filePath(QStringLiteral("fallback")));
    EXPECT_EQ(second.start([](auto, auto) {}).kind, SocketServer::StartResult::Kind::alreadyRunning);
    // The server that comes second must leave the socket file of the running one in place, or new
    // peers could no longer reach it.
    EXPECT_TRUE(QFile::exists(socketPath));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Starting a server that already listens returns the path in use, and it goes on serving.
    EXPECT_EQ(server->start().socketPath, socketPath);
    expectFreshPeerServed();
}

TEST_F(LinkServerFixture, TheSixtyFifthRequestInFlightIsRefusedForThatConnectionOnly)
{
    Peer busy(peerProgram, socketPath);
    ASSERT_EQ(busy.readLine(), "!connected");
    busy.hello();
    // The ids run from 100 to 164. The handler keeps these requests unanswered, so all of them are
    // in flight together.
    for (int i = 0; i < 65; ++i)
        busy.write(R"({"id":)" + QByteArray::number(100 + i) + R"(,"jsonrpc":"2.0","method":"test.hold"})");
    // The first 64 are held, so the first line to arrive is the refusal of the last one, id 100 +
    // 64 = 164.
    const JSONValue refused = busy.readJSON();
    EXPECT_EQ(errorCode(refused), -32003);
    EXPECT_EQ(errorMessage(refused), "too many requests");
    EXPECT_EQ(refused.object()->at(QStringLiteral("id")), JSONValue(164));
    EXPECT_EQ(handler->held.size(), 64);
    // Nor is one answered at once while they are.
    EXPECT_EQ(errorMessage(busy.call(immediateRequest(2))), "too many requests");

    Peer other(peerProgram, socketPath);
    ASSERT_EQ(other.readLine(), "!connected");
    other.hello();
    EXPECT_FALSE(errorCode(other.call(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})")));
    handler->releaseAll();
    for (int i = 0; i < 64; ++i)
        EXPECT_FALSE(errorCode(busy.readJSON()));
    // With the held requests answered their places are free again, so the refusals were not
    // lasting.
    EXPECT_FALSE(errorCode(busy.call(immediateRequest(3))));
}
