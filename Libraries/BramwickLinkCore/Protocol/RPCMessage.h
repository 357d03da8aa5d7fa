#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

namespace BramwickLinkCore {

// A request's id: an integer and a text are different ids even when they read alike.
using RPCId = std::variant<qint64, QString>;

// Read on its own: any 64-bit integer, then a text; otherwise JSONDecodeError "Ungueltige id".
RPCId rpcIdFromJSON(const JSONValue& value);
JSONValue toJSON(const RPCId& id);

class RPCDecodeError : public std::runtime_error {
public:
    enum class Kind { parse, invalidRequest };

    explicit RPCDecodeError(Kind kind)
        : std::runtime_error(kind == Kind::parse ? "parse" : "invalidRequest"), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

struct RPCRequest {
    RPCId id;
    QString method;
    std::optional<JSONValue> params;
    bool operator==(const RPCRequest&) const = default;
};

struct RPCNotification {
    QString method;
    std::optional<JSONValue> params;
    bool operator==(const RPCNotification&) const = default;
};

struct RPCResult {
    RPCId id;
    JSONValue value;
    bool operator==(const RPCResult&) const = default;
};

struct RPCErrorMessage {
    std::optional<RPCId> id;
    qint64 code = 0;
    QString message;
    std::optional<JSONValue> data;
    bool operator==(const RPCErrorMessage&) const = default;
};

// One JSON-RPC 2.0 message of the link, one compact line each.
class RPCMessage {
public:
    using Payload = std::variant<RPCRequest, RPCNotification, RPCResult, RPCErrorMessage>;

    template <typename T>
    requires std::is_constructible_v<Payload, T> RPCMessage(T message) : m_payload(std::move(message)) {}

    static RPCMessage request(RPCId id, QString method, std::optional<JSONValue> params = std::nullopt);
    static RPCMessage notification(QString method, std::optional<JSONValue> params = std::nullopt);
    static RPCMessage result(RPCId id, JSONValue value);
    static RPCMessage error(std::optional<RPCId> id, qint64 code, QString message,
                            std::optional<JSONValue> data = std::nullopt);
    static RPCMessage error(std::optional<RPCId> id, const LinkError& error);
    // The notification "event" with params {"name", "data"}.
    static RPCMessage event(const QString& name, JSONValue data);

    // One line without its line feed; throws RPCDecodeError.
    static RPCMessage decode(const QByteArray& line);

    // The message as one line with its line feed; it never fails. A message that cannot be written (a
    // number that is not finite): an answer turns into "internal error" under the same id, so the
    // peer still gets one; a request or notification becomes the line feed alone.
    QByteArray encodeLine() const;
    // The message as one line with its line feed, or nothing when it cannot be written.
    std::optional<QByteArray> tryEncodeLine() const;
    // The line encodeLine() writes for a result whose value is already written as JSON.
    static QByteArray resultLine(const RPCId& id, QByteArrayView resultJSON);

    const Payload& payload() const { return m_payload; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_payload); }

    bool operator==(const RPCMessage&) const = default;

private:
    std::optional<QByteArray> serialize() const;

    Payload m_payload;
};

} // namespace BramwickLinkCore
