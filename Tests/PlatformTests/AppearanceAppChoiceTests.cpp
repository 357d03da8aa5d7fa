/*
 * Checks that the app's own light or dark choice replaces the desktop's dark flag and leaves
 * reduced motion alone, starting from whichever look the desktop has.
 */
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(AppearanceAppChoice, LightOrDarkOverridesOnlyTheDarkFlagAndSystemFollowsTheDesktopAgain)
{
    QTemporaryDir folder;
    Defaults settings{folder.filePath(QStringLiteral("defaults.json"))};
    settings.setBoolean(Appearance::reduceMotionKey, true);
    Appearance appearance(settings);
    const bool desktopDark = appearance.dark();
    QSignalSpy dark(&appearance, &Appearance::darkChanged);

    appearance.setAppChoice(desktopDark ? Appearance::AppChoice::light : Appearance::AppChoice::dark);
    EXPECT_EQ(appearance.dark(), !desktopDark);
    EXPECT_TRUE(appearance.reduceMotion()) << "only the dark flag follows the app's choice";
    appearance.setAppChoice(desktopDark ? Appearance::AppChoice::dark : Appearance::AppChoice::light);
    EXPECT_EQ(appearance.dark(), desktopDark);
    appearance.setAppChoice(Appearance::AppChoice::system);
    EXPECT_EQ(appearance.dark(), desktopDark);
    // One signal for the switch to the opposite look and one for the switch back. Going to
    // `system` keeps the same value, so it adds none.
    EXPECT_EQ(dark.count(), 2);
}

} // namespace
