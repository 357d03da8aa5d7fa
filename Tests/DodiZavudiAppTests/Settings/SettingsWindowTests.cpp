/*
 * Covers two sides of the settings window. One test builds the window directly over a running fake
 * core and follows it from waiting to the retry button as the model reports failed loads. The
 * other goes through the controller, which makes its window at the first show and reuses it, while
 * the selected page is kept in the model. Both read the outcome back from the window and the
 * model.
 */
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Settings/SettingsWindow.h"
#include "DodiZavudiApp/Settings/SettingsWindowController.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "TestSupport/AccessibleLookup.h"

using namespace DodiZavudiApp;
using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using DodiZavudiUI::SettingsSection;

namespace {

class SettingsWindowTest : public CoreModelFixture {};

TEST_F(SettingsWindowTest, WaitsWithTheAppNameThenOffersTheRetryAfterFailedLoads)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    SettingsWindow window(*model, {});
    EXPECT_EQ(window.mode(), SettingsWindow::Mode::waiting);
    EXPECT_EQ(window.title(), "Lumo Health");
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->state().isRunning(); }));
    // Ten ticks are the upper limit. The loop ends at the first tick that leaves the load failed,
    // and the assertion after it catches a load that never does.
    for (int n = 0; n < 10 && !model->loadFailed(); ++n)
        tick();
    ASSERT_TRUE(model->loadFailed());
    EXPECT_EQ(window.mode(), SettingsWindow::Mode::retry);
    const QString language = FallbackTexts::language(std::nullopt, {u"en-US"_s});
    EXPECT_EQ(window.waitingText(), FallbackTexts::textWithApp(FallbackKey::coreFailed, language, u"Lumo Health"_s));
    auto* retry = TestSupport::widgetNamed<QAbstractButton>(
        &window, FallbackTexts::textWithApp(FallbackKey::retry, language, u"Lumo Health"_s), QAccessible::Button);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->isVisibleTo(&window));
    retry->click();
    EXPECT_FALSE(model->loadFailed()) << "the retry loads again at once";
}

TEST_F(SettingsWindowTest, TheControllerMakesOneWindowAndShowsItAtThePageAskedFor)
{
    model = std::make_unique<CoreModel>(setup());
    int wrapped = 0;
    SettingsWindowController controller(*model, nullptr, {}, [&](QWidget* root) {
        ++wrapped;
        return root;
    });
    EXPECT_EQ(controller.window(), nullptr);
    int changes = 0;
    // Connected before the first show, so the single change expected below is the step to profil.
    QObject::connect(model.get(), &CoreModel::settingsSectionChanged, [&] { ++changes; });

    controller.show(SettingsSection::profil);
    QWidget* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(model->settingsSection(), SettingsSection::profil);
    EXPECT_EQ(window->windowTitle(), "Lumo Health") << "no store yet";
    EXPECT_GE(window->minimumWidth(), 640);
    EXPECT_GE(window->minimumHeight(), 420);

    controller.show(std::nullopt);
    controller.show(SettingsSection::profil);
    EXPECT_EQ(changes, 1) << "neither no section nor the same one changes the selection";
    window->close();
    controller.show(SettingsSection::ueber);
    EXPECT_EQ(controller.window(), window) << "closing keeps the window for the next show";
    EXPECT_EQ(model->settingsSection(), SettingsSection::ueber);
    // Four shows and one close went before this, so the root was wrapped when the window was made
    // and not again when it came back.
    EXPECT_EQ(wrapped, 1);
}

} // namespace
