// The day brief card and the widget board's day brief tile over a real store and the fake core.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"
#include "DodiZavudiUI/Dashboard/Cards/BriefSection.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefWidget.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "TestSupport/AccessibleLookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DashboardPageID;

namespace {

// The RPC method behind both the card and the tile; the tests use it to count requests and to pick
// the pending one to answer or fail.
const QString briefMethod = QStringLiteral("dashboard.dayBrief");

// Returns the recorded answer as JSON text. The open check is an EXPECT, which a function with a
// return value may use; an unreadable file therefore marks the test failed and yields an empty
// string instead of stopping here.
QString recordedBrief(const QString& name)
{
    QFile file(TestSupport::fixturesDir() + QStringLiteral("/answers/DayBriefView.") + name + QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The recorded brief with members replaced, for the cases the recordings lack.
QString briefWith(const QString& name, const QJsonObject& changes)
{
    // Changes work on the top level only: insert replaces a member of the same name whole or adds
    // a new one, so {"sections": []} drops all recorded sections and leaves the other members as
    // they were.
    QJsonObject brief = QJsonDocument::fromJson(recordedBrief(name).toUtf8()).object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        brief.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(brief).toJson(QJsonDocument::Compact));
}

// The texts a user would read under root, in child order. isVisibleTo asks whether a widget would
// show if root did, so this also works on a card that was never shown, and it leaves out content
// that was hidden.
QStringList texts(const QWidget& root)
{
    QStringList all;
    for (const DashboardText* text : root.findChildren<DashboardText*>())
        if (text->isVisibleTo(&root))
            all.append(text->text());
    return all;
}

// The same reading for muted paragraphs, which are a type of their own and so do not turn up in
// texts().
QStringList paragraphs(const QWidget& root)
{
    QStringList all;
    for (const MutedParagraph* paragraph : root.findChildren<MutedParagraph*>())
        if (paragraph->isVisibleTo(&root))
            all.append(paragraph->plainText());
    return all;
}

// Adds day selection, event settling and button lookup to the page fixture. The usual order in a
// test is to cause a request, answer or fail last(briefMethod), call settle(), then look at the
// widgets.
class DayBriefTest : public UITest::PageFixture {
protected:
    void selectDay(const QString& day)
    {
        // The request has gone out by the time this returns, so a test can answer
        // last(briefMethod) right after. Letting the task handle go at the end of the scope does
        // not stop the answer from reaching the store.
        auto task = store->selectDay(day, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    // Runs the store's answers through and lets the card's replaced content go.
    void settle()
    {
        // Several turns, because handling one event can post another that only a later pass
        // delivers.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions at this loop level. Without this line,
        // widgets given to deleteLater would still be found by findChildren, and checks such as
        // "no spinner is left" would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks a button up by role and accessible name, the name being the store's text for the key.
    // The result is null when there is none, so callers check it before use.
    DashboardButton* button(const QWidget& card, const QString& key) const
    {
        return TestSupport::widgetNamed<DashboardButton>(&card, store->text(key), QAccessible::Button);
    }
    // The tile of the recorded brief's day, shown in a window of its own.
    struct ShownTile {
        // Must stay declared before the tile. Members are destroyed in reverse order, so the tile
        // leaves its parent window before that window goes; the other way round the window would
        // delete a child that is not on the heap.
        UITest::Host host{QSize(480, 900)};
        DayBriefWidget tile;
        // Shows the tile but handles no events, so callers settle() before they answer its
        // request.
        explicit ShownTile(DodiZavudiKit::DashboardStore& store)
            : tile(store, QStringLiteral("2026-07-23"), QStringLiteral("Day brief"), &host.window)
        {
            tile.resize(440, 800);
            host.show();
            tile.show();
        }
    };
};

} // namespace

// Follows one card through its whole life: loading, the brief, a jump to the workout page, and the
// day closed again.
TEST_F(DayBriefTest, CardShowsLoadingThenTheBriefAndClosesTheDay)
{
    UITest::Host host(QSize(640, 900));
    selectDay(QStringLiteral("2026-07-23"));
    DayBriefCard card(*store, &host.window);
    card.resize(600, 800);
    host.show();
    card.show();
    EXPECT_FALSE(card.findChildren<BusySpinner*>().isEmpty());
    // While loading there is no brief to supply a close label, so the button goes by the store's
    // own text. Once the brief is there, the label comes from the brief.
    EXPECT_NE(button(card, QStringLiteral("health.settings.notice.close")), nullptr);

    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    ASSERT_TRUE(store->brief());
    EXPECT_TRUE(card.findChildren<BusySpinner*>().isEmpty());
    EXPECT_TRUE(texts(card).contains(store->brief()->title));
    DashboardButton* close =
        TestSupport::widgetNamed<DashboardButton>(&card, store->brief()->closeLabel, QAccessible::Button);
    ASSERT_NE(close, nullptr);
    // One widget for each section of the brief, so a section the card cannot draw would show up
    // here as a lower count.
    EXPECT_EQ(card.findChildren<BriefSection*>().size(), store->brief()->sections.size());
    EXPECT_EQ(paragraphs(card).last(), store->brief()->disclaimer);

    // A workout row opens the workout in the training area.
    BriefSection* workouts = card.findChild<BriefSection*>(QStringLiteral("workout"));
    ASSERT_NE(workouts, nullptr);
    // The close button found above is clicked after this, so the card has to keep that same button
    // alive when a page is requested.
    KitTest::click(workouts->workoutRows().first());
    settle();
    EXPECT_EQ(store->requestedPage(), DashboardPageID::workout);

    KitTest::click(close);
    settle();
    // Closing clears the selection and the brief with it; the store does not hold on to the brief
    // of a day that is no longer open.
    EXPECT_EQ(store->selectedDay(), std::nullopt);
    EXPECT_EQ(store->brief(), std::nullopt);
}

TEST_F(DayBriefTest, CardEmptyTextAndDisclaimerWithoutSections)
{
    struct Case {
        const char* day; // each case another day, so each selection asks again
        QJsonObject changes;
        QStringList paragraphs;
    };
    // The first case only empties the sections and leaves the disclaimer as the sole paragraph.
    // The second also gives an empty text, which has to come before the disclaimer, since the
    // lists are compared in order.
    const Case cases[] = {
        {"2026-07-23", {{"sections", QJsonArray()}}, {QStringLiteral("Not medical advice.")}},
         {"2026-07-24",
          {{"sections", QJsonArray()}, {"empty", QStringLiteral("Nothing was recorded that day.")}},
           {QStringLiteral("Nothing was recorded that day."), QStringLiteral("Not medical advice.")}},
         };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        QJsonObject changes = c.changes;
        // Set in both cases, so that the expected paragraphs do not depend on the wording in the
        // recording.
        changes.insert(QStringLiteral("disclaimer"), QStringLiteral("Not medical advice."));
        selectDay(QString::fromLatin1(c.day));
        Fake::answerJSON(last(briefMethod), briefWith(QStringLiteral("twoWorkouts"), changes));
        // Built after the answer and neither shown nor settled, so the card has to take its
        // content from the store while it is being constructed.
        DayBriefCard card(*store);
        EXPECT_TRUE(card.findChildren<BriefSection*>().isEmpty());
        EXPECT_EQ(paragraphs(card), c.paragraphs);
    }
}

TEST_F(DayBriefTest, CardFailureOffersRetryFromTheKeyboard)
{
    UITest::Host host;
    selectDay(QStringLiteral("2026-07-23"));
    DayBriefCard card(*store, &host.window);
    host.show();
    card.show();
    // Fails the pending request, which puts the message into briefError() and lets the card swap
    // its loading line for the error and a retry button.
    Fake::fail(last(briefMethod), DodiZavudiKit::RPCError(-32000, QStringLiteral("busy")));
    settle();
    ASSERT_TRUE(store->briefError());
    const QString retryName = store->text(QStringLiteral("macos.action.retry"));
    DashboardButton* retry = button(card, QStringLiteral("macos.action.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(texts(card).contains(*store->briefError()));

    // Counted just before the key press, so the check below proves that one press of Space asks
    // exactly once more, whatever was asked earlier.
    const qsizetype asked = backend.count(briefMethod);
    retry->setFocus(Qt::TabFocusReason);
    KitTest::key(retry, Qt::Key_Space);
    settle();
    EXPECT_EQ(backend.count(briefMethod), asked + 1);
    // The second request is left unanswered, so the card has to be loading again with its retry
    // button gone, and not merely hidden behind the spinner.
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(&card, retryName).isEmpty()) << "back to the loading line";
    EXPECT_FALSE(card.findChildren<BusySpinner*>().isEmpty());
}

TEST_F(DayBriefTest, TileLoadsItsDayAndReloadsOnANewAnswerKeepingTheBrief)
{
    UITest::Host host(QSize(480, 900));
    DayBriefWidget tile(*store, QStringLiteral("2026-07-23"), QStringLiteral("Day brief"), &host.window);
    tile.resize(440, 800);
    EXPECT_EQ(backend.count(briefMethod), 0) << "nothing is asked before the tile shows";
    host.show();
    tile.show();
    settle();
    // An assertion, since the next step answers this request and there must be one to answer.
    ASSERT_EQ(backend.count(briefMethod), 1);
    EXPECT_TRUE(texts(tile).contains(QStringLiteral("Day brief")));
    EXPECT_FALSE(tile.findChildren<BusySpinner*>().isEmpty());

    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    EXPECT_TRUE(texts(tile).contains(store->widgetBrief()->title));
    EXPECT_FALSE(tile.findChildren<NightCurves*>().isEmpty()) << "the night of the sleep section";
    // Counts the sections that have activity and whose activity is not empty, as only these get an
    // hours chart.
    const auto withHours =
        std::count_if(store->widgetBrief()->sections.begin(), store->widgetBrief()->sections.end(),
                      [](const auto& section) { return section.activity && !section.activity->empty; });
    // Keeps the comparison below from passing as 0 == 0 with a recording that has no hours.
    ASSERT_GT(withHours, 0);
    EXPECT_EQ(tile.findChildren<ActivityHours*>().size(), withHours);

    welcomeHidden();
    loadWith(recorded());
    settle();
    // The second brief request stays unanswered, so the title checked next can only come from the
    // first brief.
    EXPECT_EQ(backend.count(briefMethod), 2) << "a new dashboard answer reloads";
    EXPECT_TRUE(texts(tile).contains(store->widgetBrief()->title)) << "the old brief stays meanwhile";
}

// A new brief that differs only in what the tile does not draw (its disclaimer, as the tips of another
// period) keeps the tile's charts and what they drew; one that differs in what it draws builds them anew.
TEST_F(DayBriefTest, TileKeepsItsChartsWhileWhatItDrawsStaysTheSame)
{
    ShownTile onScreen(*store);
    DayBriefWidget& tile = onScreen.tile;
    settle();
    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    // A guarded pointer turns null when the chart is destroyed, so the test can tell a kept chart
    // from a rebuilt one without touching freed memory.
    const QPointer<NightCurves> night = tile.findChild<NightCurves*>();
    ASSERT_FALSE(night.isNull());

    welcomeHidden();
    // A new dashboard answer makes the tile ask for its brief again; that second request is then
    // answered with the changed recording. The settle between the two lets the request go out
    // first.
    const auto answerAgain = [&](const QJsonObject& changes) {
        loadWith(recorded());
        settle();
        Fake::answerJSON(last(briefMethod), briefWith(QStringLiteral("twoWorkouts"), changes));
        settle();
    };
    answerAgain({{"disclaimer", QStringLiteral("Another period's note.")}});
    // Proves that the changed brief has reached the store. Otherwise the chart might be the same
    // only because nothing new had arrived.
    ASSERT_EQ(store->widgetBrief()->disclaimer, QStringLiteral("Another period's note."));
    EXPECT_EQ(tile.findChild<NightCurves*>(), night.data());

    answerAgain({{"summary", QStringLiteral("Another summary.")}});
    // The summary is drawn, so the old chart must be gone, and exactly one visible chart must have
    // taken its place.
    EXPECT_TRUE(night.isNull());
    const auto shown = tile.findChildren<NightCurves*>();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [&](const NightCurves* c) { return c->isVisibleTo(&tile); }),
              1);
}

// A brief that comes while the dashboard loads is not laid out on the dimmed page but with the answer.
TEST_F(DayBriefTest, TileShowsABriefThatComesWhileTheDashboardLoadsOnceItHasLoaded)
{
    ShownTile onScreen(*store);
    DayBriefWidget& tile = onScreen.tile;
    settle();
    // The dashboard request is left open on purpose, which holds the store in its loading state
    // while the brief arrives.
    auto loading = store->load();
    ASSERT_TRUE(store->loading());
    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    // The store already has the brief here, so the spinner checked below shows that the tile
    // itself is holding it back.
    ASSERT_TRUE(store->widgetBrief().has_value());
    const QString title = store->widgetBrief()->title;
    EXPECT_FALSE(texts(tile).contains(title));
    EXPECT_FALSE(tile.findChildren<BusySpinner*>().isEmpty());

    // Ends the dashboard load, after which the tile may lay out the brief it was holding back.
    Fake::answerJSON(last(QStringLiteral("dashboard.view")), UITest::fixture(QStringLiteral("overview-14.json")));
    settle();
    ASSERT_FALSE(store->loading());
    EXPECT_TRUE(texts(tile).contains(title));
}

TEST_F(DayBriefTest, TileStatesByDay)
{
    UITest::Host host(QSize(900, 600));
    DayBriefWidget empty(*store, QString(), QStringLiteral("Day brief"), &host.window);
    host.show();
    empty.show();
    settle();
    EXPECT_EQ(backend.count(briefMethod), 0) << "an empty day asks nothing";
    EXPECT_TRUE(texts(empty).contains(store->text(QStringLiteral("macos.widgets.noData"))));
    empty.hide();

    // Both tiles read the store's single widget brief, so each has to work out whether the brief
    // or the error in it belongs to its own day.
    DayBriefWidget first(*store, QStringLiteral("2026-07-23"), QStringLiteral("First"), &host.window);
    DayBriefWidget other(*store, QStringLiteral("2017-03-01"), QStringLiteral("Other"), &host.window);
    first.show();
    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    other.show();
    settle();
    // The other tile's load is pending: the first shows the slot's brief, the other its loading state.
    EXPECT_TRUE(texts(first).contains(store->widgetBrief()->title));
    EXPECT_FALSE(other.findChildren<BusySpinner*>().isEmpty());

    // The latest request is the other tile's, as that tile was shown last; its failure therefore
    // belongs to that tile's day.
    Fake::fail(last(briefMethod), DodiZavudiKit::RPCError(-32000, QStringLiteral("busy")));
    settle();
    ASSERT_TRUE(store->widgetBriefError());
    const QStringList shown = texts(other);
    EXPECT_TRUE(shown.contains(QStringLiteral("Other"))) << "the tile's own title on failure";
    EXPECT_TRUE(shown.contains(*store->widgetBriefError()));
    // The error line is the last text among the tile's children, after its title.
    const auto* error = other.findChildren<DashboardText*>().last();
    EXPECT_EQ(error->colorRole(), &DashboardPalette::danger);
}

TEST_F(DayBriefTest, Renders)
{
    selectDay(QStringLiteral("2026-07-23"));
    // Rendered before the request is answered to get the loading state; the same card rendered
    // again after the answer gives the loaded one.
    UITest::renderView(QStringLiteral("daybrief-loading"), 560, [&] { return new DayBriefCard(*store); });
    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    UITest::renderView(QStringLiteral("daybrief-card"), 560, [&] { return new DayBriefCard(*store); });
    UITest::renderView(QStringLiteral("daybrief-tile-loading"), 420, [&] {
        return new DayBriefWidget(*store, QStringLiteral("2026-07-23"), QStringLiteral("Day brief"));
    });
    // The loaded tile: its load is answered while it shows.
    UITest::Host host(QSize(420, 700));
    // Created before its window is shown, so host.show() shows it as well and no call to show() is
    // needed.
    DayBriefWidget tile(*store, QStringLiteral("2026-07-23"), QStringLiteral("Day brief"), &host.window);
    tile.setGeometry(0, 0, 420, 700);
    host.show();
    Fake::answerJSON(last(briefMethod), recordedBrief(QStringLiteral("twoWorkouts")));
    settle();
    // heightForWidth is negative when the layout's height does not depend on its width; the size
    // hint serves then. Fitting the height to the content keeps the image from cutting the brief
    // off.
    tile.resize(420, tile.heightForWidth(420) > 0 ? tile.heightForWidth(420) : tile.sizeHint().height());
    settle();
    EXPECT_TRUE(
        tile.grab().save(UITest::renderFolder(QStringLiteral("cards")) + QStringLiteral("/daybrief-tile-loaded.png")));
}
