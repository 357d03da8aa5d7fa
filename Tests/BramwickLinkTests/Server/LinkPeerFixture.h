#pragma once

#include "BramwickLink/Server/LinkServer.h"
#include "BramwickLink/Server/Published.h"

#include "BramwickLinkCore/Protocol/TrustPolicy.h"

#include "Platform/Completion.h"
#include "Platform/SystemLog.h"
#include "TestSupport/ManualClock.h"

#include "TestSupport/LoopWatch.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace LinkTests {

using BramwickLinkCore::JSONValue;

inline BramwickLinkCore::TrustPolicy testPolicy()
{
    return BramwickLinkCore::TrustPolicy(
        {QStringLiteral("ABCDE12345"), BramwickLinkCore::FamilyPrefixes::fromBundle(), {}});
}

inline QString callerIdentifier() { return *testPolicy().allowedCallers().begin(); }
inline QString siblingIdentifier() { return *testPolicy().allowedSiblings().begin(); }

inline int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// A handler that answers from fixed values and counts what it was asked to do. "test.immediate"
// answers what `published` holds, on the I/O thread too; so do the methods of `alsoAtOnce` there,
// as no real handler would, to show what the server takes there. Both are read when the server is made.
class FakeHandler : public BramwickLink::LinkAppHandler {
public:
    QCoro::Task<BramwickLinkCore::HelloResponse> hello(BramwickLinkCore::HelloRequest) override
    {
        BramwickLinkCore::HelloResponse response;
        response.app = QStringLiteral("health");
        response.appVersion = QStringLiteral("1.0");
        response.capabilities = {QStringLiteral("health.sync"), QStringLiteral("link.day.v1"),
                                                                               QStringLiteral("link.day.v1")};
        co_return response;
    }
    QCoro::Task<JSONValue> status() override { co_return JSONValue::Object{{QStringLiteral("state"), "ready"}}; }
    QCoro::Task<> open(std::optional<QString>, std::optional<QString>) override
    {
        ++opened;
        co_return;
    }
    QCoro::Task<BramwickLinkCore::WriterRecord> setWriter(BramwickLinkCore::WriterMode mode) override
    {
        co_return BramwickLinkCore::WriterRecord{mode, std::nullopt, std::nullopt};
    }

    // "test.hold" waits until the test releases every held call.
    QCoro::Task<JSONValue> call(QString method, std::optional<JSONValue> params) override
    {
        if (method == u"test.immediate") {
            ++immediateCalls;
            co_return BramwickLinkCore::JSON::parse(*published->read());
        }
        if (method != u"test.hold")
            co_return co_await LinkAppHandler::call(method, params);
        auto gate = std::make_shared<Platform::Completion<bool>>();
        held.append(gate);
        co_await gate->wait();
        co_return JSONValue::Object{};
    }
    void releaseAll()
    {
        for (const auto& gate : std::exchange(held, {}))
            gate->complete(true);
    }
    ImmediateAnswer immediateAnswer() const override
    {
        return [published = published, also = alsoAtOnce](const QString& method) -> std::optional<QByteArray> {
            if (method != u"test.immediate" && !also.contains(method))
                return std::nullopt;
            return *published->read();
        };
    }

    std::shared_ptr<BramwickLink::Published<QByteArray>> published =
        std::make_shared<BramwickLink::Published<QByteArray>>(R"({"n":1})");
    QSet<QString> alsoAtOnce;
    // Calls of "test.immediate" that reached call() on the GUI thread.
    int immediateCalls = 0;
    int opened = 0;
    QList<std::shared_ptr<Platform::Completion<bool>>> held;
};

// One fake peer process: lines it writes to its standard input go to the socket.
class Peer {
public:
    Peer(const QString& program, const QString& socketPath)
    {
        m_process.setProgram(program);
        m_process.setArguments({socketPath});
        m_process.start();
        m_process.waitForStarted();
    }
    ~Peer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    void write(const QByteArray& line) { m_process.write(line + '\n'); }

    // The next line it printed, waiting while the event loop runs; empty after `limit`.
    QByteArray readLine(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        TestSupport::waitUntil([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                               limit);
        return m_process.canReadLine() ? m_process.readLine().trimmed() : QByteArray();
    }

    JSONValue readJSON(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        const QByteArray line = readLine(limit);
        try {
            return BramwickLinkCore::JSON::parse(line);
        } catch (...) {
            ADD_FAILURE() << "not JSON: " << line.left(200).toStdString();
            return {};
        }
    }

    JSONValue call(const QByteArray& request)
    {
        write(request);
        return readJSON();
    }

    void hello()
    {
        const JSONValue answer = call(
            R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"c","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})");
        ASSERT_TRUE(answer.object() && answer.object()->contains(QStringLiteral("result")));
    }

private:
    QProcess m_process;
};

// A request that FakeHandler answers at once.
inline QByteArray immediateRequest(int id)
{
    return R"({"id":)" + QByteArray::number(id) + R"(,"jsonrpc":"2.0","method":"test.immediate"})";
}

inline std::optional<qint64> errorCode(const JSONValue& answer)
{
    const JSONValue::Object* object = answer.object();
    if (!object || !object->contains(QStringLiteral("error")))
        return std::nullopt;
    return qint64(*object->at(QStringLiteral("error")).object()->at(QStringLiteral("code")).number());
}

inline QString errorMessage(const JSONValue& answer)
{
    return *answer.object()->at(QStringLiteral("error")).object()->at(QStringLiteral("message")).string();
}

// A running server whose trust table names the fake peer as the assistant's link process and a
// copy of it as a sibling app; a third copy is named by nobody.
class LinkServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        peerProgram = QStringLiteral(DZ_LINK_PEER);
        siblingProgram = dir.filePath(QStringLiteral("sibling-peer"));
        rogueProgram = dir.filePath(QStringLiteral("rogue-peer"));
        QFile::copy(peerProgram, siblingProgram);
        QFile::copy(peerProgram, rogueProgram);
        const QByteArray digest = Platform::ExecutableTrust::sha256OfFile(peerProgram);
        trust = Platform::ExecutableTrust(
            {{callerIdentifier(), {peerProgram, digest}}, {siblingIdentifier(), {siblingProgram, digest}}});
        startServer();
    }

    void TearDown() override
    {
        server.reset();
        EXPECT_TRUE(TestSupport::waitUntil([this] { return openDescriptors() <= baseline; })) << "descriptors leaked";
    }

    void startServer(BramwickLink::LinkServer::Providers providers = {})
    {
        server = std::make_unique<BramwickLink::LinkServer>(
            QStringLiteral("health"), testPolicy(), trust, handler, std::move(providers),
                           dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("fallback")), clock);
        const auto result = server->start();
        ASSERT_EQ(result.kind, BramwickLink::SocketServer::StartResult::Kind::listening);
        socketPath = result.socketPath;
        baseline = openDescriptors();
    }

    // A peer that has just arrived is served at once.
    void expectFreshPeerServed()
    {
        Peer fresh(peerProgram, socketPath);
        EXPECT_EQ(fresh.readLine(), "!connected");
        fresh.hello();
    }

    QTemporaryDir dir;
    Platform::ManualClock clock;
    std::shared_ptr<FakeHandler> handler = std::make_shared<FakeHandler>();
    Platform::ExecutableTrust trust;
    std::unique_ptr<BramwickLink::LinkServer> server;
    QString peerProgram, siblingProgram, rogueProgram, socketPath;
    int baseline = 0;
};

} // namespace LinkTests
