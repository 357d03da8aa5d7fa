#include "DodiZavudiKit/App/Lifecycle/SingleInstancePolicy.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(SingleInstancePolicyTest, RelaunchedInstancesSkipTheCheck)
{
    EXPECT_TRUE(SingleInstance::shouldCheck({u"/app"_qs}));
    EXPECT_FALSE(SingleInstance::shouldCheck({u"/app"_qs, u"--relaunch"_qs}));
    EXPECT_TRUE(SingleInstance::shouldCheck({u"--relaunch-now"_qs}));
}

TEST(SingleInstancePolicyTest, OtherInstance)
{
    const QString id = u"ch.example.health"_qs;
    using App = SingleInstance::RunningApp;
    struct Case {
        QList<App> running;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{{u"ch.example.other"_qs, 7}}, std::nullopt},
        {{{id, 10}}, std::nullopt},
        {{{id, 10}, {id, 11}, {id, 12}}, 11},
        {{{u"ch.example.other"_qs, 5}, {id, 12}, {id, 11}}, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleInstance::other(10, c.running, id), c.expected);
}

} // namespace
