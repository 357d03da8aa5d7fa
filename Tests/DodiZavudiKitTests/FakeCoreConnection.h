#pragma once

#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include "Platform/ManualClock.h"

#include <memory>

// Plays the core on an in-process connection: keeps the request lines and answers the newest one.
class FakeCoreConnection {
public:
    QList<QByteArray> sent;
    QList<std::optional<qint64>> loggedCodes; // of the connection's call records
    Platform::ManualClock clock;
    std::shared_ptr<DodiZavudiKit::RPCConnection> connection = std::make_shared<DodiZavudiKit::RPCConnection>(
        [this](const QByteArray& line) {
            sent.append(line);
            return true;
        },
        [this](const QString&, double, std::optional<qint64> code) { loggedCodes.append(code); }, clock);

    DodiZavudiKit::CoreClient client() const { return DodiZavudiKit::CoreClient(connection); }

    DodiZavudiKit::JSONValue request(qsizetype index) const { return DodiZavudiKit::JSONValue::parse(sent.at(index)); }
    DodiZavudiKit::JSONValue member(qsizetype index, const QString& key) const
    {
        return request(index).ifObject()->value(key);
    }
    DodiZavudiKit::JSONValue lastMember(const QString& key) const { return member(sent.size() - 1, key); }

    // Answers may be written over several lines for reading; the core sends each on one line.
    void answer(const QByteArray& result)
    {
        reply(R"("result":)" + DodiZavudiKit::JSONValue::parse(result).serialize());
    }
    void refuse(qint64 code, const QByteArray& message)
    {
        reply(R"("error":{"code":)" + QByteArray::number(code) + R"(,"message":")" + message + "\"}");
    }
    void reply(const QByteArray& body)
    {
        const QByteArray id = QByteArray::number(qint64(*lastMember(QStringLiteral("id")).ifNumber()));
        connection->deliver(R"({"jsonrpc":"2.0","id":)" + id + "," + body + "}\n");
    }
};
