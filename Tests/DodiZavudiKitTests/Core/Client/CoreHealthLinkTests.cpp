/*
 * Checks that a health link carries queries from one JSON type into the other and brings the
 * answers back with their values unchanged, using a fake core that replies on demand.
 */
#include "DodiZavudiKit/Core/Client/CoreHealthLink.h"

#include "TestSupport/FakeCore.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

TEST(CoreHealthLink, QueriesCrossBetweenTheTwoJSONKindsUnchanged)
{
    TestSupport::FakeCore core;
    const CoreHealthLink link(core.client());
    const BramwickLinkCore::JSONValue params =
        BramwickLinkCore::JSON::parse(R"({"from":"2026-03-01","n":[1,2.5,null,true]})");
    QCoro::Task<BramwickLinkCore::JSONValue> answer = link.query(QStringLiteral("link.range"), params);
    EXPECT_EQ(core.lastMember(QStringLiteral("method")), JSONValue(QStringLiteral("link.range")));
    EXPECT_EQ(CoreHealthLink::toLink(core.lastMember(QStringLiteral("params"))), params);
    core.answerNewest(R"({"days":[{"day":"2026-03-01","steps":8123}]})");
    EXPECT_EQ(TestSupport::runTask(std::move(answer)),
              BramwickLinkCore::JSON::parse(R"({"days":[{"day":"2026-03-01","steps":8123}]})"));
}

TEST(CoreHealthLink, AnAnswerDeeperThanAPeersRequestStillCrosses)
{
    // The text nests 100 arrays with the innermost one empty. toLink receives an already parsed
    // value, so the conversion itself has to carry all 100 levels.
    const QByteArray deep = QByteArray(100, '[') + QByteArray(100, ']');
    EXPECT_EQ(CoreHealthLink::toLink(JSONValue::parse(deep)), BramwickLinkCore::JSON::parse(deep, {200}));
}
