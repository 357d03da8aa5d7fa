/*
 * Collects the few facts that identify a request in a single pass over the parser's events. key()
 * notes which top-level member comes next, the value events store into that member, and of()
 * judges the result only after the whole line has been read, since a later duplicate may still
 * change it. m_depth counts the open containers, so 1 means directly inside the top object. The
 * checks mirror RPCMessage::decode(), so a rule changed there has to change here too.
 */
#include "BramwickLinkCore/Protocol/RPCRequestPeek.h"

#include "Platform/JSONEngine.h"

#include <cmath>
#include <string>

namespace BramwickLinkCore {

namespace Engine = Platform::JSONEngine;

namespace {

// The top object's members that decide what decode() reads, each as its last occurrence leaves it
// (the tree keeps the last of equal keys). Nothing else is kept.
class RequestMembers final : public Engine::Events {
public:
    enum class Kind { absent, string, number, other };
    struct Member {
        Kind kind = Kind::absent;
        // Valid only while kind is string: "id":"a" followed by "id":5 leaves the old text behind
        // under kind number. The same holds for number, so look at kind first.
        std::string text;
        double number = 0;
    };

    bool topIsObject = false;
    bool topHasMembers = false;
    Member jsonrpc, method, id;
    bool paramsIsObject = false;
    bool paramsHasRequestId = false;

    void null() override { value(Kind::other); }
    void boolean(bool) override { value(Kind::other); }
    void number(double x) override
    {
        if (Member* member = topMember()) {
            member->kind = Kind::number;
            member->number = x;
        }
    }
    void string(std::string_view utf8) override
    {
        if (Member* member = topMember()) {
            member->kind = Kind::string;
            member->text.assign(utf8);
        }
    }
    void key(std::string_view utf8) override
    {
        if (m_depth == 1) {
            topHasMembers = true;
            // Set only at depth 1, so it still names the enclosing top-level member while nested
            // keys go by.
            m_current = utf8 == "jsonrpc"  ? Current::jsonrpc
                        : utf8 == "method" ? Current::method
                        : utf8 == "id"     ? Current::id
                        : utf8 == "params" ? Current::params
                                           : Current::other;
        } else if (m_depth == 2 && m_current == Current::params && paramsIsObject && utf8 == "requestId") {
            // The key alone counts, whatever its value. A "requestId" deeper inside the params
            // arrives at depth 3 or more and is ignored.
            paramsHasRequestId = true;
        }
    }
    void beginArray(std::size_t) override
    {
        // Must come before the depth is raised, because topMember() answers for the container that
        // holds this array.
        value(Kind::other);
        ++m_depth;
    }
    void endArray() override { --m_depth; }
    void beginObject(std::size_t) override
    {
        if (m_depth == 0)
            topIsObject = true;
        else
            value(Kind::other);
        // Must follow value(), which has just cleared this flag through topMember().
        if (m_depth == 1 && m_current == Current::params)
            paramsIsObject = true;
        ++m_depth;
    }
    void endObject() override { --m_depth; }
    // Drops the depth and current member too, so events that start over do not mix with those
    // already seen.
    void restart() override { *this = RequestMembers(); }

private:
    enum class Current { other, jsonrpc, method, id, params };

    // The member whose value is being read, when it is one that is kept.
    Member* topMember()
    {
        if (m_depth != 1)
            return nullptr;
        switch (m_current) {
        case Current::jsonrpc:
            return &jsonrpc;
        case Current::method:
            return &method;
        case Current::id:
            return &id;
        case Current::params:
            // Runs at the start of each "params" value, so the last one wins: {"requestId":1}
            // followed by a second "params" of 3 ends with both flags false.
            paramsIsObject = false;
            paramsHasRequestId = false;
            return nullptr;
        case Current::other:
            return nullptr;
        }
        return nullptr;
    }
    void value(Kind kind)
    {
        if (Member* member = topMember())
            member->kind = kind;
    }

    int m_depth = 0;
    Current m_current = Current::other;
};

QString text(const std::string& utf8) { return Engine::textFromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace

std::optional<RPCRequestPeek> RPCRequestPeek::of(QByteArrayView line)
{
    RequestMembers members;
    try {
        // As JSON::parse reads every link line.
        Engine::read(line, {.maxDepth = JSONReadOptions().maxDepth, .underflowIsZero = false}, members);
    } catch (const Engine::Failure&) {
        return std::nullopt;
    }
    using Kind = RequestMembers::Kind;
    // A version written as the number 2.0 is refused, as is an answer, which has no "method".
    if (!members.topIsObject || !members.topHasMembers || members.jsonrpc.kind != Kind::string ||
        members.jsonrpc.text != "2.0" || members.method.kind != Kind::string)
        return std::nullopt;
    RPCRequestPeek peek;
    // Ids as decode() takes them: a text, or a whole number below 2^53 in magnitude.
    if (members.id.kind == Kind::string) {
        peek.id = text(members.id.text);
    } else if (members.id.kind == Kind::number && std::trunc(members.id.number) == members.id.number &&
               std::fabs(members.id.number) < 9007199254740992.0) {
        peek.id = static_cast<qint64>(members.id.number);
    } else {
        // Covers a missing id, which makes the line a notification, and ids that decode() rejects,
        // such as 1.5 or true.
        return std::nullopt;
    }
    peek.method = text(members.method.text);
    peek.hasRequestId = members.paramsIsObject && members.paramsHasRequestId;
    return peek;
}

} // namespace BramwickLinkCore
