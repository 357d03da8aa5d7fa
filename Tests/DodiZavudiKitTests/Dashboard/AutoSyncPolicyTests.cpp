/*
 * Checks the two halves of AutoSyncPolicy: a static rule that decides from the clock and two flags
 * whether to sync, and a stateful filter that passes on an error text only when it changes.
 */
#include "DodiZavudiKit/Dashboard/AutoSyncPolicy.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(AutoSyncPolicyTest, SyncsAnHourAfterTheLastAttemptUnlessBusyOrDemo)
{
    // A fixed UTC time keeps the table independent of the real clock and of daylight saving.
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    struct Case {
        const char* name;
        std::optional<qint64> secondsAgo;
        bool isSyncing;
        bool demo;
        bool sync;
    };
    // The hour is inclusive: 3600 seconds sync, 3599 do not. A negative value puts the attempt in
    // the future, which also waits. A running sync or demo data blocks even when a sync is due.
    const Case cases[] = {
        {"never tried", std::nullopt, false, false, true},
        {"exactly an hour", 3600, false, false, true},
        {"a second short of an hour", 3599, false, false, false},
        {"a day ago", 86400, false, false, true},
        {"just now", 0, false, false, false},
        {"an attempt in the future", -60, false, false, false},
        {"a sync runs", std::nullopt, true, false, false},
        {"demo data", 86400, false, true, false},
        {"both", std::nullopt, true, true, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        std::optional<QDateTime> lastAttempt;
        if (item.secondsAgo)
            lastAttempt = now.addSecs(-*item.secondsAgo);
        EXPECT_EQ(AutoSyncPolicy::shouldSync(now, lastAttempt, item.isSyncing, item.demo), item.sync);
    }
}

TEST(AutoSyncPolicyTest, ReportsAFailureOnlyWhenItsTextDiffersFromTheLastReported)
{
    struct Step {
        std::optional<QString> error;
        std::optional<QString> reported;
    };
    // The steps share one policy, so their order matters. "offline" is reported again after
    // "locked" and after a success, and an empty text is still an error, distinct from none.
    const Step steps[] = {
        {"offline", "offline"},       {"offline", std::nullopt}, // the hourly retry fails the same way
        {"locked", "locked"},         {"offline", "offline"},
        {std::nullopt, std::nullopt}, // a success forgets the last failure
        {"offline", "offline"},       {"", ""},
        {"", std::nullopt},
    };
    AutoSyncPolicy policy;
    EXPECT_EQ(policy.lastError, std::nullopt);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.error.value_or(u"(success)"_qs).toStdString());
        EXPECT_EQ(policy.noteResult(step.error), step.reported);
        EXPECT_EQ(policy.lastError, step.error);
    }
}

} // namespace
