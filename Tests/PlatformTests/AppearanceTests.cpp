/*
 * Checks how the appearance values are put together from the stored settings, the application's
 * palette and style hints, and an override that covers them all. Each test builds its Appearance
 * on the fixture's settings, attaches signal spies, changes one source and compares both the
 * values and the number of signals. Palette and style hints belong to the whole process, so the
 * tests that change them put the original back at the end.
 */
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Each test gets a new fixture and so an empty settings file of its own. The folder must stay
// declared before the settings, whose initializer asks it for the path.
class AppearanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    Defaults settings{folder.filePath(QStringLiteral("defaults.json"))};
};

TEST_F(AppearanceTest, SettingsSwitchTheAccessibilityValuesAndSignalEachChangeOnce)
{
    Appearance appearance(settings);
    EXPECT_FALSE(appearance.reduceMotion());
    EXPECT_TRUE(appearance.swipeBetweenPages());
    QSignalSpy reduceMotion(&appearance, &Appearance::reduceMotionChanged);
    QSignalSpy swipe(&appearance, &Appearance::swipeBetweenPagesChanged);
    QSignalSpy highContrast(&appearance, &Appearance::highContrastChanged);
    QSignalSpy keyboard(&appearance, &Appearance::fullKeyboardAccessChanged);
    QSignalSpy transparency(&appearance, &Appearance::reduceTransparencyChanged);

    // The starting value depends on the platform, so the test writes its opposite; that is a
    // change on any desktop.
    const bool keyboardBefore = appearance.fullKeyboardAccess();

    settings.setBoolean(Appearance::reduceMotionKey, true);
    // Writing the same value again must not signal, which is why the count for reduced motion
    // below is 1 after two writes.
    settings.setBoolean(Appearance::reduceMotionKey, true);
    settings.setBoolean(Appearance::fullKeyboardAccessKey, !keyboardBefore);
    settings.setBoolean(Appearance::reduceTransparencyKey, true);
    settings.setBoolean(Appearance::swipeBetweenPagesKey, false);

    EXPECT_TRUE(appearance.reduceMotion());
    EXPECT_FALSE(appearance.swipeBetweenPages());
    EXPECT_EQ(swipe.count(), 1);
    EXPECT_TRUE(appearance.reduceTransparency());
    EXPECT_EQ(transparency.count(), 1);
    EXPECT_EQ(appearance.fullKeyboardAccess(), !keyboardBefore);
    EXPECT_FALSE(appearance.highContrast());
    EXPECT_EQ(reduceMotion.count(), 1);
    EXPECT_EQ(keyboard.count(), 1);
    EXPECT_EQ(highContrast.count(), 0);
}

TEST_F(AppearanceTest, FullKeyboardAccessFollowsTheTabFocusHintUntilTheUserSetsIt)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const Qt::TabFocusBehavior original = hints->tabFocusBehavior();
    // Set before the Appearance is built, so that it starts from a known hint instead of the
    // desktop's.
    hints->setTabFocusBehavior(Qt::TabFocusTextControls);
    Appearance appearance(settings);
    EXPECT_FALSE(appearance.fullKeyboardAccess());
    QSignalSpy keyboard(&appearance, &Appearance::fullKeyboardAccessChanged);

    hints->setTabFocusBehavior(Qt::TabFocusAllControls);
    EXPECT_TRUE(appearance.fullKeyboardAccess());
    // From here on the stored setting wins: the two hint changes that follow no longer move the
    // value.
    settings.setBoolean(Appearance::fullKeyboardAccessKey, false);
    EXPECT_FALSE(appearance.fullKeyboardAccess());
    hints->setTabFocusBehavior(Qt::TabFocusTextControls);
    hints->setTabFocusBehavior(Qt::TabFocusAllControls);
    EXPECT_FALSE(appearance.fullKeyboardAccess());
    // The first signal came from the hint (off to on), the second from the setting (on to off).
    EXPECT_EQ(keyboard.count(), 2);
    hints->setTabFocusBehavior(original);
}

TEST_F(AppearanceTest, DarkFollowsTheApplicationPalette)
{
    const QPalette original = QGuiApplication::palette();
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    QGuiApplication::setPalette(light);
    Appearance appearance(settings);
    EXPECT_FALSE(appearance.dark());
    QSignalSpy dark(&appearance, &Appearance::darkChanged);

    QPalette night;
    night.setColor(QPalette::Window, QColor(0x20, 0x20, 0x22));
    QGuiApplication::setPalette(night);
    // Lets events that the palette change has queued arrive before the checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(appearance.dark());
    ASSERT_EQ(dark.count(), 1);
    EXPECT_EQ(dark.at(0).at(0).toBool(), true);
    QGuiApplication::setPalette(original);
}

TEST_F(AppearanceTest, AnOverridePinsEveryValueUntilItIsLifted)
{
    Appearance appearance(settings);
    QSignalSpy dark(&appearance, &Appearance::darkChanged);
    const AppearanceState pinned{true, true, true, true};
    appearance.setOverride(pinned);
    EXPECT_EQ(appearance.state(), pinned);
    // Written while the override is in force, so it has no visible effect yet; it shows once the
    // override is lifted below.
    settings.setBoolean(Appearance::reduceMotionKey, false);
    EXPECT_TRUE(appearance.reduceMotion());

    appearance.setOverride(std::nullopt);
    EXPECT_FALSE(appearance.reduceMotion());
    EXPECT_FALSE(appearance.highContrast());
    EXPECT_EQ(dark.count(), appearance.dark() ? 1 : 2);
}

} // namespace
