/*
 * Tests a search from its parameters to its result. A query outside the limits is refused as a
 * whole, whereas a result is put right: hits are normalised first, then freed of duplicate ids and
 * capped. That order matters, as a dropped hit must neither hold an id nor count towards
 * truncation.
 */
#include "BramwickLinkCore/Family/LinkSearch.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

LinkSearchHit hit(QString id, QString title = QStringLiteral("Titel"))
{
    return {std::move(id), QStringLiteral("note"), std::move(title),
                                          std::nullopt,  std::nullopt,           QStringLiteral("notes")};
}

std::optional<LinkSearchQuery> parse(const char* json) { return LinkSearchQuery::parse(JSON::parse(json)); }

TEST(LinkSearchQuery, ParsesOnlyParamsWithinTheLimits)
{
    EXPECT_EQ(parse(R"({"query":"run","limit":10,"x":1})"), (LinkSearchQuery{"run", 10}));
    // A whole number written as 3.0 is a valid limit, and a blank query is not refused here.
    EXPECT_EQ(parse(R"({"query":"   ","limit":3.0})"), (LinkSearchQuery{"   ", 3}));
    for (const char* bad : {R"({"query":"run"})", R"({"query":"run","limit":0})", R"({"query":"run","limit":31})",
                            R"({"query":"run","limit":2.5})", R"({"query":"run","limit":1e30})",
                            R"({"query":"run","limit":"3"})", R"({"query":5,"limit":3})", R"([])"})
        EXPECT_EQ(parse(bad), std::nullopt) << bad;
    EXPECT_EQ(LinkSearchQuery::parse(std::nullopt), std::nullopt);

    const auto withQuery = [](const QString& query) {
        return LinkSearchQuery::parse(JSONValue(JSONValue::Object{{"query", query}, {"limit", 1}}));
    };
    // Characters and bytes are limited separately. The third query has just the 200 characters
    // that are allowed, so it can fail by its bytes alone.
    EXPECT_FALSE(withQuery(QString(201, u'q')));
    EXPECT_TRUE(withQuery(QString(200, QChar(0x20AC))));               // 600 bytes
    EXPECT_FALSE(withQuery(QStringLiteral("👍🏽").repeated(200))); // 1600 bytes
}

TEST(LinkSearchResult, SanitizedNormalisesDeduplicatesAndCaps)
{
    QList<LinkSearchHit> hits;
    for (int i = 0; i < 35; ++i)
        hits.append(hit(QString::number(i)));
    EXPECT_EQ(LinkSearchResult::sanitized(hits, 30).hits.size(), 30);
    EXPECT_TRUE(LinkSearchResult::sanitized(hits, 30).truncated);
    // Asking for more than 30 does not lift the cap, and a negative limit works like zero: no
    // hits, but marked as truncated.
    EXPECT_EQ(LinkSearchResult::sanitized(hits, 50).hits.size(), 30);
    EXPECT_EQ(LinkSearchResult::sanitized(hits, -1), (LinkSearchResult{{}, true}));

    // The five hits with a blank title vanish before the cap is applied, so 30 of 35 remain and
    // nothing counts as truncated.
    QList<LinkSearchHit> mixed = hits.mid(0, 30);
    for (int i = 0; i < 5; ++i)
        mixed.append(hit(QStringLiteral("bad%1").arg(i), QStringLiteral("\n")));
    EXPECT_EQ(LinkSearchResult::sanitized(mixed, 30), (LinkSearchResult{hits.mid(0, 30), false}));

    EXPECT_EQ(LinkSearchResult::sanitized({hit("a", "first"), hit("a", "second")}, 10).hits,
              (QList<LinkSearchHit>{hit("a", "first")}));
    // The first hit is unusable and therefore does not claim the id, which leaves it to the
    // second.
    EXPECT_EQ(LinkSearchResult::sanitized({hit("a", "\n"), hit("a", "second")}, 10).hits,
              (QList<LinkSearchHit>{hit("a", "second")}));
}

TEST(LinkSearchHit, NormalizedCleansButNeverCuts)
{
    EXPECT_EQ(hit("a", "zwei\nZeilen").normalized()->title, "zwei Zeilen");
    EXPECT_FALSE(hit("a", QString(201, u't')).normalized());

    // A blank snippet or an impossible date is removed and the hit stays. A view with a tab costs
    // the whole hit, while a kind with a space is accepted.
    LinkSearchHit h = hit("a");
    h.snippet = QStringLiteral("\n");
    h.date = QStringLiteral("2024-13-01");
    EXPECT_EQ(h.normalized(), hit("a"));
    h.kind = QStringLiteral("with space");
    EXPECT_TRUE(h.normalized());
    h.view = QStringLiteral("a\tb");
    EXPECT_FALSE(h.normalized());
}

TEST(LinkSearchResult, WireForm)
{
    LinkSearchHit h = hit("1");
    h.date = QStringLiteral("2024-05-01");
    const LinkSearchResult result{{h, hit("2")}, true};
    EXPECT_EQ(JSON::write(result.toJSON()).value(),
              QByteArray(R"({"hits":[{"date":"2024-05-01","id":"1","kind":"note","title":"Titel","view":"notes"},)"
                         R"({"id":"2","kind":"note","title":"Titel","view":"notes"}],"truncated":true})"));
    EXPECT_EQ(LinkSearchResult::fromJSON(result.toJSON()), result);
    EXPECT_EQ(JSON::write(LinkSearchResult::empty().toJSON()).value(), R"({"hits":[],"truncated":false})");
    // One incomplete hit makes the whole result unreadable; it is not skipped.
    EXPECT_THROW(LinkSearchResult::fromJSON(JSON::parse(R"({"hits":[{"id":"1"}],"truncated":false})")),
                 JSONDecodeError);
}

} // namespace
