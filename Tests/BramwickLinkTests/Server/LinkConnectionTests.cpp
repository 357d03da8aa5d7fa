#include "BramwickLink/Server/LinkConnection.h"

#include "BramwickLinkCore/JSON/JSONValue.h"

#include "Platform/SystemLog.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <poll.h>
#include <sys/socket.h>

using BramwickLink::LinkCallerRole;
using BramwickLink::LinkConnection;
using BramwickLinkCore::JSONValue;
using BramwickLinkCore::RPCMessage;

namespace {

// What the peer end of the socket receives within `limit`.
QByteArray receivedWithin(int fd, std::chrono::milliseconds limit)
{
    QByteArray bytes;
    TestSupport::waitUntil(
        [&] {
            char buffer[4096];
            pollfd p{fd, POLLIN, 0};
            while (::poll(&p, 1, 0) > 0) {
                const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (got <= 0)
                    break;
                bytes.append(buffer, got);
            }
            return bytes.endsWith('\n');
        },
        limit);
    return bytes;
}

QCoro::Task<qsizetype> takeLines(std::shared_ptr<LinkConnection> connection, qsizetype count)
{
    qsizetype taken = 0;
    while (taken < count) {
        const std::optional<QByteArray> line = co_await connection->nextLine();
        if (!line)
            break;
        ++taken;
    }
    co_return taken;
}

} // namespace

// Nobody takes the lines: the connection stops reading at its watermark, so the peer waits in its
// own socket instead of the app holding whatever it writes; once the lines are taken, every one of
// them arrives.
TEST(LinkConnectionInput, APeerThatWritesFasterThanItIsServedWaitsInItsOwnSocket)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const auto connection =
        LinkConnection::create(Platform::FileHandle(pair[0]), LinkCallerRole::lumo, QStringLiteral("test"));
    connection->start();
    const QByteArray line = QByteArray(99, 'x') + '\n';
    const QByteArray block = line.repeated(640);
    constexpr qsizetype enough = 64 * 1024 * 1024;
    qsizetype written = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    while (written < enough && std::chrono::steady_clock::now() - lastProgress < std::chrono::milliseconds(300)) {
        const qsizetype offset = written % block.size(); // the stream stays whole lines
        const ssize_t n =
            ::send(pair[1], block.constData() + offset, size_t(block.size() - offset), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            lastProgress = std::chrono::steady_clock::now();
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    EXPECT_LT(written, LinkConnection::inputHighWatermark + 4 * 1024 * 1024) << "read ahead without bound";
    const qsizetype whole = written / line.size();
    EXPECT_EQ(TestSupport::runTask(takeLines(connection, whole), std::chrono::seconds(30)), whole);
    connection->close();
    ::close(pair[1]);
}

// A message that cannot be written (a number that is not finite) is reported and logged; its
// callback never runs; an answer still reaches the peer as "internal error" under its id, and a
// notification reaches it not at all.
TEST(LinkConnectionSend, AMessageThatCannotBeWrittenIsReportedAndAnAnswerBecomesAnError)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const auto connection =
        LinkConnection::create(Platform::FileHandle(pair[0]), LinkCallerRole::lumo, QStringLiteral("test"));
    connection->start();
    Platform::LogCapture logs;
    const JSONValue notFinite(std::numeric_limits<double>::infinity());
    bool written = false;

    EXPECT_FALSE(connection->send(RPCMessage::event(QStringLiteral("x"), notFinite), [&written] { written = true; }));
    EXPECT_EQ(receivedWithin(pair[1], std::chrono::milliseconds(300)), QByteArray());

    EXPECT_FALSE(connection->send(RPCMessage::result(BramwickLinkCore::RPCId(qint64(7)), notFinite),
                                  [&written] { written = true; }));
    const JSONValue answer = BramwickLinkCore::JSON::parse(receivedWithin(pair[1], std::chrono::seconds(5)).trimmed());
    const JSONValue::Object& error = *answer.object()->at(QStringLiteral("error")).object();
    EXPECT_EQ(error.at(QStringLiteral("code")), JSONValue(-32603));
    EXPECT_EQ(answer.object()->at(QStringLiteral("id")), JSONValue(7));

    EXPECT_TRUE(connection->send(RPCMessage::result(BramwickLinkCore::RPCId(qint64(8)), JSONValue(1)),
                                 [&written] { written = true; }));
    EXPECT_TRUE(TestSupport::waitUntil([&written] { return written; })) << "the written message's callback";
    EXPECT_TRUE(logs.contains(QStringLiteral("Nachricht nicht kodierbar, nicht gesendet")));
    connection->close();
    ::close(pair[1]);
}
