/*
 * Drives a widget board store through edits, saves, dashboard answers and foreign layouts, with
 * time and the saving side both under test control. An edit changes the layout at once and starts
 * a 500 ms wait on the manual clock; when that runs out, the layout lands in the fake saver and
 * stays there until the test answers or fails it. Between those steps the tests check which
 * outside layouts the store takes and which it refuses to protect an edit. The catalog filter and
 * the origin generator are tested separately at the end.
 */
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include "TestSupport/RunTask.h"

#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Page = DashboardPageID;

namespace {

// Saves wait until the test answers them, in any order.
class FakeLayoutSaver final : public WidgetLayoutSaving {
public:
    // Shared between the waiting coroutine and the test, so a test can still look at a save after
    // its coroutine has ended.
    struct Save {
        WidgetLayout layout;
        QString origin;
        std::optional<WidgetLayout> answer;
        bool failed = false;
        bool done = false;
        // Null until the coroutine suspends, and null again once it has been resumed.
        std::coroutine_handle<> waiter;
    };

    QList<std::shared_ptr<Save>> saves;

    static void answer(const std::shared_ptr<Save>& save, WidgetLayout stored)
    {
        // The answer must be in place before finish(), which resumes the coroutine on the spot,
        // and that reads the answer straight away.
        save->answer = std::move(stored);
        finish(save);
    }
    static void fail(const std::shared_ptr<Save>& save)
    {
        save->failed = true;
        finish(save);
    }

    // The task starts running when it is called, so the save is in the list before the caller gets
    // the task back. It then suspends until answer() or fail() is called for it.
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin) override
    {
        auto save = std::make_shared<Save>();
        save->layout = std::move(layout);
        save->origin = std::move(origin);
        saves.append(save);
        co_await Awaiter{*save};
        if (save->failed)
            throw std::runtime_error("core stopped");
        co_return *save->answer;
    }

private:
    // Holds no owner: GCC 12 can destroy a co_await operand twice.
    struct Awaiter {
        // The shared pointer in the coroutine's own frame keeps this save alive during the wait.
        Save& save;
        bool await_ready() const noexcept { return save.done; }
        void await_suspend(std::coroutine_handle<> handle) { save.waiter = handle; }
        void await_resume() const noexcept {}
    };

    static void finish(const std::shared_ptr<Save>& save)
    {
        // Setting done first covers a save finished before anyone waits: await_ready() then
        // returns true and the coroutine does not suspend. The exchange clears the handle before
        // resuming, so the same handle cannot be resumed twice.
        save->done = true;
        if (const std::coroutine_handle<> waiter = std::exchange(save->waiter, nullptr))
            waiter.resume();
    }
};

WidgetView widget(const QString& id, bool hasData = true, const QString& group = u"Sleep"_s,
                  const QString& title = QString())
{
    WidgetView w;
    w.id = id;
    w.page = u"overview"_s;
    w.group = group;
    // Without a title the id doubles as one, so tests that compare ids need not invent titles.
    w.title = title.isEmpty() ? id : title;
    w.hasData = hasData;
    return w;
}

WidgetPageLayout pageOf(QList<QString> order, QList<QString> hidden = {})
{
    return {std::move(order), std::move(hidden), std::nullopt, std::nullopt};
}

WidgetLayout layoutWith(Page page, WidgetPageLayout p, qint64 version = 3)
{
    // Pages are keyed by the raw string of the page id, the same key that tests write out as
    // "sleep" or "overview".
    return {version, {{rawValue(page), std::move(p)}}};
}

QList<QString> ids(const QList<WidgetView>& widgets)
{
    QList<QString> list;
    for (const WidgetView& w : widgets)
        list.append(w.id);
    return list;
}

class WidgetBoardStoreTest : public ::testing::Test {
protected:
    Platform::ManualClock clock;
    FakeLayoutSaver saver;
    // Declared after the saver and the clock it is built with, so it is destroyed before them.
    WidgetBoardStore store{saver, u"me"_s, 500ms, clock};

    // Replaces the whole sleep page with a single id, so after several edits the order shows just
    // the last one.
    void edit(const QString& id) { store.setPageLayout(Page::sleep, pageOf({id})); }
};

} // namespace

TEST_F(WidgetBoardStoreTest, WithoutLayoutPagesAreEmptyAndTheFirstEditCreatesOne)
{
    store.apply({widget(u"a"_s), widget(u"b"_s, false, u"Body"_s)}, std::nullopt);
    for (const Page page : allCases<Page>())
        EXPECT_TRUE(store.visibleWidgets(page).isEmpty());
    ASSERT_EQ(store.catalog().size(), 2);
    // The catalog lists b although it has no data and no page shows it.
    EXPECT_EQ(ids(store.catalog()[1].items), QList<QString>{u"b"_s});

    edit(u"a"_s);
    // A layout created by an edit starts at version 1.
    EXPECT_EQ(store.layout(), layoutWith(Page::sleep, pageOf({u"a"_s}), 1));
}

TEST_F(WidgetBoardStoreTest, VisibleWidgetsInAndOutOfEditMode)
{
    const WidgetPageLayout p = pageOf({u"a"_s, u"b"_s, u"c"_s, u"ghost"_s}, {u"b"_s});
    WidgetView firstA = widget(u"a"_s, true, u"G"_s, u"First"_s);
    // Four cases in one page: a is supplied twice and the first one wins, b is hidden, c has no
    // data, and ghost is listed without a widget. Outside edit mode that leaves a alone.
    store.apply({firstA, widget(u"b"_s), widget(u"c"_s, false), widget(u"a"_s, true, u"G"_s, u"Second"_s)},
                WidgetLayout{1, {{u"sleep"_s, p}, {u"overview"_s, p}}});
    EXPECT_EQ(ids(store.visibleWidgets(Page::sleep)), QList<QString>{u"a"_s});
    EXPECT_EQ(store.visibleWidgets(Page::sleep).first().title, u"First"_s);
    store.setEditing(true);
    // Edit mode brings back the hidden b and the empty c, but not ghost, which has no widget to
    // show. On the overview, b stays out even while editing.
    EXPECT_EQ(ids(store.visibleWidgets(Page::sleep)), (QList<QString>{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(ids(store.visibleWidgets(Page::overview)), (QList<QString>{u"a"_s, u"c"_s}));
    EXPECT_TRUE(store.isOnOverview(u"a"_s));
    EXPECT_FALSE(store.isOnOverview(u"b"_s));
}

TEST_F(WidgetBoardStoreTest, OverviewAndHideEdits)
{
    store.apply({}, layoutWith(Page::overview, pageOf({u"a"_s, u"b"_s, u"a"_s}, {u"b"_s})));
    store.setOnOverview(u"b"_s, true);
    // Putting b on the overview unhides it and moves it to the end: a, b, a becomes a, a, b. Doing
    // the same with a then removes both its entries and appends one, giving b, a.
    EXPECT_EQ(store.pageLayout(Page::overview), pageOf({u"a"_s, u"a"_s, u"b"_s}));
    store.setOnOverview(u"a"_s, true);
    EXPECT_EQ(store.pageLayout(Page::overview), pageOf({u"b"_s, u"a"_s}));
    store.hide(u"new"_s, Page::overview);
    // Hiding an id that the overview does not list adds it to the order as well as to the hidden
    // list.
    EXPECT_EQ(store.pageLayout(Page::overview), pageOf({u"b"_s, u"a"_s, u"new"_s}, {u"new"_s}));

    clock.advance(1s);
    // The three edits above fall into one wait, so one save goes out. It has to be answered before
    // the next apply(), because a save in flight makes the store refuse outside layouts.
    ASSERT_EQ(saver.saves.size(), 1);
    FakeLayoutSaver::answer(saver.saves[0], *store.layout());
    // Nothing to do elsewhere: not listed, or already hidden.
    store.apply({}, WidgetLayout{3, {{u"sleep"_s, pageOf({u"x"_s}, {u"x"_s})}}});
    store.hide(u"y"_s, Page::sleep);
    store.hide(u"x"_s, Page::sleep);
    EXPECT_FALSE(store.hasPendingSave());
    clock.advance(1s);
    EXPECT_EQ(saver.saves.size(), 1);
}

TEST_F(WidgetBoardStoreTest, BurstOfEditsMakesOneSaveAndTheAnswerIsTaken)
{
    store.apply({}, layoutWith(Page::sleep, pageOf({})));
    edit(u"a"_s);
    clock.advance(200ms);
    edit(u"b"_s);
    clock.advance(200ms);
    edit(u"c"_s);
    // Each edit restarts the wait. The last one comes at 400 ms, so the save is due at 900 ms: at
    // 899 ms nothing has been sent, and one more millisecond sends it.
    clock.advance(499ms);
    EXPECT_TRUE(saver.saves.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(saver.saves.size(), 1);
    EXPECT_EQ(saver.saves[0]->origin, u"me"_s);
    EXPECT_EQ(saver.saves[0]->layout.page(Page::sleep).order, QList<QString>{u"c"_s});

    const WidgetLayout stored = layoutWith(Page::sleep, pageOf({u"c"_s}), 9);
    FakeLayoutSaver::answer(saver.saves[0], stored);
    EXPECT_EQ(store.layout(), stored);
}

TEST_F(WidgetBoardStoreTest, EditDuringASaveDropsItsAnswer)
{
    edit(u"a"_s);
    clock.advance(500ms);
    ASSERT_EQ(saver.saves.size(), 1);
    edit(u"b"_s);
    // The answer to the first save describes a, but b was edited meanwhile. Taking it would undo
    // the newer edit, so b stays and goes out in a second save.
    FakeLayoutSaver::answer(saver.saves[0], layoutWith(Page::sleep, pageOf({u"a"_s}), 5));
    EXPECT_EQ(store.pageLayout(Page::sleep).order, QList<QString>{u"b"_s});
    clock.advance(500ms);
    ASSERT_EQ(saver.saves.size(), 2);
    EXPECT_EQ(saver.saves[1]->layout.page(Page::sleep).order, QList<QString>{u"b"_s});
}

TEST_F(WidgetBoardStoreTest, FinishEditingSavesAtOnceOnlyWhenSomethingWaits)
{
    store.setEditing(true);
    TestSupport::runTask(store.finishEditing());
    EXPECT_FALSE(store.editing());
    EXPECT_TRUE(saver.saves.isEmpty());

    store.setEditing(true);
    edit(u"a"_s);
    // The save is sent before finishEditing() first suspends, so the test can answer it here.
    // Running the task to its end before answering would wait for a save nobody completes.
    auto finishing = store.finishEditing();
    ASSERT_EQ(saver.saves.size(), 1);
    EXPECT_FALSE(store.hasPendingSave());
    FakeLayoutSaver::answer(saver.saves[0], layoutWith(Page::sleep, pageOf({u"a"_s}), 4));
    TestSupport::runTask(std::move(finishing));
    EXPECT_EQ(store.layout()->version, 4);
    // Passing the old deadline shows that the immediate save also cancelled the waiting one.
    clock.advance(1s);
    EXPECT_EQ(saver.saves.size(), 1);
}

TEST_F(WidgetBoardStoreTest, EchoesAndForeignLayouts)
{
    const WidgetLayout foreign = layoutWith(Page::body, pageOf({u"f"_s}), 8);
    // A layout carrying the store's own origin is an echo and is dropped, even when there is no
    // layout yet.
    store.received(foreign, u"me"_s);
    EXPECT_EQ(store.layout(), std::nullopt);
    store.setEditing(true);
    store.received(foreign, u"phone"_s);
    EXPECT_EQ(store.layout(), std::nullopt);
    store.setEditing(false);
    store.received(foreign, u"phone"_s);
    EXPECT_EQ(store.layout(), foreign);

    edit(u"a"_s);
    // The edit is still waiting to be saved, which blocks foreign layouts even outside edit mode.
    store.received(foreign, u"phone"_s);
    EXPECT_NE(store.layout(), foreign);
}

TEST_F(WidgetBoardStoreTest, DashboardAnswers)
{
    const WidgetLayout first = layoutWith(Page::sleep, pageOf({u"a"_s}), 2);
    const WidgetLayout second = layoutWith(Page::sleep, pageOf({u"b"_s}), 3);
    store.setEditing(true);
    store.apply({widget(u"a"_s)}, first); // no layout yet: taken even while editing
    EXPECT_EQ(store.layout(), first);
    store.apply({widget(u"a"_s)}, second);
    EXPECT_EQ(store.layout(), first);
    store.setEditing(false);
    // An answer without a layout still replaces the widgets, here with none, but leaves the known
    // layout alone.
    store.apply({}, std::nullopt);
    EXPECT_TRUE(store.widgets().isEmpty());
    EXPECT_EQ(store.layout(), first);
    store.apply({}, second);
    EXPECT_EQ(store.layout(), second);
}

TEST_F(WidgetBoardStoreTest, SavesInFlightOrFailedKeepTheEditAgainstOlderLayouts)
{
    const WidgetLayout older = layoutWith(Page::sleep, pageOf({u"old"_s}), 2);
    store.apply({}, older);
    edit(u"a"_s);
    clock.advance(500ms);
    ASSERT_EQ(saver.saves.size(), 1);
    // The save waits for the core: an answer computed before it must not undo the edit.
    store.apply({}, older);
    store.received(older, u"phone"_s);
    EXPECT_EQ(store.pageLayout(Page::sleep).order, QList<QString>{u"a"_s});

    // After a failure the edit is still unsaved, so older layouts stay refused just as during the
    // save.
    FakeLayoutSaver::fail(saver.saves[0]);
    store.apply({}, older);
    store.received(older, u"phone"_s);
    EXPECT_EQ(store.pageLayout(Page::sleep).order, QList<QString>{u"a"_s});

    // Ending the edit sends the kept layout again; once stored, outside layouts apply again.
    TestSupport::runTask([](WidgetBoardStore& s, FakeLayoutSaver& f) -> QCoro::Task<> {
        // Sends the second save before returning, so the last entry in the list is the one to
        // answer. Store and saver come in as parameters because a coroutine frame keeps its
        // parameters but not a lambda's captures.
        auto finishing = s.finishEditing();
        FakeLayoutSaver::answer(f.saves.last(), f.saves.last()->layout);
        co_await std::move(finishing);
    }(store, saver));
    ASSERT_EQ(saver.saves.size(), 2);
    EXPECT_EQ(saver.saves[1]->layout.page(Page::sleep).order, QList<QString>{u"a"_s});
    store.apply({}, older);
    EXPECT_EQ(store.layout(), older);
}

TEST_F(WidgetBoardStoreTest, ResetPageSendsAtOnceAndTakesTheCoresDefault)
{
    store.apply({}, WidgetLayout{4, {{u"sleep"_s, pageOf({u"a"_s})}, {u"body"_s, pageOf({u"b"_s})}}});
    edit(u"z"_s);
    auto resetting = store.resetPage(Page::sleep);
    // The edit to z was still waiting; the reset takes its place, so there is one save and not
    // two.
    EXPECT_FALSE(store.hasPendingSave());
    ASSERT_EQ(saver.saves.size(), 1);
    // Leaving the page out of the sent layout is what asks for its default. The other page goes
    // along unchanged.
    EXPECT_FALSE(saver.saves[0]->layout.pages.contains(u"sleep"_s));
    EXPECT_TRUE(saver.saves[0]->layout.pages.contains(u"body"_s));
    EXPECT_EQ(store.pageLayout(Page::sleep).order, QList<QString>{u"z"_s}); // until the answer
    const WidgetLayout stored{5, {{u"sleep"_s, pageOf({u"default"_s})}, {u"body"_s, pageOf({u"b"_s})}}};
    FakeLayoutSaver::answer(saver.saves[0], stored);
    TestSupport::runTask(std::move(resetting));
    EXPECT_EQ(store.layout(), stored);

    WidgetBoardStore empty(saver, u"other"_s, 500ms, clock);
    // With no layout there is nothing to reset, so the task ends without a save and the count
    // stays at 1.
    TestSupport::runTask(empty.resetPage(Page::sleep));
    EXPECT_EQ(saver.saves.size(), 1);
}

TEST_F(WidgetBoardStoreTest, ObserversHearOnlyRealChanges)
{
    int layouts = 0;
    int widgets = 0;
    QObject::connect(&store, &WidgetBoardStore::layoutChanged, &store, [&] { ++layouts; });
    QObject::connect(&store, &WidgetBoardStore::widgetsChanged, &store, [&] { ++widgets; });
    const WidgetLayout layout = layoutWith(Page::sleep, pageOf({u"a"_s}));
    store.apply({widget(u"a"_s)}, layout);
    // The same widgets and layout a second time raise neither signal.
    store.apply({widget(u"a"_s)}, layout);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(widgets, 1);
}

TEST(WidgetBoardOriginTest, FreshUUIDs)
{
    const QString origin = WidgetBoardStore::newOrigin();
    // 32 hex digits and 4 hyphens, without the braces that QUuid adds by default.
    EXPECT_EQ(origin.size(), 36);
    EXPECT_NE(origin, WidgetBoardStore::newOrigin());
}

TEST(WidgetCatalogFilterTest, MatchesTitlesIgnoringCaseInTheLocale)
{
    const QList<WidgetCatalogGroup> groups{
        {u"Sleep"_s, {widget(u"1"_s, true, u"Sleep"_s, u"Sleep score"_s), widget(u"2"_s, true, u"Sleep"_s, u"Naps"_s)}},
        {u"Cities"_s,
         {widget(u"3"_s, true, u"Cities"_s, u"\u0130stanbul walks"_s),
          widget(u"4"_s, true, u"Cities"_s, u"Isparta rides"_s)}},
    };
    // A search of blanks alone counts as no search and returns the groups unchanged.
    EXPECT_EQ(WidgetCatalogFilter::filter(groups, u"  \n"_s, u"en_US"_s), groups);
    EXPECT_TRUE(WidgetCatalogFilter::filter(groups, u"nothing"_s, u"en_US"_s).isEmpty());
    // The blanks around the word are trimmed and case is ignored, so "Sleep score" matches. Naps
    // drops out of its group, and Cities disappears because none of its items is left.
    const QList<WidgetCatalogGroup> sleep = WidgetCatalogFilter::filter(groups, u" SCORE "_s, u"en_US"_s);
    ASSERT_EQ(sleep.size(), 1);
    EXPECT_EQ(ids(sleep[0].items), QList<QString>{u"1"_s});
    EXPECT_TRUE(WidgetCatalogFilter::filter(groups, u"cities"_s, u"en_US"_s).isEmpty()); // group texts are not searched

    // Turkish pairs dotted and dotless i by case: i with İ, ı with I.
    const QList<WidgetCatalogGroup> dotted = WidgetCatalogFilter::filter(groups, u"istanbul"_s, u"tr_TR"_s);
    ASSERT_EQ(dotted.size(), 1);
    EXPECT_EQ(ids(dotted[0].items), QList<QString>{u"3"_s});
    const QList<WidgetCatalogGroup> dotless = WidgetCatalogFilter::filter(groups, u"\u0131sparta"_s, u"tr_TR"_s);
    ASSERT_EQ(dotless.size(), 1);
    EXPECT_EQ(ids(dotless[0].items), QList<QString>{u"4"_s});
    EXPECT_TRUE(WidgetCatalogFilter::filter(groups, u"isparta"_s, u"tr_TR"_s).isEmpty());
    EXPECT_FALSE(WidgetCatalogFilter::filter(groups, u"isparta"_s, u"en_US"_s).isEmpty());
}
