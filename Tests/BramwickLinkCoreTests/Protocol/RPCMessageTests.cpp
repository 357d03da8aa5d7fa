/*
 * Pins down the line format of the RPC messages in both directions. Decoding either yields a
 * message or throws an error whose kind tells text that is not JSON from JSON that is not a valid
 * message. Encoding gives one line with sorted keys and a closing newline, and falls back to a
 * fixed form when a value cannot be written. The last group checks the ids and error codes that
 * both directions rely on.
 */
#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BramwickLinkCore;

namespace {

using DecodeErrorKind = RPCDecodeError::Kind;

// Turns the exception into a value that a table can compare. An accepted line gives nullopt and so
// differs from any expected kind; other exceptions pass through and fail the test.
std::optional<DecodeErrorKind> refusal(const QByteArray& line)
{
    try {
        RPCMessage::decode(line);
        return std::nullopt;
    } catch (const RPCDecodeError& error) {
        return error.kind();
    }
}

TEST(RPCMessage, RefusesLinesWithTheRightReason)
{
    // Even a bare 5 is valid JSON, so its kind is invalidRequest, not parse. A method of the wrong
    // type is refused even with a result beside it. Integer ids must stay below 2^53:
    // 9007199254740992 is refused here, and one less is accepted in the next test. An id may be
    // null in an error, but not in a request or a result.
    const struct {
        const char* line;
        DecodeErrorKind kind;
    } cases[] = {
        {"", DecodeErrorKind::parse},
        {"{", DecodeErrorKind::parse},
        {"5", DecodeErrorKind::invalidRequest},
        {"[]", DecodeErrorKind::invalidRequest},
        {"{}", DecodeErrorKind::invalidRequest},
        {R"({"id":1,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":2,"id":1,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2","id":1,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","method":5,"result":1,"id":1})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":null,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":9007199254740992,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":2.5,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":true,"method":"a"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","result":1})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":null,"result":1})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":{}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":"x"})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":{"code":"1","message":"m"}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":{"code":1.5,"message":"m"}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":{"code":1e300,"message":"m"}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1,"error":{"code":1}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":[],"error":{"code":1,"message":"m"}})", DecodeErrorKind::invalidRequest},
        {R"({"jsonrpc":"2.0","id":1})", DecodeErrorKind::invalidRequest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.line), c.kind) << c.line;
}

TEST(RPCMessage, DecodesEachKindOfMessage)
{
    // A method makes the message a request or a notification even if a result is present. Numbers
    // such as 7.0 and -32601.0 count as integers. Null params and null error data are kept apart
    // from absent ones, whereas a null and an absent error id both become nullopt. Unknown members
    // are dropped.
    const struct {
        const char* line;
        RPCMessage message;
    } cases[] = {
        {R"({"jsonrpc":"2.0","id":9007199254740991,"method":"a"})", RPCMessage::request(qint64(9007199254740991), "a")},
        {R"({"jsonrpc":"2.0","id":-3,"method":"a","params":null})", RPCMessage::request(qint64(-3), "a", JSONValue())},
        {R"({"jsonrpc":"2.0","id":7.0,"method":"a","result":1})", RPCMessage::request(qint64(7), "a")},
        {R"({"jsonrpc":"2.0","id":"","method":"a","params":[1]})",
         RPCMessage::request(QString(), "a", JSONValue(JSONValue::Array{1}))},
        {R"({"jsonrpc":"2.0","method":"a","extra":1})", RPCMessage::notification("a")},
        {R"({"jsonrpc":"2.0","id":"x","result":null})", RPCMessage::result(QStringLiteral("x"), JSONValue())},
         {R"({"jsonrpc":"2.0","id":null,"error":{"code":-32601.0,"message":"m","other":1}})",
          RPCMessage::error(std::nullopt, -32601, "m")},
         {R"({"jsonrpc":"2.0","error":{"code":1,"message":"m","data":null}})",
          RPCMessage::error(std::nullopt, 1, "m", JSONValue())},
         {R"({"jsonrpc":"2.0","id":4,"error":{"code":1,"message":"m"}})", RPCMessage::error(qint64(4), 1, "m")},
        };
    for (const auto& c : cases)
        EXPECT_EQ(RPCMessage::decode(c.line), c.message) << c.line;
}

TEST(RPCMessage, WritesTheExactLineForm)
{
    // Unset params leave no key, but null params are written as null. An error without an id still
    // writes "id":null. An event is a notification whose method is "event", with the name and data
    // inside params. Slashes stay unescaped, unlike in the notice file.
    const struct {
        RPCMessage message;
        const char* line;
    } cases[] = {
        {RPCMessage::error(qint64(7), LinkError(LinkErrorCode::methodNotFound)),
         R"({"error":{"code":-32601,"message":"method not found"},"id":7,"jsonrpc":"2.0"})"},
        {RPCMessage::event("data.changed", JSONValue::Object{{"kind", "health"}}),
         R"({"jsonrpc":"2.0","method":"event","params":{"data":{"kind":"health"},"name":"data.changed"}})"},
        {RPCMessage::request(QStringLiteral("a/b"), "m", JSONValue()),
                             R"({"id":"a/b","jsonrpc":"2.0","method":"m","params":null})"},
         {RPCMessage::request(qint64(1), "m"), R"({"id":1,"jsonrpc":"2.0","method":"m"})"},
         {RPCMessage::notification("m", JSONValue::Object{{"b", 1}, {"a", 2}}),
          R"({"jsonrpc":"2.0","method":"m","params":{"a":2,"b":1}})"},
         {RPCMessage::result(qint64(2), JSONValue()), R"({"id":2,"jsonrpc":"2.0","result":null})"},
         {RPCMessage::error(std::nullopt, -32700, "parse error", JSONValue::Object{{"x", 1}}),
          R"({"error":{"code":-32700,"data":{"x":1},"message":"parse error"},"id":null,"jsonrpc":"2.0"})"},
        };
    for (const auto& c : cases)
        EXPECT_EQ(c.message.encodeLine(), QByteArray(c.line) + '\n');
}

// A result written ahead as JSON makes the same line as the value itself.
TEST(RPCMessage, AResultWrittenAheadMakesTheSameLine)
{
    // Includes a null member, unsorted keys and a slash, so the text written ahead has to follow
    // the same rules as the full encoder.
    const JSONValue result = JSONValue::Object{{"changedAt", JSONValue()}, {"writer", "app"}, {"path", "a/b"}};
    const QByteArray resultJSON = JSON::write(result).value();
    // Takes in zero, both ends of the accepted integer range, the empty string and a string with a
    // quote, a slash, a non-ASCII letter and a newline. The id is written by resultLine itself, so
    // its escaping must match too.
    for (const RPCId& id : {RPCId(qint64(0)), RPCId(qint64(-9007199254740991)), RPCId(qint64(9007199254740991)),
                            RPCId(QString()), RPCId(QStringLiteral("a\"/\u00e9\n"))})
        EXPECT_EQ(RPCMessage::resultLine(id, resultJSON), RPCMessage::result(id, result).encodeLine());
}

TEST(RPCMessage, AMessageThatCannotBeWrittenBecomesAnInternalErrorOrAnEmptyLine)
{
    // NaN has no JSON form, so writing this value fails.
    const JSONValue broken = JSONValue::Array{std::nan("")};
    // The substitute keeps the id, so the waiting caller still gets an answer it can match to its
    // request.
    EXPECT_EQ(RPCMessage::result(qint64(9), broken).encodeLine(),
              QByteArray(R"({"error":{"code":-32603,"message":"internal error"},"id":9,"jsonrpc":"2.0"})") + '\n');
    // The original code 1 and its message are lost as well; the whole error is replaced, not just
    // its data.
    EXPECT_EQ(RPCMessage::error(
        QStringLiteral("q"), 1, "m", broken).encodeLine(),
        QByteArray(R"({"error":{"code":-32603,"message":"internal error"},"id":"q","jsonrpc":"2.0"})") + '\n');
    // A notification has no id to answer to, so all that remains is the newline.
    EXPECT_EQ(RPCMessage::notification("m", broken).encodeLine(), QByteArray("\n"));
    // A request has an id but still gets no error line, as that would be a response and not a
    // request.
    EXPECT_EQ(RPCMessage::request(qint64(3), "m", broken).encodeLine(), QByteArray("\n"));
}

TEST(RPCMessage, IdsAndErrorCodesOnTheirOwn)
{
    // 2^53 + 1 has no exact double, so the literal is already 2^53 when it arrives. It is accepted
    // here although decode refuses that id, so the range limit is not applied by this function.
    EXPECT_EQ(rpcIdFromJSON(JSONValue(9007199254740993.0)), RPCId(qint64(9007199254740992)));
    // A string of digits stays a string and does not equal the number, so a reply must keep the
    // type of the id it answers.
    EXPECT_EQ(rpcIdFromJSON(JSONValue("1")), RPCId(QStringLiteral("1")));
    EXPECT_NE(RPCId(qint64(1)), RPCId(QStringLiteral("1")));
    EXPECT_THROW(rpcIdFromJSON(JSONValue(1.5)), JSONDecodeError);
    EXPECT_THROW(rpcIdFromJSON(JSONValue()), JSONDecodeError);
    EXPECT_EQ(JSON::write(toJSON(RPCId(qint64(5)))).value(), "5");

    // An unknown code gives nullopt and is not mapped to a general error.
    EXPECT_EQ(linkErrorCodeFromRaw(-32099), std::nullopt);
    EXPECT_EQ(linkErrorCodeFromRaw(-32006), LinkErrorCode::notWriter);
    // The default texts are not uniform: this one has underscores, the next one a space. Both are
    // compared literally.
    EXPECT_EQ(defaultMessage(LinkErrorCode::protocolTooOld), "protocol_too_old");
    EXPECT_EQ(defaultMessage(LinkErrorCode::appError), "app error");
    EXPECT_EQ(LinkError(LinkErrorCode::busy).message(), "busy");
    // A text passed in replaces the default message; the code stays the same.
    EXPECT_EQ(LinkError(LinkErrorCode::busy, QStringLiteral("später")).message(), "später");
}

} // namespace
