/*
 * Checks that RPCRequestPeek::of reads a line just as the full decoder does. Raw JSON lines go
 * through both the peek and decodedRequest(), which decodes the line and keeps only the id, the
 * method and whether the params hold a request id. The two optionals must be equal, so a line the
 * decoder refuses must give an empty peek too. The table holds no expected values: the decoder is
 * the reference, and a change in what it accepts moves the expectation with it.
 */
#include "BramwickLinkCore/Protocol/RPCRequestPeek.h"

#include <gtest/gtest.h>

#include <ostream>

namespace BramwickLinkCore {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// RPCRequestPeek. An id that cannot be written as JSON prints as "?".
void PrintTo(const RPCRequestPeek& peek, std::ostream* out)
{
    *out << "id " << JSON::write(toJSON(peek.id)).value_or("?").toStdString() << ", method "
         << peek.method.toStdString() << (peek.hasRequestId ? ", with request id" : "");
}

} // namespace BramwickLinkCore

using namespace BramwickLinkCore;

namespace {

// What decode() reads from the line, cut down to what a peek holds.
std::optional<RPCRequestPeek> decodedRequest(const QByteArray& line)
{
    // Only RPCDecodeError means "no request" here. Another exception leaves the function and fails
    // the test.
    try {
        const RPCMessage message = RPCMessage::decode(line);
        const RPCRequest* request = message.as<RPCRequest>();
        // A line can decode well and still be no request. Both cases end as nullopt, so the
        // comparison does not tell them apart.
        if (!request)
            return std::nullopt;
        // Only the top level of an object counts: {"a":{"requestId":"r"}} gives false, while
        // {"requestId":null} gives true, since the key is looked for and not its value.
        const JSONValue::Object* params = request->params ? request->params->object() : nullptr;
        return RPCRequestPeek{request->id, request->method, params && params->contains(QStringLiteral("requestId"))};
    } catch (const RPCDecodeError&) {
        return std::nullopt;
    }
}

// nested(2) gives "[[]]". As params the brackets sit inside the request object, so 63 and 64 make
// 64 and 65 levels in all.
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// Each line is peeked as decode() reads it: the lines decode() refuses or reads as something other
// than a request, the forms of ids, repeated keys (the last counts) and where a request id may hide.
TEST(RPCRequestPeek, ReadsEveryLineAsDecodeDoes)
{
    const QByteArray lines[] = {
        R"({"jsonrpc":"2.0","id":2,"method":"health.writer"})",
        R"({"jsonrpc":"2.0","id":-9007199254740991,"method":"m"})",
        R"({"jsonrpc":"2.0","id":9007199254740992,"method":"m"})",
        R"({"jsonrpc":"2.0","id":7.0,"method":"m"})",
        R"({"jsonrpc":"2.0","id":2.5,"method":"m"})",
        R"({"jsonrpc":"2.0","id":"a\"\/\u00e9","method":"m"})",
        R"({"jsonrpc":"2.0","id":null,"method":"m"})",
        R"({"jsonrpc":"2.0","id":true,"method":"m"})",
        R"({"jsonrpc":"2.0","id":{"a":1},"method":"m"})",
        R"({"jsonrpc":"2.0","id":[1],"method":"m"})",
        R"({"jsonrpc":"2.0","method":"m"})",
        R"({"jsonrpc":"2.0","id":1,"result":{"method":"m"}})",
        R"({"jsonrpc":"2.0","id":1,"method":null})",
        R"({"jsonrpc":"2.0","id":1,"method":["m"]})",
        R"({"jsonrpc":"2.0 ","id":1,"method":"m"})",
        R"({"jsonrpc":2,"id":1,"method":"m"})",
        R"({"id":1,"method":"m"})",
        R"({"id":1,"method":"m","x":{"jsonrpc":"2.0"}})",
        R"({"jsonrpc":"2.0","id":1,"method":"health\u002ewriter"})",
        "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\\ufeffhealth.writer\"}",
        "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\xEF\xBB\xBFhealth.writer\"}",
        R"({"jsonrpc":"2.0","id":1,"method":"a","method":"b"})",
        R"({"jsonrpc":"2.0","id":1,"id":"x","method":"m"})",
        R"({"jsonrpc":"2.0","id":"x","id":1.5,"method":"m"})",
        R"({"jsonrpc":"1.0","jsonrpc":"2.0","id":1,"method":"m"})",
        R"({"jsonrpc":"2.0","jsonrpc":"1.0","id":1,"method":"m"})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"requestId":"r"}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"requestId":null}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"a":{"requestId":"r"}}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":[{"requestId":"r"}]})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":null})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","requestId":"r"})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"requestId":"r"},"params":{}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{},"params":{"requestId":"r"}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"requestId":"r"},"params":7})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":{"x":1e-400}})",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":)" + nested(63) + "}",
        R"({"jsonrpc":"2.0","id":1,"method":"m","params":)" + nested(64) + "}",
        R"({"jsonrpc":"2.0","id":1,"method":"m"} x)",
        R"( {"jsonrpc":"2.0","id":1,"method":"m"} )",
        R"({"jsonrpc":"2.0","id":1,"method":"m")",
        R"([{"jsonrpc":"2.0","id":1,"method":"m"}])",
        "\"m\"",
        "{}",
        "",
    };
    for (const QByteArray& line : lines)
        EXPECT_EQ(RPCRequestPeek::of(line), decodedRequest(line)) << line.toStdString();
}

} // namespace
