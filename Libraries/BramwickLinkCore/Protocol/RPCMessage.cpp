/*
 * Turns one line of JSON text into one of four message shapes and back. Reading parses the line,
 * checks the version, then picks the shape by which member is present, "method" before "result"
 * before "error"; the kind of RPCDecodeError tells text that is not JSON from JSON that is not a
 * message. Writing builds an object from the held payload in serialize(), tryEncodeLine() adds the
 * line feed, and encodeLine() puts a substitute in place of a message that cannot be written.
 */
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <cmath>

namespace BramwickLinkCore {

namespace {

using Kind = RPCDecodeError::Kind;

// Never returns, so the code after a check that calls it may dereference what was checked.
[[noreturn]] void invalid() { throw RPCDecodeError(Kind::invalidRequest); }

// Ids inside a message must be exact in a double: integral with a magnitude below 2^53.
RPCId messageId(const JSONValue* value)
{
    // decode() passes its lookup of a result's "id" straight in, so a result without an id is
    // rejected here.
    if (!value)
        invalid();
    if (const QString* text = value->string())
        return *text;
    const double* number = value->number();
    constexpr double limit = 9007199254740992.0;
    // 7.0 passes and becomes 7; 7.5 fails the trunc() test; 2^53 fails the limit, because 2^53 + 1
    // would round to the same double and two ids would become one. NaN differs from itself and
    // infinity exceeds the limit, so the cast below always gets a value that fits.
    if (!number || std::trunc(*number) != *number || std::fabs(*number) >= limit)
        invalid();
    return static_cast<qint64>(*number);
}

// Returns a copy, because the tree that decode() parsed is gone once the message has been
// returned.
std::optional<JSONValue> presentMember(const JSONValue::Object& object, const QString& key)
{
    if (const JSONValue* value = JSONDecoding::member(object, key))
        return *value;
    return std::nullopt;
}

// Accepts an error only as a non-empty object with an integer "code" and a text "message"; "data"
// is optional and passed on unchecked.
RPCMessage decodeError(const JSONValue::Object& top, const JSONValue& error)
{
    const JSONValue::Object* members = error.object();
    if (!members || members->empty())
        invalid();
    const JSONValue* code = JSONDecoding::member(*members, QStringLiteral("code"));
    const std::optional<qint64> integral = code ? JSONDecoding::int64Value(*code) : std::nullopt;
    if (!integral)
        invalid();
    const JSONValue* message = JSONDecoding::member(*members, QStringLiteral("message"));
    if (!message || !message->string())
        invalid();
    // An error may lack an id, as when the peer could not read which request it was answering. An
    // id that is there must still pass messageId().
    const JSONValue* id = JSONDecoding::optionalMember(top, QStringLiteral("id"));
    return RPCErrorMessage{id ? std::optional(messageId(id)) : std::nullopt, *integral, *message->string(),
                           presentMember(*members, QStringLiteral("data"))};
}

} // namespace

// Applies no 2^53 limit of its own, unlike messageId(), and reports failure with another exception
// type, so a handler for RPCDecodeError does not catch it.
RPCId rpcIdFromJSON(const JSONValue& value)
{
    if (const auto integer = JSONDecoding::int64Value(value))
        return *integer;
    if (const QString* text = value.string())
        return *text;
    throw JSONDecodeError(QStringLiteral("Ungueltige id"));
}

JSONValue toJSON(const RPCId& id)
{
    // The JSON value is built from whichever alternative is held, so the integer 1 and the text
    // "1" stay different ids on the wire.
    return std::visit([](const auto& value) { return JSONValue(value); }, id);
}

RPCMessage RPCMessage::request(RPCId id, QString method, std::optional<JSONValue> params)
{
    return RPCRequest{std::move(id), std::move(method), std::move(params)};
}

RPCMessage RPCMessage::notification(QString method, std::optional<JSONValue> params)
{
    return RPCNotification{std::move(method), std::move(params)};
}

RPCMessage RPCMessage::result(RPCId id, JSONValue value) { return RPCResult{std::move(id), std::move(value)}; }

RPCMessage RPCMessage::error(std::optional<RPCId> id, qint64 code, QString message, std::optional<JSONValue> data)
{
    return RPCErrorMessage{std::move(id), code, std::move(message), std::move(data)};
}

RPCMessage RPCMessage::error(std::optional<RPCId> id, const LinkError& error)
{
    return RPCMessage::error(std::move(id), rawValue(error.code()), error.message(), error.data());
}

RPCMessage RPCMessage::event(const QString& name, JSONValue data)
{
    // The event's name travels inside the params; the method is the fixed word "event", so
    // decode() gives the receiver an ordinary notification.
    return notification(QStringLiteral("event"),
        JSONValue(JSONValue::Object{{QStringLiteral("name"), name}, {QStringLiteral("data"), std::move(data)}}));
}

RPCMessage RPCMessage::decode(const QByteArray& line)
{
    JSONValue value;
    try {
        value = JSON::parse(line);
    } catch (const JSONParseError&) {
        // Only text that does not parse gets this kind; the later checks in decode() report
        // invalidRequest.
        throw RPCDecodeError(Kind::parse);
    }
    const JSONValue::Object* top = value.object();
    if (!top || top->empty())
        invalid();
    const JSONValue* version = JSONDecoding::member(*top, QStringLiteral("jsonrpc"));
    if (!version || !version->string() || *version->string() != u"2.0")
        invalid();

    // Looked up first, so a line with both "method" and "result" counts as a request or
    // notification, not as an answer.
    if (const JSONValue* method = JSONDecoding::member(*top, QStringLiteral("method"))) {
        if (!method->string())
            invalid();
        std::optional<JSONValue> params = presentMember(*top, QStringLiteral("params"));
        // The presence of "id" alone separates a request from a notification. A malformed id such
        // as 1.5 throws; it does not turn the request into a notification that would get no
        // answer.
        if (const JSONValue* id = JSONDecoding::member(*top, QStringLiteral("id")))
            return request(messageId(id), *method->string(), std::move(params));
        return notification(*method->string(), std::move(params));
    }
    if (const JSONValue* result = JSONDecoding::member(*top, QStringLiteral("result")))
        return RPCMessage::result(messageId(JSONDecoding::member(*top, QStringLiteral("id"))), *result);
    if (const JSONValue* error = JSONDecoding::member(*top, QStringLiteral("error")))
        return decodeError(*top, *error);
    invalid();
}

// Gives nothing when the writer refuses a value somewhere inside the message. The branches cover
// the four payload types, with the last one taking errors.
std::optional<QByteArray> RPCMessage::serialize() const
{
    JSONValue::Object object{{QStringLiteral("jsonrpc"), "2.0"}};
    std::visit(
        [&](const auto& message) {
            using T = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<T, RPCRequest>) {
                object.emplace(QStringLiteral("id"), toJSON(message.id));
                object.emplace(QStringLiteral("method"), message.method);
                insertIfPresent(object, QStringLiteral("params"), message.params);
            } else if constexpr (std::is_same_v<T, RPCNotification>) {
                object.emplace(QStringLiteral("method"), message.method);
                insertIfPresent(object, QStringLiteral("params"), message.params);
            } else if constexpr (std::is_same_v<T, RPCResult>) {
                object.emplace(QStringLiteral("id"), toJSON(message.id));
                object.emplace(QStringLiteral("result"), message.value);
            } else {
                // An error keeps its "id" member even without an id, since JSON-RPC 2.0 wants the
                // member present in every response.
                object.emplace(QStringLiteral("id"), message.id ? toJSON(*message.id) : JSONValue());
                JSONValue::Object error{{QStringLiteral("code"), JSONValue(message.code)},
                                         {QStringLiteral("message"), message.message}};
                insertIfPresent(error, QStringLiteral("data"), message.data);
                object.emplace(QStringLiteral("error"), std::move(error));
            }
        },
        m_payload);
    return JSON::write(object);
}

std::optional<QByteArray> RPCMessage::tryEncodeLine() const
{
    std::optional<QByteArray> line = serialize();
    if (line)
        line->append('\n');
    return line;
}

// The members in the order the writer sorts them: "id", "jsonrpc", "result".
QByteArray RPCMessage::resultLine(const RPCId& id, QByteArrayView resultJSON)
{
    const QByteArray idJSON = *JSON::write(toJSON(id)); // a whole number or a text: always written
    QByteArray line;
    // 34 is the length of the fixed text: 6 bytes before the id, 26 between id and result, 2 at
    // the end. Id 7 with the result true needs 1 + 4 + 34 = 39 bytes, so appending does not
    // reallocate.
    line.reserve(idJSON.size() + resultJSON.size() + 34);
    // The result goes in unchecked: it must be one complete JSON value without a line feed, or the
    // peer would see a broken or split line.
    line.append(R"({"id":)").append(idJSON).append(R"(,"jsonrpc":"2.0","result":)").append(resultJSON).append("}\n");
    return line;
}

QByteArray RPCMessage::encodeLine() const
{
    if (std::optional<QByteArray> line = tryEncodeLine())
        return *line;
    // Stays empty for an error that had no id; the substitute then has none either.
    std::optional<RPCId> answerId;
    if (const auto* result = as<RPCResult>())
        answerId = result->id;
    else if (const auto* error = as<RPCErrorMessage>())
        answerId = error->id;
    else
        return QByteArray(1, '\n'); // a request or notification nobody answers: an empty line
    // The substitute takes over the id but none of the original's value or data, so whatever could
    // not be written is no longer in the message that the nested call encodes.
    return RPCMessage::error(answerId, LinkError(LinkErrorCode::internalError)).encodeLine();
}

} // namespace BramwickLinkCore
