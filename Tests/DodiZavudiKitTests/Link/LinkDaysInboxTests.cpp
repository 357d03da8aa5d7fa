/*
 * Checks the holding place for a requested number of days that can arrive before the store exists:
 * without a store the request waits for apply(), with one it goes straight through and loads.
 */
#include "DashboardStoreFixture.h"

#include "DodiZavudiKit/Link/LinkDaysInbox.h"

using namespace DodiZavudiKit;

namespace {

class LinkDaysInboxTest : public DashboardStoreTest {};

TEST_F(LinkDaysInboxTest, TheNewestEarlyRequestIsTheNewStoresPeriodOnce)
{
    LinkDaysInbox inbox;
    inbox.request(30, nullptr);
    inbox.request(7, nullptr);
    EXPECT_EQ(inbox.pending(), 7);
    inbox.apply(*store);
    EXPECT_EQ(store->days(), 7);
    EXPECT_FALSE(inbox.pending());
    EXPECT_EQ(backend.count(QStringLiteral("dashboard.view")), 0) << "preselected, not loaded";

    // Uses 90 and not 7, so that a request left over in the inbox would show up.
    store->preselect(90);
    inbox.apply(*store);
    EXPECT_EQ(store->days(), 90) << "an empty inbox leaves the period";
}

TEST_F(LinkDaysInboxTest, ARequestOnceTheStoreExistsSelectsAtOnce)
{
    LinkDaysInbox inbox;
    inbox.request(30, store.get());
    EXPECT_FALSE(inbox.pending());
    const Fake::CallRef view = lastCall(QStringLiteral("dashboard.view"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->params.ifObject()->value(QStringLiteral("days")), JSONValue(30));
}

} // namespace
