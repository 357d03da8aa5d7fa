/*
 * Covers the opening exchange between the two peers: the request and response with their exact
 * JSON, what decoding insists on, and the check of the peer's protocol version. The messages are
 * written with sorted keys and read back for equality. The version check returns a variant, and
 * its too-old case supplies the error that goes out as an RPC line.
 */
#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Protocol/Hello.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

TEST(Hello, RequestLineListsItsMembersInKeyOrder)
{
    // The braces are positional, and the two protocol numbers are both 1, so swapping them would
    // go unnoticed here.
    const HelloRequest hello{"ch.example.lumo-link", "2.1", 1, 1, "de_CH"};
    // Keys are sorted on both levels, which puts locale between clientVersion and minPeerProtocol
    // although it is the last member. The line ends with a newline.
    EXPECT_EQ(RPCMessage::request(qint64(1), "link.hello", hello.toJSON()).encodeLine(),
              QByteArray(R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"ch.example.lumo-link",)"
                         R"("clientVersion":"2.1","locale":"de_CH","minPeerProtocol":1,"protocol":1}})") +
                  '\n');
    EXPECT_EQ(HelloRequest::fromJSON(hello.toJSON()), hello);
}

TEST(Hello, ResponseRoundTripsAndIsWrittenExactly)
{
    const HelloResponse hello{"ch.example.health",     "0.1",           1, 1, {"day.entries", "link.day.v1"},
                              {{"shared", "/data/x"}}, WriterMode::lumo};
    EXPECT_EQ(
        JSON::write(hello.toJSON()).value(),
        QByteArray(R"({"app":"ch.example.health","appVersion":"0.1","capabilities":["day.entries","link.day.v1"],)"
                   R"("folders":{"shared":"/data/x"},"minPeerProtocol":1,"protocol":1,"writer":"lumo"})"));
    EXPECT_EQ(HelloResponse::fromJSON(hello.toJSON()), hello);
}

TEST(Hello, DecodingNeedsEveryMemberWithItsType)
{
    // The extra member x is ignored, and an empty folders object is enough.
    const char* good =
        R"({"app":"a","appVersion":"1","capabilities":[],"folders":{},"minPeerProtocol":1,"protocol":1,"writer":"app","x":0})";
    EXPECT_TRUE(HelloResponse::fromJSON(JSON::parse(good)).folders.isEmpty());
    // Apart from x, each text differs from the good one in a single point: folders missing, a
    // fractional protocol, an unknown writer, a number among the capabilities, a number as a
    // folder path.
    for (
        const char* bad : {
            R"({"app":"a","appVersion":"1","capabilities":[],"minPeerProtocol":1,"protocol":1,"writer":"app"})",
            R"({"app":"a","appVersion":"1","capabilities":[],"folders":{},"minPeerProtocol":1,"protocol":1.5,"writer":"app"})",
            R"({"app":"a","appVersion":"1","capabilities":[],"folders":{},"minPeerProtocol":1,"protocol":1,"writer":"both"})",
            R"({"app":"a","appVersion":"1","capabilities":[1],"folders":{},"minPeerProtocol":1,"protocol":1,"writer":"app"})",
            R"({"app":"a","appVersion":"1","capabilities":[],"folders":{"s":1},"minPeerProtocol":1,"protocol":1,"writer":"app"})",
        })
        EXPECT_THROW(HelloResponse::fromJSON(JSON::parse(bad)), JSONDecodeError) << bad;
    // Only the locale is missing, and it has no default.
    EXPECT_THROW(
        HelloRequest::fromJSON(JSON::parse(R"({"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1})")),
        JSONDecodeError);
    EXPECT_THROW(HelloRequest::fromJSON(JSON::parse("[]")), JSONDecodeError);
}

TEST(Hello, VersionCheckTable)
{
    using Outcome = VersionCheck::Outcome;
    // A peer is too old when its protocol is below our minimum; a newer one, such as 2 against 1,
    // is fine. The flag just picks which side is named as needing the update, so 0 yields "client"
    // or "app".
    const struct {
        qint64 peer;
        qint64 ownMin;
        bool peerIsClient;
        Outcome outcome;
    } cases[] = {
        {1, 1, true, VersionCheck::Ok{}},
        {2, 1, true, VersionCheck::Ok{}},
        {0, 1, true, VersionCheck::PeerTooOld{"client"}},
        {0, 1, false, VersionCheck::PeerTooOld{"app"}},
        {-5, 1, true, VersionCheck::PeerTooOld{"client"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::checkPeer(c.peer, c.ownMin, c.peerIsClient), c.outcome)
            << c.peer << " " << c.peerIsClient;
}

TEST(Hello, TooOldClientGetsTheProtocolError)
{
    // Needs a name of its own because tooOld points into it. Protocol 0 counts as too old as long
    // as linkMinPeerProtocol is above 0.
    const auto outcome = VersionCheck::checkPeer(0, linkMinPeerProtocol, true);
    const auto* tooOld = std::get_if<VersionCheck::PeerTooOld>(&outcome);
    // Has to stop the test on failure, since the pointer is dereferenced next.
    ASSERT_TRUE(tooOld);
    EXPECT_EQ(
        RPCMessage::error(qint64(1), tooOld->error()).encodeLine(),
        QByteArray(
            R"({"error":{"code":-32001,"data":{"update":"client"},"message":"protocol_too_old"},"id":1,"jsonrpc":"2.0"})") +
            '\n');
}

} // namespace
