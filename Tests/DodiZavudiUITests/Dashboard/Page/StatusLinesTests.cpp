// The page's message lines: they give way to the busy line, and their buttons follow the text table.
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiUI/Dashboard/Page/StatusLines.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// Supplies a small window for the lines. The window is a member here, so it and the lines in it
// are destroyed before the base fixture's members.
class StatusLinesTest : public UITest::PageFixture {
protected:
    // The lines belong to the window, so the tests never delete them.
    MessageLines* makeLines()
    {
        auto* lines = new MessageLines(*store, &host.window);
        host.show();
        return lines;
    }

    UITest::Host host{QSize(600, 200)};
};

TEST_F(StatusLinesTest, AFailedLoadWhileASyncRunsWaitsForTheSyncToEnd)
{
    welcomeHidden();
    // An answered load without sections comes first, so the later failure meets a store that
    // already holds an answer.
    loadWith(DashboardFixtures::answer(QString()));
    MessageLines* lines = makeLines();
    // The sync must be running before the load fails, and it stays running to the end of the test.
    // The error is therefore set while the lines remain hidden.
    auto syncing = store->sync();
    ASSERT_TRUE(store->syncing());
    auto loading = store->load();
    Fake::fail(last(QStringLiteral("dashboard.view")), DodiZavudiKit::RPCError(-3, QStringLiteral("Timeout")));
    ASSERT_TRUE(store->loadError());
    EXPECT_FALSE(lines->isVisibleTo(&host.window)) << "the busy line stands there while the sync runs";
}

TEST_F(StatusLinesTest, ButtonTextsFollowAReloadedTextTable)
{
    MessageLines* lines = makeLines();
    // Finds a button by the text its key has at the moment of the call, so both must be looked up
    // before the table changes.
    const auto button = [&](const char* key) {
        return TestSupport::widgetNamed<DashboardButton>(lines, store->text(QString::fromLatin1(key)),
                                                         QAccessible::Button);
    };
    DashboardButton* retry = button("macos.action.retry");
    DashboardButton* close = button("health.settings.notice.close");
    ASSERT_TRUE(retry && close);
    auto reloaded = store->messagesChanged(DodiZavudiKit::Messages(
        QStringLiteral("de"), {{QStringLiteral("macos.action.retry"), QStringLiteral("Erneut versuchen")},
                                {QStringLiteral("health.settings.notice.close"), QStringLiteral("Schließen")}}));
    // Checks the buttons found earlier, so they must be relabelled in place. Retry shows its text,
    // while close carries it only as tooltip and accessible name, which both have to follow.
    EXPECT_EQ(retry->label().text, QStringLiteral("Erneut versuchen"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Schließen"));
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(close), QStringLiteral("Schließen"));
}

} // namespace
