/*
 * Pins down the rules for a notice and the JSON forms of the notice, its phase, its stored entry
 * and the answer to it. Validity is asked of a finished object through isValid, while fromJSON
 * throws JSONDecodeError for a wrong shape. Encoded text is compared literally, so key order and
 * the absence of unset members are part of what is checked. An entry nests the notice and the
 * phase, so a change to either form also changes the entry's.
 */
#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Notices/LinkNotice.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

// The smallest valid notice apart from the actions passed in: title and body are empty, data and
// expiry unset. Tests change one thing from here.
LinkNotice notice(QList<LinkNotice::Action> actions = {})
{
    return {QStringLiteral("n1"), QStringLiteral("sync"), QString(),   QString(),
                                                 std::move(actions),   std::nullopt,           std::nullopt};
}

TEST(LinkNotice, ValidityRules)
{
    // An action needs an id, but its label may be empty.
    EXPECT_TRUE(notice({{"a", ""}}).isValid());
    // Ids are measured in UTF-8 bytes: 100 two-byte letters make 200 and pass, 67 three-byte
    // letters make 201 and fail. Titles are measured in visible characters: each emoji here is a
    // thumb plus a skin tone, four UTF-16 units, and 200 of them still pass. A past expiry does
    // not make a notice invalid.
    const struct {
        const char* what;
        std::function<void(LinkNotice&)> change;
        bool valid;
    } cases[] = {
        {"empty id", [](LinkNotice& n) { n.id.clear(); }, false},
        {"empty kind", [](LinkNotice& n) { n.kind.clear(); }, false},
        {"id of 200 bytes", [](LinkNotice& n) { n.id = QString(200, u'i'); }, true},
        {"id of 201 bytes", [](LinkNotice& n) { n.id = QString(201, u'i'); }, false},
        {"id of 100 two-byte letters", [](LinkNotice& n) { n.id = QString(100, u'é'); }, true},
        {"id of 67 three-byte letters", [](LinkNotice& n) { n.id = QString(67, QChar(0x20AC)); }, false},
        {"title of 200 emoji", [](LinkNotice& n) { n.title = QStringLiteral("👍🏽").repeated(200); }, true},
        {"title of 201 emoji", [](LinkNotice& n) { n.title = QStringLiteral("👍🏽").repeated(201); }, false},
        {"body of 2001", [](LinkNotice& n) { n.body = QString(2001, u'b'); }, false},
        {"12 actions",
         [](LinkNotice& n) {
             for (int i = 0; i < 12; ++i)
                 n.actions.append({QString::number(i), ""});
         },
         true},
        {"13 actions",
         [](LinkNotice& n) {
             // The ids 0 to 12 are all different, so it is the count that makes this notice
             // invalid.
             for (int i = 0; i < 13; ++i)
                 n.actions.append({QString::number(i), ""});
         },
         false},
        {"same action ids",
         [](LinkNotice& n) {
             // The equal ids are not neighbours, so comparing each action with the next one would
             // miss them.
             n.actions = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
         },
         false},
        {"empty action id",
         [](LinkNotice& n) {
             n.actions = {{"", "1"}};
         },
         false},
        {"label of 201",
         [](LinkNotice& n) {
             n.actions = {{"a", QString(201, u'l')}};
         },
         false},
        {"expired", [](LinkNotice& n) { n.expiresAt = -1; }, true},
    };
    for (const auto& c : cases) {
        // A fresh notice for each case keeps one change from leaking into the next.
        LinkNotice n = notice();
        c.change(n);
        EXPECT_EQ(n.isValid(), c.valid) << c.what;
    }
}

TEST(LinkNotice, EncodingLeavesAbsentMembersOutAndNullDataReadsBackAbsent)
{
    LinkNotice n = notice({{"ok", "OK"}});
    EXPECT_EQ(JSON::write(n.toJSON()).value(),
              QByteArray(R"({"actions":[{"id":"ok","label":"OK"}],"body":"","id":"n1","kind":"sync","title":""})"));
    // A set member holding JSON null is not the same as an unset one: it is written as
    // "data":null. Reading it gives an unset member, so such a notice does not come back equal.
    n.data = JSONValue();
    // Too large for 32 bits, and it must be written as a plain integer without an exponent.
    n.expiresAt = 1700000000000;
    EXPECT_EQ(
        JSON::write(n.toJSON()).value(),
        QByteArray(
            R"({"actions":[{"id":"ok","label":"OK"}],"body":"","data":null,"expiresAt":1700000000000,"id":"n1","kind":"sync","title":""})"));
    const LinkNotice back = LinkNotice::fromJSON(n.toJSON());
    EXPECT_FALSE(back.data);
    EXPECT_EQ(back.expiresAt, 1700000000000);

    // The actions member is required even when there are none; the next check passes with an empty
    // array.
    EXPECT_THROW(LinkNotice::fromJSON(JSON::parse(R"({"id":"a","kind":"k","title":"","body":""})")), JSONDecodeError);
    EXPECT_NO_THROW(LinkNotice::fromJSON(JSON::parse(R"({"id":"a","kind":"k","title":"","body":"","actions":[]})")));
    // A fractional expiry is refused, not rounded.
    EXPECT_THROW(
        LinkNotice::fromJSON(JSON::parse(R"({"id":"a","kind":"k","title":"","body":"","actions":[],"expiresAt":1.5})")),
        JSONDecodeError);
}

TEST(LinkNoticePhase, OneCaseKeyEachWithAnObject)
{
    EXPECT_EQ(JSON::write(LinkNoticePhase::atLumo("s1").toJSON()).value(), R"({"atLumo":{"session":"s1"}})");
    EXPECT_EQ(JSON::write(LinkNoticePhase::closed().toJSON()).value(), R"({"closed":{}})");
    // Unknown keys do not count towards the one expected, so offered beside other is still a
    // single case.
    EXPECT_EQ(LinkNoticePhase::fromJSON(JSON::parse(R"({"offered":{},"other":1})")), LinkNoticePhase::offered());
    EXPECT_EQ(LinkNoticePhase::fromJSON(JSON::parse(R"({"system":{"x":1}})")), LinkNoticePhase::system());
    EXPECT_EQ(LinkNoticePhase::fromJSON(JSON::parse(R"({"atLumo":{"session":"s","x":1}})")),
              LinkNoticePhase::atLumo("s"));
    // Two known cases are ambiguous and an empty object names none; both end in the same error
    // text.
    for (const char* twoOrNone : {R"({"offered":{},"closed":{}})", R"({})"}) {
        try {
            LinkNoticePhase::fromJSON(JSON::parse(twoOrNone));
            FAIL() << twoOrNone;
        } catch (const JSONDecodeError& error) {
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    // The atLumo case cannot do without its session, and even a case without members needs an
    // object as its value.
    EXPECT_THROW(LinkNoticePhase::fromJSON(JSON::parse(R"({"atLumo":{}})")), JSONDecodeError);
    EXPECT_THROW(LinkNoticePhase::fromJSON(JSON::parse(R"({"system":true})")), JSONDecodeError);
}

TEST(LinkNoticeEntry, WireForm)
{
    const LinkNoticeEntry entry{notice(), std::nullopt, LinkNoticeFallback::scheduledBySystem,
                                LinkNoticePhase::offered(), std::nullopt};
    const JSONValue json = entry.toJSON();
    // Of the five members, the unset payload and closing time are left out, not written as null.
    EXPECT_EQ(json.object()->size(), 3u);
    EXPECT_EQ(
        JSON::write(json).value(),
        QByteArray(
            R"({"fallback":"scheduledBySystem","notice":{"actions":[],"body":"","id":"n1","kind":"sync","title":""},"phase":{"offered":{}}})"));
    EXPECT_EQ(LinkNoticeEntry::fromJSON(json), entry);
    EXPECT_EQ(entry.id(), "n1");
    // Apart from the unknown fallback the text is well formed, so that value alone causes the
    // refusal.
    EXPECT_THROW(
        LinkNoticeEntry::fromJSON(JSON::parse(
            R"({"fallback":"later","notice":{"actions":[],"body":"","id":"n1","kind":"sync","title":""},"phase":{"offered":{}}})")),
        JSONDecodeError);

    // Feedback follows the same rule as other optional members: unset means no key.
    EXPECT_EQ(JSON::write(LinkNoticeAnswer{LinkNoticeAnswer::Outcome::done, std::nullopt}.toJSON()).value(),
              R"({"outcome":"done"})");
    EXPECT_EQ(LinkNoticeAnswer::fromJSON(JSON::parse(R"({"outcome":"changed","feedback":"f"})")),
              (LinkNoticeAnswer{LinkNoticeAnswer::Outcome::changed, QStringLiteral("f")}));
}

} // namespace
