/*
 * Checks when a consent card is on screen and what pressing its buttons leaves in the stored
 * settings. A click runs the prompt's answer callback, which counts the call and hands the
 * decision to the dashboard store; the store writes the two keys in `defaults`, and the cards show
 * or hide by those keys. The prompt therefore goes into the environment before a card is built,
 * and a test that clicks calls settle() before it looks at the stored result. The waits are real
 * time on the event loop, not a manual clock.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "TestSupport/RunTask.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentCard.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

using DodiZavudiUI::DashboardButton;
using DodiZavudiUI::OnlineConsentCard;
using DodiZavudiUI::OnlineConsentPrompt;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The tests write and read these keys directly, so the spelling has to match what the card and the
// store use. An absent map key counts as maps on.
const QString answeredKey = u"onlineContentAnswered"_s;
const QString mapKey = u"routeMapBackground"_s;

// Cards in one host whose environment carries the test's defaults and, when asked, a prompt wired to
// the real dashboard store; the switch-off of a skip answers `skipSaves` after a short wait.
class OnlineConsentCardTest : public UITest::TrainingFixture {
protected:
    // The environment holds a pointer, so a later write to `defaults` reaches cards that already
    // exist.
    OnlineConsentCardTest() { host.environment().set(DodiZavudiUI::userDefaults, &defaults); }

    void installPrompt()
    {
        auto prompt = std::make_shared<OnlineConsentPrompt>();
        prompt->title = u"Load online content?"_s;
        prompt->body = u"Maps and weather come from online services."_s;
        prompt->note = u"You can change this in Settings."_s;
        prompt->load = u"Load"_s;
        prompt->skip = u"Not now"_s;
        // Counting comes before any waiting, so `answers` is right immediately after a click,
        // without settle().
        prompt->answer = [this](bool load) -> QCoro::Task<bool> {
            ++answers;
            return store->answerOnlineConsent(load, [this]() -> QCoro::Task<bool> {
                co_await QCoro::sleepFor(30ms);
                // Read after the wait, so a test may still set `skipSaves` once the prompt is
                // installed.
                co_return skipSaves;
            });
        };
        host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef(prompt));
    }

    // Without an extras key the route map is the one thing the card could load. The host window
    // owns the card, and a test may delete it sooner.
    OnlineConsentCard* card(std::optional<QString> extrasKey = std::nullopt)
    {
        auto* made = new OnlineConsentCard(std::move(extrasKey), &host.window);
        made->resize(560, 160);
        return made;
    }

    // The lookup goes by accessible name and role, so the names used by load() and skip() must
    // equal the button texts set in installPrompt().
    static DashboardButton* button(const OnlineConsentCard* card, const QString& name)
    {
        return TestSupport::widgetNamed<DashboardButton>(card, name, QAccessible::Button);
    }
    static DashboardButton* load(const OnlineConsentCard* card) { return button(card, u"Load"_s); }
    static DashboardButton* skip(const OnlineConsentCard* card) { return button(card, u"Not now"_s); }

    // The default of 80 ms leaves room for the 30 ms a skip takes. The wait is passed as a
    // parameter because a coroutine keeps its parameters in its own frame, while the closure is a
    // temporary.
    void settle(std::chrono::milliseconds span = 80ms)
    {
        TestSupport::runTask(
            [](std::chrono::milliseconds wait) -> QCoro::Task<> { co_await QCoro::sleepFor(wait); }(span));
    }

    UITest::Host host{QSize(600, 400)};
    int answers = 0;
    bool skipSaves = false;
};

TEST_F(OnlineConsentCardTest, ShowsOnlyForAPromptAnUnansweredQuestionAndSomethingToLoad)
{
    // An empty optional leaves the key unwritten, which differs from writing false: with no
    // extras, maps set to false hide the card, while maps never written show it.
    const struct {
        const char* name;
        bool prompt;
        std::optional<bool> answered;
        std::optional<bool> mapOn;
        bool extras;
        bool shows;
    } cases[] = {
        {"no prompt", false, std::nullopt, std::nullopt, true, false},
        {"already answered", true, true, std::nullopt, true, false},
        {"maps off, no extras", true, false, false, false, false},
        {"maps off, extras", true, false, false, true, true},
        {"maps never written", true, std::nullopt, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        // The defaults live through the whole loop. Without the removal, the maps-off value of the
        // fourth case would still be there in the fifth and hide its card.
        defaults.remove(answeredKey);
        defaults.remove(mapKey);
        if (c.answered)
            defaults.setBoolean(answeredKey, *c.answered);
        if (c.mapOn)
            defaults.setBoolean(mapKey, *c.mapOn);
        // An empty reference stands for no prompt, so a case without one does not inherit the
        // prompt of the case before.
        host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef());
        if (c.prompt)
            installPrompt();
        OnlineConsentCard* shown = card(c.extras ? std::optional(u"extras-1"_s) : std::nullopt);
        host.show();
        EXPECT_EQ(shown->shows(), c.shows) << c.name;
        EXPECT_EQ(shown->sizeHint().height() > 0, c.shows) << c.name; // hidden takes no room
        delete shown;
    }
}

TEST_F(OnlineConsentCardTest, BothKeysAreFollowedLive)
{
    installPrompt();
    OnlineConsentCard* withRoute = card();
    host.show();
    ASSERT_TRUE(withRoute->shows());
    defaults.setBoolean(mapKey, false);
    EXPECT_FALSE(withRoute->shows());
    defaults.setBoolean(mapKey, true);
    EXPECT_TRUE(withRoute->shows());
    // Maps are on again at this point, so the hiding can come from the answered key alone.
    defaults.setBoolean(answeredKey, true);
    EXPECT_FALSE(withRoute->shows());
    // The prompt leaving the environment hides the card as well.
    defaults.setBoolean(answeredKey, false);
    // The question is open and maps are on, so nothing but the missing prompt can hide the card.
    host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef());
    EXPECT_FALSE(withRoute->shows());
}

TEST_F(OnlineConsentCardTest, TwoQuickPressesGiveOneAnswerAndAFailedSkipKeepsBothKeys)
{
    installPrompt();
    OnlineConsentCard* shown = card();
    host.show();
    KitTest::click(skip(shown));
    // This press lands while the first answer is still in its 30 ms wait, when the card is working
    // and its buttons are disabled.
    KitTest::click(skip(shown));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(shown->working());
    EXPECT_FALSE(load(shown)->controlEnabled());

    settle();
    EXPECT_FALSE(shown->working());
    EXPECT_TRUE(skip(shown)->controlEnabled());
    EXPECT_TRUE(shown->shows());
    // `skipSaves` is false here, so the switch-off reports failure. Neither key may be written, or
    // the question would vanish without the choice being stored.
    EXPECT_FALSE(defaults.contains(answeredKey));
    EXPECT_FALSE(defaults.contains(mapKey));
}

TEST_F(OnlineConsentCardTest, AnAnswerInOneCardHidesEveryCard)
{
    installPrompt();
    skipSaves = true;
    OnlineConsentCard* first = card();
    OnlineConsentCard* second = card(u"extras-1"_s);
    host.show();
    ASSERT_TRUE(first->shows() && second->shows());
    // Turning maps off would not hide this card, since it has extras to load; it is the answered
    // key that does.
    KitTest::click(skip(second));
    settle();
    EXPECT_EQ(defaults.boolean(mapKey), false);
    EXPECT_EQ(defaults.boolean(answeredKey), true);
    EXPECT_FALSE(first->shows());
    EXPECT_FALSE(second->shows());
}

// The answer outlives its card: it still stores the decision and touches nothing of the card.
TEST_F(OnlineConsentCardTest, AnAnswerRunsOnAfterItsCardIsGone)
{
    installPrompt();
    skipSaves = true;
    OnlineConsentCard* shown = card();
    host.show();
    KitTest::click(skip(shown));
    // The card goes while the answer is still waiting, so the rest of the coroutine runs without
    // it.
    delete shown;
    settle();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(DodiZavudiKit::OnlineConsent::isAnswered(defaults));
}

} // namespace

// The load button is the small prominent one, filled with the accent; the skip button is not.
TEST_F(OnlineConsentCardTest, TheLoadButtonIsFilledWithTheAccent)
{
    installPrompt();
    OnlineConsentCard* shown = card(u"extras-1"_s);
    host.show();
    shown->show();
    settle();
    ASSERT_TRUE(load(shown) && load(shown)->isVisible());
    const QColor accent = DodiZavudiUI::paletteOf(shown).accent;
    // Takes one pixel near the left edge at half height, away from the middle where the label
    // could cover the fill. Comparing rgb() leaves alpha out.
    const auto filledAtEdge = [&](QWidget* button) {
        const QImage image = button->grab().toImage();
        return image.pixelColor(4, image.height() / 2);
    };
    EXPECT_EQ(filledAtEdge(load(shown)).rgb(), accent.rgb());
    EXPECT_NE(filledAtEdge(skip(shown)).rgb(), accent.rgb());
    EXPECT_LT(load(shown)->height(), 26) << "the small control size";
    shown->grab().save(UITest::renderFolder() + u"/online-consent-light.png"_s);
}
