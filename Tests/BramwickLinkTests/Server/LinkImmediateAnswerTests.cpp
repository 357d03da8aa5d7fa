#include "Server/LinkPeerFixture.h"

#include <QFile>

#include <chrono>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace LinkTests;
using namespace std::chrono_literals;

namespace {

const QByteArray helloRequest =
    R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})";

const JSONValue publishedFirst = JSONValue::Object{{QStringLiteral("n"), 1}};

std::optional<JSONValue> resultOf(const JSONValue& answer)
{
    const JSONValue::Object* object = answer.object();
    if (!object || !object->contains(QStringLiteral("result")))
        return std::nullopt;
    return object->at(QStringLiteral("result"));
}

// A client in this process, read without running the event loop when asked: what it gets then was
// answered off the GUI thread.
class OwnClient {
public:
    explicit OwnClient(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~OwnClient() { ::close(m_fd); }

    bool connected() const { return m_connected; }
    void send(const QByteArray& line)
    {
        const QByteArray bytes = line + '\n';
        ASSERT_EQ(::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }
    // The next line within `limit`; while the event loop runs, or with the GUI thread kept busy.
    std::optional<JSONValue> answerWithin(std::chrono::milliseconds limit, bool runLoop)
    {
        const auto complete = [this] {
            char buffer[4096];
            for (ssize_t got; (got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                m_received.append(buffer, got);
            return m_received.contains('\n');
        };
        if (runLoop) {
            TestSupport::waitUntil(complete, limit);
        } else {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            for (auto left = limit; !complete() && left > 0ms;
                 left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now())) {
                pollfd p{m_fd, POLLIN, 0};
                ::poll(&p, 1, int(left.count()));
            }
        }
        const qsizetype end = m_received.indexOf('\n');
        if (end < 0)
            return std::nullopt;
        const QByteArray line = m_received.left(end);
        m_received.remove(0, end + 1);
        return BramwickLinkCore::JSON::parse(line);
    }

private:
    int m_fd;
    bool m_connected = false;
    QByteArray m_received;
};

} // namespace

// While the GUI thread does not come back to its event loop, the I/O thread still answers what the
// handler answers at once, from what the GUI thread last published; anything else waits for it.
TEST_F(LinkServerFixture, AnImmediateAnswerNeedsNothingOfTheGuiThread)
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    trust = Platform::ExecutableTrust({{callerIdentifier(), {self, Platform::ExecutableTrust::sha256OfFile(self)}}});
    server.reset();
    startServer();
    OwnClient client(socketPath);
    ASSERT_TRUE(client.connected());
    client.send(helloRequest);
    const std::optional<JSONValue> greeted = client.answerWithin(5s, true);
    ASSERT_TRUE(greeted && resultOf(*greeted));

    client.send(immediateRequest(2));
    const std::optional<JSONValue> atOnce = client.answerWithin(5s, false);
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(resultOf(*atOnce), publishedFirst);
    EXPECT_EQ(handler->immediateCalls, 0);

    client.send(R"({"id":3,"jsonrpc":"2.0","method":"app.status"})");
    EXPECT_EQ(client.answerWithin(300ms, false), std::nullopt) << "app.status needs the GUI thread";
    const std::optional<JSONValue> status = client.answerWithin(5s, true);
    ASSERT_TRUE(status);
    EXPECT_EQ(resultOf(*status), JSONValue(JSONValue::Object{{QStringLiteral("state"), "ready"}}));

    handler->published->publish(R"({"n":2})");
    client.send(immediateRequest(4));
    const std::optional<JSONValue> republished = client.answerWithin(5s, false);
    ASSERT_TRUE(republished);
    EXPECT_EQ(resultOf(*republished), JSONValue(JSONValue::Object{{QStringLiteral("n"), 2}}));
}

// A handler that would answer every method at once still gets only those that the dispatcher hands
// to call() without a request id from a greeted caller; the rest get the dispatcher's own answers.
TEST_F(LinkServerFixture, OnlyWhatCallAnswersIsAnsweredAtOnce)
{
    handler->alsoAtOnce = {
        QStringLiteral("link.hello"),  QStringLiteral("app.status"),     QStringLiteral("app.open"),
                                                                                        QStringLiteral("app.ask"),     QStringLiteral("link.setWriter"), QStringLiteral("app.prepareUpdate"),
                                                                                                                                                                        QStringLiteral("day.entries"), QStringLiteral("family.status"),  QStringLiteral("notices.watch"),
                                                                                                                                                                                                                                                        QStringLiteral("search.query")};
    server.reset();
    startServer();

    Peer early(peerProgram, socketPath);
    ASSERT_EQ(early.readLine(), "!connected");
    EXPECT_EQ(errorMessage(early.call(immediateRequest(1))), "link.hello required");
    Peer sibling(siblingProgram, socketPath);
    ASSERT_EQ(sibling.readLine(), "!connected");
    EXPECT_EQ(errorMessage(sibling.call(immediateRequest(1))), "method not found");

    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.hello();
    struct Case {
        QByteArray method;
        QByteArray params;
        QString answer; // an error's message, or the result as JSON
    };
    const Case cases[] = {
        {"link.hello", "null", "link.hello already done"},
        {"app.status", "null", R"({"state":"ready"})"},
        {"app.open", R"({"view":"dashboard"})", "requestId required"},
        {"link.setWriter", R"({"writer":"app"})", "requestId required"},
        {"app.ask", R"({"question":"q"})", "method not found"},
        {"app.prepareUpdate", "null", "method not found"},
        {"day.entries", R"({"day":"today"})", "method not found"},
        {"family.status", "null", "method not found"},
        {"notices.watch", R"({"session":"s"})", "method not found"},
        {"search.query", R"({"query":"q"})", "method not found"},
        // Unreadable for JSON::parse: too small a number, too deep.
        {"test.immediate", R"({"x":1e-400})", "parse error"},
        {"test.immediate", QByteArray(65, '[') + QByteArray(65, ']'), "parse error"},
    };
    for (const Case& c : cases) {
        const JSONValue answer =
            peer.call(R"({"id":5,"jsonrpc":"2.0","method":")" + c.method + R"(","params":)" + c.params + "}");
        const std::optional<JSONValue> result = resultOf(answer);
        if (result)
            EXPECT_EQ(QString::fromUtf8(BramwickLinkCore::JSON::write(*result).value_or("?")), c.answer)
                << c.method.toStdString();
        else
            EXPECT_EQ(errorMessage(answer), c.answer) << c.method.toStdString();
    }

    // With a request id the first outcome is kept for the repeat: the call runs once, on the GUI thread.
    const QByteArray withRequestId = R"({"id":6,"jsonrpc":"2.0","method":"test.immediate","params":{"requestId":"r"}})";
    EXPECT_EQ(resultOf(peer.call(withRequestId)), publishedFirst);
    EXPECT_EQ(resultOf(peer.call(withRequestId)), publishedFirst);
    EXPECT_EQ(handler->immediateCalls, 1);
    EXPECT_EQ(resultOf(peer.call(immediateRequest(7))), publishedFirst);
    EXPECT_EQ(handler->immediateCalls, 1) << "answered at once";
}

// An immediate answer never overtakes one the dispatcher gives in line order (the hello's, a parse
// error's), while it may overtake requests that are still running.
TEST_F(LinkServerFixture, ImmediateAnswersKeepTheirPlaceInLine)
{
    Peer peer(peerProgram, socketPath);
    ASSERT_EQ(peer.readLine(), "!connected");
    peer.write(helloRequest + '\n' + immediateRequest(2) + "\nnot json\n" + immediateRequest(3));
    EXPECT_EQ(peer.readJSON().object()->at(QStringLiteral("id")), JSONValue(1));
    EXPECT_EQ(peer.readJSON().object()->at(QStringLiteral("id")), JSONValue(2));
    EXPECT_EQ(errorMessage(peer.readJSON()), "parse error");
    EXPECT_EQ(peer.readJSON().object()->at(QStringLiteral("id")), JSONValue(3));

    peer.write(R"({"id":4,"jsonrpc":"2.0","method":"test.hold"})");
    ASSERT_TRUE(TestSupport::waitUntil([this] { return handler->held.size() == 1; }));
    peer.write("not json\n" + immediateRequest(5));
    EXPECT_EQ(errorMessage(peer.readJSON()), "parse error");
    EXPECT_EQ(peer.readJSON().object()->at(QStringLiteral("id")), JSONValue(5));
    handler->releaseAll();
    EXPECT_EQ(peer.readJSON().object()->at(QStringLiteral("id")), JSONValue(4));
}
