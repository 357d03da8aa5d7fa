/*
 * Checks what the start window shows at the two ends of loading: the failure line with a retry
 * button, and the dashboard content. The first test uses the fake core and moves time on with tick
 * until the model gives up; the second runs on the system clock and waits for real data. Both save
 * a picture of the window for viewing.
 */
#include "CoreModelFixture.h"

#include "DodiZavudiApp/StartWindow.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QDir>
#include <QPushButton>

using namespace DodiZavudiKit;
using DodiZavudiApp::CoreModel;
using DodiZavudiApp::StartWindow;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class StartWindowTest : public CoreModelFixture {
protected:
    void render(QWidget& window, const QString& name)
    {
        // The folder is made first because saving an image does not create it.
        QDir().mkpath(TestSupport::bundleDir() + u"/../renders"_s);
        window.resize(700, 420);
        EXPECT_TRUE(window.grab().save(TestSupport::bundleDir() + u"/../renders/"_s + name + u".png"_s));
    }
};

TEST_F(StartWindowTest, AfterFiveFailedLoadsShowsTheFailureWithRetryWhichLoadsAgain)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    StartWindow window(*model);
    EXPECT_FALSE(window.showsRetry());
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->state().isRunning(); }));
    // Stops at the first reported failure; the bound of ten ticks turns a model that never gives
    // up into a failed assertion, not an endless loop.
    for (int n = 0; n < 10 && !model->loadFailed(); ++n)
        tick();
    ASSERT_TRUE(model->loadFailed());
    const QString language = FallbackTexts::language(std::nullopt, {u"en-US"_s});
    EXPECT_EQ(window.stateLine(), FallbackTexts::textWithApp(FallbackKey::coreFailed, language, u"Lumo Health"_s));
    // The expected text above comes from textWithApp itself, so a placeholder left in by that
    // function would pass there and is caught only here.
    EXPECT_FALSE(window.stateLine().contains(u"{app}"_s));
    EXPECT_TRUE(window.showsRetry());
    EXPECT_FALSE(window.showsContent());
    render(window, u"start-window-failed"_s);

    QPushButton* retry = window.findChild<QPushButton*>();
    ASSERT_TRUE(retry);
    retry->click();
    // Read straight after the click, with no tick or wait between, so the flag has to be cleared
    // within the click.
    EXPECT_FALSE(model->loadFailed()) << "the retry clears the failure at once";
}

TEST_F(StartWindowTest, ShowsTheDashboardContentOnceTheStoresExist)
{
    CoreModel::Setup s = setup();
    s.clock = &Platform::Clock::system();
    model = std::make_unique<CoreModel>(std::move(s));
    StartWindow window(*model);
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->dashboard() && model->dashboard()->view().has_value(); }, 30s));
    EXPECT_TRUE(window.showsContent());
    EXPECT_FALSE(window.showsRetry());
    render(window, u"start-window-content"_s);
}

} // namespace
