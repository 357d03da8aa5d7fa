/*
 * Starts fake peer processes against a server that has a day provider and an update responder, and
 * checks what a sibling and the caller each get from it. The fixture replaces the plain server of
 * its base with one holding both providers. A test then waits for the peer's "!connected" line,
 * sends the hello and compares the JSON replies. The update responder is shared with the server,
 * so a test can see what was reported back to it.
 */
#include "SampleEntries.h"
#include "Server/LinkPeerFixture.h"

#include "BramwickLinkCore/Protocol/LinkUpdate.h"

using namespace LinkTests;
using namespace BramwickLinkCore;

namespace {

class OneNight : public LinkDayEntriesProvider {
public:
    QString appID() const override { return QStringLiteral("ch.bramwick.health"); }
    QString appVersion() const override { return QStringLiteral("2.1"); }
    QCoro::Task<QList<LinkDayEntry>> dayEntries(LinkDay) override
    {
        // The requested day is ignored, so the entry dated 1 January 2026 also answers "today".
        co_return QList<LinkDayEntry>{LinkTests::sampleNight()};
    }
};

class Update : public LinkUpdateResponder {
public:
    QCoro::Task<LinkUpdateAnswer> prepareUpdate() override { co_return LinkUpdateAnswer::busy; }
    QCoro::Task<> answerSent(LinkUpdateAnswer answer) override
    {
        sent = answer;
        co_return;
    }
    // Empty until answerSent() runs, which tells "not reported yet" apart from a reported busy.
    std::optional<LinkUpdateAnswer> sent;
};

const QByteArray siblingHello =
    R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})";

} // namespace

class LinkDispatcherRoutes : public LinkServerFixture {
protected:
    void SetUp() override
    {
        // The base copies the peer programs and fills the trust table that startServer() passes
        // on; its own server has no providers and is dropped before the second one starts on the
        // same directories.
        LinkServerFixture::SetUp();
        server.reset();
        startServer({.day = std::make_shared<OneNight>(), .update = update});
    }
    std::shared_ptr<Update> update = std::make_shared<Update>();
};

TEST_F(LinkDispatcherRoutes, SiblingGetsItsOwnHelloAndRedactedDayEntries)
{
    Peer sibling(siblingProgram, socketPath);
    ASSERT_EQ(sibling.readLine(), "!connected");
    const JSONValue hello = sibling.call(siblingHello);
    const JSONValue::Object& result = *hello.object()->at(QStringLiteral("result")).object();
    // FakeHandler also lists "health.sync", and its app is "health"; a sibling sees neither, and
    // the app ID comes from OneNight.
    EXPECT_EQ(result.at(QStringLiteral("capabilities")), JSONValue(JSONValue::Array{"link.day.v1"}));
    EXPECT_EQ(result.at(QStringLiteral("app")), JSONValue("ch.bramwick.health"));
    EXPECT_EQ(result.at(QStringLiteral("writer")), JSONValue("app"));
    EXPECT_EQ(result.at(QStringLiteral("folders")), JSONValue(JSONValue::Object{}));

    const JSONValue day =
        sibling.call(R"({"id":2,"jsonrpc":"2.0","method":"day.entries","params":{"day":"today","requestId":5}})");
    const JSONValue::Array& entries =
        *day.object()->at(QStringLiteral("result")).object()->at(QStringLiteral("entries")).array();
    ASSERT_EQ(entries.size(), 1u);
    // sampleNight() sets detail to "6h00", so its absence here shows that it was removed on the
    // way.
    EXPECT_FALSE(entries[0].object()->contains(QStringLiteral("detail")));
    for (const QByteArray& params : {QByteArray(R"({"day":"tomorrow"})"), QByteArray("{}"), QByteArray("null")})
        EXPECT_EQ(errorCode(sibling.call(R"({"id":3,"jsonrpc":"2.0","method":"day.entries","params":)" + params + "}")),
                  -32602);
    EXPECT_EQ(errorCode(sibling.call(R"({"id":4,"jsonrpc":"2.0","method":"family.status"})")), -32601);
}

TEST_F(LinkDispatcherRoutes, SiblingLocaleMustBeShortAndPlain)
{
    // The doubled backslash sends a JSON escape, which decodes to a tab or newline inside the
    // locale; a raw control character would make the line invalid JSON instead.
    for (const QByteArray& locale : {QByteArray(201, 'a'), QByteArray("de\\tCH"), QByteArray("de\\n")}) {
        Peer sibling(siblingProgram, socketPath);
        ASSERT_EQ(sibling.readLine(), "!connected");
        QByteArray hello = siblingHello;
        // The pattern must match siblingHello exactly, otherwise the valid locale stays and no
        // error comes back.
        hello.replace(QByteArray(R"("locale":"de")"), QByteArray(R"("locale":")" + locale + '"'));
        EXPECT_EQ(errorCode(sibling.call(hello)), -32602) << locale.toStdString();
    }
}

TEST_F(LinkDispatcherRoutes, CallerCapabilitiesEndWithWhatTheServerOffers)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    const JSONValue hello = peer.call(siblingHello);
    // FakeHandler lists "link.day.v1" twice, yet it appears once.
    EXPECT_EQ(hello.object()->at(QStringLiteral("result"))
                                     .object()
                                     ->at(QStringLiteral("capabilities")),
                                          JSONValue(JSONValue::Array{"health.sync", "link.day.v1", "link.update.v1"}));
    const JSONValue answer = peer.call(R"({"id":2,"jsonrpc":"2.0","method":"app.prepareUpdate"})");
    EXPECT_EQ(answer.object()->at(QStringLiteral("result")), toJSON(LinkUpdateAnswer::busy));
    // The report may come after the peer has its answer, so this waits for it.
    EXPECT_TRUE(TestSupport::waitUntil([this] { return update->sent == LinkUpdateAnswer::busy; }));
}
