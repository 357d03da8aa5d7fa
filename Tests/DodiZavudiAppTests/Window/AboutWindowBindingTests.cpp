/*
 * Checks where windows are put: the about window over the dashboard, and the main window where it
 * was last left. The about tests hand the binding a window and a measured fit, call place, and
 * read size, position and transient parent from the widgets. The main window test passes a
 * geometry from one window to the next through the shared defaults.
 */
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Window/AboutWindowBinding.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include <QScreen>
#include <QWindow>

using DodiZavudiApp::AboutWindowBinding;
using DodiZavudiKit::AboutFit;

namespace {

class AboutWindowBindingTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        model = std::make_unique<CoreModel>(fakeCoreSetup());
        dashboard.setGeometry(100, 100, 1200, 800);
        dashboard.show();
        // The binding is given only the model and the about window, so this pointer is how it
        // finds the dashboard.
        model->dashboardWindow = &dashboard;
        about.show();
    }

    QWidget dashboard;
    QWidget about;
};

TEST(AboutPlacementTest, CentresOverTheFrameAndAlignsTopsWhenTaller)
{
    // Centring gives x = 100 + (1200 - 460) / 2 = 470 and y = 100 + (800 - 524) / 2 = 238.
    EXPECT_EQ(AboutWindowBinding::centered({460, 524}, {100, 100, 1200, 800}), QRect(470, 238, 460, 524));
    // Plain centring would give y = 50, above the frame, so the top is held at 100. The next case
    // does the same for the left edge, where centring would give x = 0.
    EXPECT_EQ(AboutWindowBinding::centered({460, 900}, {100, 100, 1200, 800}), QRect(470, 100, 460, 900));
    EXPECT_EQ(AboutWindowBinding::centered({1400, 300}, {100, 100, 1200, 800}), QRect(100, 350, 1400, 300))
        << "never left of the frame";
}

TEST_F(AboutWindowBindingTest, WaitsForAMeasureThenCentresOverTheDashboardAndKeepsItsTop)
{
    AboutWindowBinding binding(*model);
    binding.track(&about);
    binding.place();
    EXPECT_FALSE(binding.isPlaced()) << "no placement on a guess";

    // A fit of 500 gives a window 524 high and the later fit of 700 gives 724, so 24 is added to
    // the content's height while the width stays 460.
    binding.setLastFit(AboutFit(500, 900));
    binding.place();
    EXPECT_TRUE(binding.isPlaced());
    EXPECT_EQ(about.size(), QSize(460, 524));
    EXPECT_EQ(about.frameGeometry(),
              AboutWindowBinding::centered(about.frameGeometry().size(), dashboard.frameGeometry()));
    const int top = about.geometry().top();
    ASSERT_TRUE(about.windowHandle());
    EXPECT_EQ(about.windowHandle()->transientParent(), dashboard.windowHandle());

    binding.setLastFit(AboutFit(700, 900));
    binding.place();
    EXPECT_EQ(about.size(), QSize(460, 724));
    // Centring again would move the top up by half of the added 200; a window already placed must
    // keep its top and grow at the bottom.
    EXPECT_EQ(about.geometry().top(), top) << "grows downwards";

    dashboard.close();
    EXPECT_FALSE(about.isVisible()) << "it closes with the dashboard";
    // Closing also ends the placement and the tie to the dashboard, so neither outlives the window
    // it was based on.
    EXPECT_FALSE(binding.isPlaced());
    EXPECT_EQ(about.windowHandle()->transientParent(), nullptr);
}

TEST_F(AboutWindowBindingTest, AMinimisedDashboardLeavesItOnTheScreenAlone)
{
    dashboard.showMinimized();
    AboutWindowBinding binding(*model);
    binding.track(&about);
    binding.setLastFit(AboutFit(500, 900));
    binding.place();
    EXPECT_TRUE(binding.isPlaced());
    EXPECT_EQ(about.size(), QSize(460, 524));
    // Many window systems hide a transient window together with its minimised parent, so no parent
    // may be set here.
    EXPECT_EQ(about.windowHandle()->transientParent(), nullptr);
}

} // namespace

namespace {

class MainWindowPlacementTest : public CoreModelFixture {};

TEST_F(MainWindowPlacementTest, TheWindowComesBackWhereItWasLeft)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    DodiZavudiApp::MainWindow::Options options;
    options.dashboard.defaults = &defaults;
    {
        DodiZavudiApp::MainWindow first(*model, options);
        first.restorePlacement(defaults);
        // With empty defaults, restorePlacement has to fall back to a size worked out from the
        // screen's available area.
        EXPECT_EQ(first.size(), DodiZavudiApp::MainWindow::defaultSize(first.screen()->availableSize()))
            << "nothing stored yet";
        first.show();
        first.setGeometry(60, 70, 1000, 640);
        first.close();
    }
    // The first window is closed and destroyed by now, so the second must take its geometry from
    // what was stored in defaults.
    DodiZavudiApp::MainWindow second(*model, options);
    second.restorePlacement(defaults);
    second.show();
    EXPECT_EQ(second.geometry(), QRect(60, 70, 1000, 640));
}

} // namespace
