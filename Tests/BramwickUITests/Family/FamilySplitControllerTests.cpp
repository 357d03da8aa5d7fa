/*
 * Tests the family split view inside real windows: which width its sidebar opens with, what
 * install does to the window, which columns may collapse and when a pane sees the light. Each test
 * gets its controller from one helper, usually installs it in a window, and reads sizes, actions
 * or the light back. The divider position and the light preference live in stores outside the
 * controller, so the fixture removes both after each test; a value left behind would change what
 * the next test starts from.
 */
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/FamilySplitController.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "Platform/Defaults.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

using namespace BramwickUI;

namespace {

class FamilySplitControllerTest : public KitTest::KitFixture {
protected:
    void TearDown() override
    {
        // The key is the name given to the controller below, test.split, behind the prefix
        // "splitter.".
        Platform::Defaults::standard().remove(QStringLiteral("splitter.test.split"));
        FamilyPreferences::suite().remove(FamilyPreferences::livingLightKey);
        KitFixture::TearDown();
    }

    static FamilySplitController* controller(QWidget*& content, bool collapsible = true)
    {
        // The content goes back through the reference so a test can ask for the light from inside
        // the pane. It is the one column after the sidebar, so canCollapse knows it as 1 and the
        // sidebar as 0.
        content = new QWidget;
        return new FamilySplitController(BramwickTokens::FamilyApp::dodiZavudi, new QWidget,
                                         {{content, 300, std::nullopt, collapsible}}, QStringLiteral("test.split"));
    }
};

TEST_F(FamilySplitControllerTest, TheSidebarStartsAt220AndTheSavedWidthWinsLater)
{
    QWidget* content = nullptr;
    QMainWindow window;
    window.resize(1000, 700);
    auto* split = controller(content);
    split->install(&window, {}, FamilySplitStrings::german(), false);
    window.show();
    EXPECT_EQ(split->sizes().value(0), FamilySplitController::sidebarIdealWidth);

    // setSizes alone does not send splitterMoved as a drag does, so the signal is emitted by hand.
    // The second controller carries the same name and has to open at 260 instead of the ideal
    // width.
    split->setSizes({260, 700});
    Q_EMIT split->splitterMoved(260, 1);
    QWidget* again = nullptr;
    QMainWindow second;
    second.resize(1000, 700);
    auto* restored = controller(again);
    restored->install(&second, {}, FamilySplitStrings::german(), false);
    second.show();
    EXPECT_EQ(restored->sizes().value(0), 260);
}

TEST_F(FamilySplitControllerTest, InstallingKeepsTheFrameAndBuildsTheToolbarInOrder)
{
    QWidget* content = nullptr;
    QMainWindow window;
    window.setGeometry(100, 120, 900, 600);
    const QRect before = window.geometry();
    auto* extra = new QAction(QStringLiteral("Teilen"));
    extra->setObjectName(QStringLiteral("share"));
    auto* split = controller(content);
    split->install(&window, {extra}, FamilySplitStrings::german(), false);
    EXPECT_EQ(window.geometry(), before);
    const QList<QToolBar*> toolbars = window.findChildren<QToolBar*>();
    ASSERT_EQ(toolbars.size(), 1) << "the window's one toolbar";
    const QList<QAction*> items = toolbars.front()->actions();
    // The toggle comes first and the window's own action last; the item between them is only
    // counted.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->objectName(), FamilySplitController::sidebarToggleIdentifier());
    EXPECT_EQ(items[0]->toolTip(), QStringLiteral("Seitenleiste ein- oder ausblenden"));
    EXPECT_EQ(items[2], extra);
    EXPECT_FALSE(familyLightActive(content)) << "a plain install has no light behind";

    window.show();
    EXPECT_FALSE(split->isSidebarCollapsed());
    split->toggleFamilySidebar();
    EXPECT_TRUE(split->isSidebarCollapsed());
    split->toggleFamilySidebar();
    EXPECT_FALSE(split->isSidebarCollapsed());
}

TEST_F(FamilySplitControllerTest, TheVetoKeepsAContentColumnFromCollapsing)
{
    QWidget* content = nullptr;
    auto split = std::unique_ptr<FamilySplitController>(controller(content));
    EXPECT_TRUE(split->canCollapse(1));
    // This answers no for column 0 only. That canCollapse(1) turns false shows that the callback
    // counts content columns without the sidebar: split column 1 reaches it as 0.
    split->setCanCollapseColumnByDrag([](int column) { return column != 0; });
    EXPECT_FALSE(split->canCollapse(1));
    EXPECT_TRUE(split->canCollapse(0)) << "the sidebar is never asked";

    QWidget* fixed = nullptr;
    auto rigid = std::unique_ptr<FamilySplitController>(controller(fixed, false));
    // The callback can only take permission away: it says yes here, but a column built with
    // collapsible false stays fixed.
    rigid->setCanCollapseColumnByDrag([](int) { return true; });
    EXPECT_FALSE(rigid->canCollapse(1));
}

TEST_F(FamilySplitControllerTest, PanesSeeTheLightOnlyWithALightInstallAndThePreferenceOn)
{
    QWidget* content = nullptr;
    QMainWindow window;
    window.resize(900, 560);
    auto* split = controller(content);
    split->install(&window, {}, FamilySplitStrings::german(), true);
    EXPECT_TRUE(familyLightActive(content));
    // Changed after install, so the pane's answer has to follow the preference and not a value
    // remembered from install.
    FamilyPreferences::setLivingLight(false);
    EXPECT_FALSE(familyLightActive(content));
    FamilyPreferences::setLivingLight(true);
    // The preference is on again, so reduced transparency alone has to put the light out.
    Platform::AppearanceState state;
    state.reduceTransparency = true;
    pin(state);
    EXPECT_FALSE(familyLightActive(content));
    pin({});
    window.show();
    FamilyGallery::save(QStringLiteral("split-controller-lit"), &window, QSize(), 1);
}

} // namespace
