/*
 * Checks that a dashboard store passes what it gets on to an attached widget board: first a loaded
 * answer with widgets and a layout, then layout events from different origins.
 */
#include "DashboardStoreFixture.h"

#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include "TestSupport/ManualClock.h"

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

class NoSaver final : public WidgetLayoutSaving {
public:
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString) override { co_return layout; }
};

} // namespace

// The dashboard store hands the board every answer's widgets and layout, and every layout event.
TEST_F(DashboardStoreTest, FeedsTheWidgetBoard)
{
    Platform::ManualClock clock;
    NoSaver saver;
    WidgetBoardStore board(saver, u"me"_s, WidgetBoardStore::defaultDebounce, clock);
    store->setWidgetBoard(&board);

    loadWith(DashboardFixtures::answer(
        {}, uR"(,"widgets":[{"id":"a","page":"overview","size":"small","group":"g","title":"A",
        "hasData":true}],"widgetLayout":{"version":2,"pages":{"overview":{"order":["a"],"hidden":[]}}})"_s));
    EXPECT_EQ(board.widgets().size(), 1);
    EXPECT_EQ(board.layout()->version, 2);

    const auto event = [&](const char* origin) {
        // The origin is spliced into the JSON text. "me" is the board's own origin, so that event
        // leaves version 2 in place, while "phone" brings in version 3.
        TestSupport::runTask(store->handle(
            u"widgets.layout.changed"_s,
            JSONValue::parse(
                QByteArray(R"({"layout":{"version":3,"pages":{}},"origin":")").append(origin).append("\"}"))));
    };
    event("me");
    EXPECT_EQ(board.layout()->version, 2);
    event("phone");
    EXPECT_EQ(board.layout()->version, 3);
    // With no layout in the event there is nothing to take over, so version 3 stays.
    TestSupport::runTask(store->handle(u"widgets.layout.changed"_s, JSONValue::parse(R"({"origin":"phone"})")));
    EXPECT_EQ(board.layout()->version, 3);
}
