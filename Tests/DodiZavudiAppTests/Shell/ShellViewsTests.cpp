/*
 * Shows the shell's real widgets and checks their texts, sizes, placement and actions: the About
 * window, the feedback button, the menu bar and the main window. Some tests use a delegate with
 * fake windows, others the real ShellWindows or a model whose core has loaded its texts. The
 * fixture swaps the process-wide announcer and appearance for its own and puts them back
 * afterwards. Most views are also saved as pictures, which no test compares.
 */
#include "AppDelegateFixture.h"

#include "DodiZavudiApp/Shell/AboutContent.h"
#include "DodiZavudiApp/Shell/AboutPage.h"
#include "DodiZavudiApp/Shell/AboutWindow.h"
#include "DodiZavudiApp/Shell/AppMenuBar.h"
#include "DodiZavudiApp/Shell/FeedbackButton.h"
#include "DodiZavudiApp/Shell/MainScene.h"
#include "DodiZavudiApp/Shell/ShellWindows.h"
#include "DodiZavudiApp/UpdateController.h"
#include "DodiZavudiApp/Window/AboutWindowBinding.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "Platform/Announcer.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/RecordingAnnouncer.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>

using namespace DodiZavudiKit;
using DodiZavudiApp::AboutWindow;
using DodiZavudiApp::FeedbackButton;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QString renderFolder()
{
    // Beside the bundle, not in a temporary folder, so the pictures remain after the run.
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(u"../shell-renders"_s);
    QDir().mkpath(folder);
    return folder;
}

void render(QWidget& widget, const QString& name, bool dark)
{
    widget.grab().save(u"%1/%2-%3.png"_s.arg(renderFolder(), name, dark ? u"dark"_s : u"light"_s));
}

// A feedback controller whose draft no mail program takes, so every send ends with the clipboard hint;
// `sends` counts the drafts asked for.
std::unique_ptr<FeedbackController> fallbackFeedback(std::shared_ptr<int> sends = std::make_shared<int>(0))
{
    return std::make_unique<FeedbackController>(
        [sends](const AppInfo&) -> QCoro::Task<FeedbackDraft> {
            // Counted before the first suspension, so a send is counted as soon as its draft is
            // begun.
            ++*sends;
            // Keeps the send under way for 20 ms, long enough for a second click to meet a busy
            // controller.
            co_await Platform::sleepFor(Platform::Clock::system(), 20ms);
            co_return FeedbackDraft{u"mailto:feedback@bramwick.ch"_s, u"text"_s};
        },
        [](const AppInfo&) { return FeedbackDraft{}; }, [](const QUrl&) { return false; }, [](const QString&) {},
        [](FallbackKey) {
            // The length matters to the layout checks: the hint is too long to fit beside the
            // button in the About window, 460 wide, but fits at 900.
            return u"No mail app found. The text is on your clipboard, please send it to feedback@bramwick.ch."_s;
        },
        AppInfo{u"1.0"_s, u"12"_s, u"x86_64"_s});
}

class ShellViewsTest : public AppDelegateFixture {
protected:
    void SetUp() override
    {
        Platform::Announcer::setShared(&announcer);
        // A fixed default appearance keeps the desktop's own setting out of the tests.
        Platform::Appearance::shared().setOverride(Platform::AppearanceState{});
    }
    void TearDown() override
    {
        // The announcer is a member of this fixture, so the shared pointer to it must be cleared
        // before the fixture is destroyed.
        Platform::Announcer::setShared(nullptr);
        Platform::Appearance::shared().setOverride(std::nullopt);
        AppDelegateFixture::TearDown();
    }
    static void setDark(bool dark)
    {
        Platform::Appearance::shared().setOverride(Platform::AppearanceState{.dark = dark});
    }

    // A model over the stand-in core with its texts loaded.
    std::unique_ptr<DodiZavudiApp::CoreModel> modelWithTexts()
    {
        CoreModel::Setup s = setup();
        // The core is started for real here, so the model's waits have to pass in real time.
        s.clock = &Platform::Clock::system();
        s.adjustLaunch = [](CoreLaunch& launch) {
            // Supplies a fixed key of 32 bytes with the decision to start, so the launch does not
            // depend on a stored key.
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        auto loaded = std::make_unique<DodiZavudiApp::CoreModel>(std::move(s));
        loaded->start();
        // A function that returns a value cannot use ASSERT, so a failure here is only recorded
        // and the caller has to check the messages before reading them.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return loaded->messages().has_value(); }, 30s));
        return loaded;
    }

    Platform::RecordingAnnouncer announcer;
};

TEST_F(ShellViewsTest, AboutBeforeTheTextsShowsTitleGapAndButtonAndIsPlacedOnceMeasured)
{
    AppDelegate& delegate = makeDelegate();
    for (const bool dark : {false, true}) {
        setDark(dark);
        // Declared before the window, which refers to it, so that it is destroyed after the
        // window.
        DodiZavudiApp::AboutWindowBinding binding(delegate.model());
        AboutWindow window(delegate.model(), binding, fallbackFeedback());
        EXPECT_EQ(window.windowTitle(), u"Lumo Health"_s);
        EXPECT_TRUE(window.findChild<DodiZavudiApp::AboutContent*>()->texts().isEmpty());
        window.show();
        turn();
        EXPECT_TRUE(binding.lastFit().measured);
        EXPECT_TRUE(binding.isPlaced());
        // Kept to show below that a second measurement with the same result is not reported again.
        const int reported = window.fitsReported();
        EXPECT_EQ(window.width(), 460);
        EXPECT_EQ(window.height(), int(binding.lastFit().contentHeight));
        EXPECT_TRUE(TestSupport::widgetNamed(&window, u"Send feedback"_s, QAccessible::Button));
        render(window, u"about-no-texts"_s, dark);
        // Asks for a new layout although nothing in the content has changed.
        window.findChild<DodiZavudiApp::AboutContent*>()->updateGeometry();
        turn();
        EXPECT_EQ(window.fitsReported(), reported) << "an unchanged fit places nothing again";
    }
}

TEST_F(ShellViewsTest, AboutWithTheCoresTextsGrowsFromItsTopEdgeAndShowsAHintBesideOrBelow)
{
    std::unique_ptr<DodiZavudiApp::CoreModel> loaded = modelWithTexts();
    ASSERT_TRUE(loaded->messages());
    auto sends = std::make_shared<int>(0);
    for (const bool dark : {false, true}) {
        setDark(dark);
        std::unique_ptr<FeedbackController> controller = fallbackFeedback(sends);
        // The controller moves into the window below, so this pointer is good only while that
        // window lives.
        FeedbackController* feedback = controller.get();
        DodiZavudiApp::AboutWindowBinding binding(*loaded);
        AboutWindow window(*loaded, binding, std::move(controller));
        window.show();
        turn();
        const QStringList texts = window.findChild<DodiZavudiApp::AboutContent*>()->texts();
        // Must hold before texts[2] is read.
        ASSERT_EQ(texts.size(), 5);
        EXPECT_EQ(texts[2], loaded->messages()->text(u"health.about.2"_s, {}, u"Lumo Health"_s));
        EXPECT_EQ(window.windowTitle(), loaded->messages()->text(u"main.window.about"_s, {}, u"Lumo Health"_s));
        // Height and position before the hint appears. The window may then grow only downwards, so
        // its position has to stay the same.
        const int before = window.height();
        const QPoint top = window.pos();
        render(window, u"about-texts"_s, dark);

        TestSupport::runTask(feedback->send(), 5s);
        // The hint is set when the send ends, but the window still needs the event loop to measure
        // and resize itself.
        turn(100ms);
        ASSERT_TRUE(feedback->hint());
        EXPECT_FALSE(window.findChild<FeedbackButton*>()->sideBySide()) << "this hint is too long to fit beside";
        EXPECT_GT(window.height(), before);
        EXPECT_EQ(window.pos(), top);
        render(window, u"about-texts-hint"_s, dark);
    }
    // The windows of the loop are gone by now, so the core can be stopped and waited for before
    // the model is destroyed.
    TestSupport::runTask(loaded->process().stop(), 10s);
}

TEST_F(ShellViewsTest, TheFeedbackButtonSendsOnceForADoubleClickAndAnnouncesOnlyNewHints)
{
    auto sends = std::make_shared<int>(0);
    std::unique_ptr<FeedbackController> controller = fallbackFeedback(sends);
    QWidget host;
    // The button stands in a bare widget here, so the palette that dashboard styles draw on has to
    // be installed on that host.
    DodiZavudiUI::installDashboardPaletteRoot(&host);
    host.resize(900, 80);
    auto* button =
        new FeedbackButton(*controller, u"Send feedback"_s, DodiZavudiUI::OutlineButtonStyle::Kind::normal, &host);
    button->setGeometry(0, 0, 900, 80);
    host.show();
    turn();
    EXPECT_FALSE(button->showsHint());

    QWidget* target = TestSupport::widgetNamed(button, u"Send feedback"_s, QAccessible::Button);
    ASSERT_TRUE(target);
    // The event loop is not run between the clicks, so the second arrives while the first send
    // still waits in its 20 ms. Exactly one draft may be asked for.
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::mouseClick(target, Qt::LeftButton);
    // Waits for the hint and for the end of the send, so that the counts below are final.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return controller->hint().has_value() && !controller->busy(); }, 5s));
    EXPECT_EQ(*sends, 1);
    EXPECT_EQ(announcer.announced, QStringList{*controller->hint()});
    EXPECT_TRUE(button->sideBySide()) << "900 points hold both";
    render(host, u"feedback-side-by-side"_s, false);

    host.resize(300, 120);
    // The host has no layout, so the button is sized by hand, with the height it asks for at this
    // width.
    button->setGeometry(0, 0, 300, button->heightForWidth(300));
    turn();
    EXPECT_FALSE(button->sideBySide());
    // QRect::right is the last column inside the rectangle, so at a width of 300 the edge is 299.
    EXPECT_EQ(target->geometry().right(), button->width() - 1) << "the button at the trailing edge";
    EXPECT_GT(button->heightForWidth(300), button->heightForWidth(900));
    render(host, u"feedback-stacked"_s, false);

    // A window opened later with the hint already set does not speak it again.
    FeedbackButton later(*controller, u"Send feedback"_s, DodiZavudiUI::OutlineButtonStyle::Kind::normal);
    later.show();
    turn();
    EXPECT_EQ(announcer.announced.size(), 1);
}

TEST(FeedbackButtonFit, SideBySideWinsWheneverItFits)
{
    struct Case {
        int button, hint, available;
        bool side;
    };
    // A gap of 10 is counted between the two: 100 + 200 + 10 fits in 310 but not in 309. The gap
    // counts even for a hint of width 0, where 110 is just enough.
    for (const Case c : {Case{100, 200, 310, true}, Case{100, 200, 309, false}, Case{100, 0, 110, true}})
        EXPECT_EQ(FeedbackButton::fitsSideBySide(c.button, c.hint, c.available), c.side) << c.available;
}

TEST_F(ShellViewsTest, TheMenuBarFollowsTheUpdaterAndTheCoresTextsAndItsEntriesAct)
{
    AppDelegate& delegate = makeDelegate();
    // Has to come before the main window is opened; the updates fake used further down is null
    // until the delegate has asked the factory for it.
    ASSERT_TRUE(delegate.willFinishLaunching());
    delegate.openMainWindow();
    QWidget* scene = dashboard();
    ASSERT_NE(DodiZavudiApp::MainScene::of(scene), nullptr);
    auto* bar = scene->findChild<DodiZavudiApp::AppMenuBar*>();
    ASSERT_NE(bar, nullptr);
    using Item = DodiZavudiApp::AppMenu::Item;
    EXPECT_EQ(bar->actions().size(), 4);
    EXPECT_EQ(bar->actions().first()->text(), u"Lumo Health"_s);
    EXPECT_EQ(bar->action(Item::settings)->text(), u"Settings"_s);
    EXPECT_EQ(bar->action(Item::settings)->shortcut(), QKeySequence(u"Ctrl+,"_s));
    EXPECT_EQ(bar->action(Item::quit)->shortcut(), QKeySequence(u"Ctrl+Q"_s));
    EXPECT_FALSE(bar->action(Item::backupCreate)->isEnabled()) << "no core, no backup";
    EXPECT_TRUE(bar->action(Item::update)->isEnabled());
    windows.updates->set(true, false);
    EXPECT_FALSE(bar->action(Item::update)->isEnabled()) << "greyed while a check runs";
    // Assigning the field sends no signal; the set call after it does, and with it the bar reads
    // the new value.
    windows.updates->configured = false;
    windows.updates->set(false, false);
    EXPECT_FALSE(bar->action(Item::update)->isVisible());

    scene->resize(700, 200);
    bar->actions().first()->menu()->grab();
    render(*scene, u"menu-bar"_s, false);
    QMenu* application = bar->actions().first()->menu();
    // Unlike exec, popup returns at once, so the test can go on to draw the open menu and hide it.
    application->popup(QPoint(0, 0));
    turn();
    render(*application, u"menu-application"_s, false);
    application->hide();

    bar->action(Item::settings)->trigger();
    // The pointer is null until the delegate asks the factory for the settings windows, so this
    // also guards the read below.
    ASSERT_NE(windows.settings, nullptr);
    EXPECT_EQ(windows.settings->made, 1);
    bar->action(Item::guides)->trigger();
    EXPECT_EQ(workspace.opened.last().path(), u"/health/guides"_s);
    // QAction::trigger does nothing on a disabled action, so the greyed state alone keeps the
    // dialog from opening.
    bar->action(Item::backupRestore)->trigger();
    EXPECT_TRUE(windows.backups.isEmpty()) << "a greyed item does nothing";
    bar->action(Item::quit)->trigger();
    EXPECT_TRUE(delegate.terminating());
}

TEST_F(ShellViewsTest, TheRunningAppsMainWindowHasTheMenuBarOverTheStartView)
{
    DodiZavudiApp::ShellWindows shell;
    AppDelegate& delegate = makeDelegate({}, &shell);
    ASSERT_TRUE(delegate.willFinishLaunching());
    for (const bool dark : {false, true}) {
        setDark(dark);
        delegate.openMainWindow();
        // Looked up by title and concrete type, which shows that the real factory made the window
        // and not a fake.
        auto* main = TestSupport::windowTitled<DodiZavudiApp::MainWindow>(AppDelegate::dashboardTitle());
        ASSERT_NE(main, nullptr);
        QWidget* scene = main;
        ASSERT_NE(DodiZavudiApp::MainScene::of(scene), nullptr);
        EXPECT_NE(main->startView(), nullptr) << "no dashboard store yet";
        EXPECT_EQ(delegate.model().dashboardWindow, scene);
        scene->resize(900, 560);
        turn(100ms);
        render(*scene, u"main-window-start"_s, dark);
        // Closed and given a turn of the event loop, so that the next pass opens it again under
        // the other appearance.
        scene->close();
        turn();
    }
}

TEST_F(ShellViewsTest, TheRunningAppHasAnUpdateControllerThatSaysThisBuildHasNoUpdater)
{
    DodiZavudiApp::ShellWindows shell;
    AppDelegate& delegate = makeDelegate({}, &shell);
    ASSERT_TRUE(delegate.willFinishLaunching());
    // The cast gives null for any other implementation of the updates interface, so it also checks
    // which one the real factory makes.
    auto* updates = qobject_cast<DodiZavudiApp::UpdateController*>(&delegate.updates());
    ASSERT_NE(updates, nullptr);
    EXPECT_FALSE(updates->isConfigured()) << "the test bundle names no update feed";
    // The terms count as accepted in this call, so a lack of consent is not what keeps the updater
    // from running.
    updates->start(home.path(), true);
    EXPECT_FALSE(updates->isRunning());
    EXPECT_FALSE(updates->waitsForTerms()) << "the About page then shows that updates are off in this build";
    EXPECT_EQ(logged(u"Updates aus: nicht eingerichtet"_s), 1);
    delegate.openMainWindow();
    EXPECT_FALSE(dashboard()
                     ->findChild<DodiZavudiApp::AppMenuBar*>()
                     ->action(DodiZavudiApp::AppMenu::Item::update)
                     ->isVisible());
    dashboard()->close();
    turn();
}

} // namespace
