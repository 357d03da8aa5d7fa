/*
 * Steps the two looping onboarding previews, the folder and the file formats, through time with a
 * manual clock. Each preview gets that clock together with a question for reduce motion, so a test
 * moves time forward and reads the state that follows. Loops are expected only while a preview is
 * shown, is not ready and motion is allowed.
 */
#include "DodiZavudiApp/Onboarding/OnboardingPreviews.h"

#include "BramwickUI/AnimationClock.h"
#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using namespace std::chrono_literals;

namespace {

class OnboardingPreviewsTest : public ::testing::Test {
protected:
    // The animation clock is shared by the whole process; set to instant, it leaves the manual
    // clock as the only source of time here.
    OnboardingPreviewsTest() { BramwickUI::AnimationClock::shared().setInstant(true); }
    OnboardingMotion motion()
    {
        return {&clock, [this] { return reduceMotion; }};
    }

    Platform::ManualClock clock;
    bool reduceMotion = false;
};

} // namespace

TEST_F(OnboardingPreviewsTest, TheFolderLoopRunsOnlyWhileShownAndNotReady)
{
    OnboardingFolderPreview preview(false, std::nullopt, QStringLiteral("/home/me"), motion());
    EXPECT_TRUE(preview.showsCloud());
    EXPECT_EQ(preview.folderName(), QStringLiteral("Lumo-Health"));
    clock.advance(5s);
    EXPECT_FALSE(preview.dropped()) << "not on screen: no loop";
    preview.show();
    // One millisecond short of the first change. Counted from show(), the folder drops at 1600 ms,
    // is back at 3200 and drops again at 4800; the five seconds before show() do not count.
    clock.advance(1599ms);
    EXPECT_FALSE(preview.dropped());
    clock.advance(1ms);
    EXPECT_TRUE(preview.dropped());
    clock.advance(1600ms);
    EXPECT_FALSE(preview.dropped());
    clock.advance(1600ms);
    ASSERT_TRUE(preview.dropped());
    // Ready in mid-cycle: the resting ready look at once, and the loop stops.
    preview.setReady(true);
    EXPECT_FALSE(preview.dropped());
    EXPECT_TRUE(preview.shown());
    EXPECT_FALSE(preview.loops());
    preview.setReady(false);
    // The loop starts from its beginning again, so the first drop takes a full 1600 ms.
    clock.advance(1600ms);
    EXPECT_TRUE(preview.dropped());
    preview.hide();
    EXPECT_FALSE(preview.loops());

    OnboardingFolderPreview local(true, QStringLiteral("/home/me/Exports/"), QStringLiteral("/home/me"), motion());
    EXPECT_FALSE(local.showsCloud());
    EXPECT_EQ(local.folderName(), QStringLiteral("Exports"));
}

TEST_F(OnboardingPreviewsTest, TheFormatsLightUpInFiveStepsAndStandStillWithReduceMotion)
{
    OnboardingFilesPreview preview(false, QStringLiteral("Workouts"), motion());
    preview.show();
    QList<int> steps;
    for (int tick = 0; tick < 6; ++tick) {
        clock.advance(700ms);
        steps.append(preview.step());
    }
    // Steps run from 0 to 4 and wrap, so the fifth tick gives 0 and the sixth 1.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_TRUE(preview.isLit(0));
    EXPECT_FALSE(preview.isLit(1));
    preview.setReady(true);
    EXPECT_EQ(preview.step(), 0);
    // Ready lights the formats whatever the step, here the third one at step 0.
    EXPECT_TRUE(preview.isLit(2));

    reduceMotion = true;
    OnboardingFilesPreview still(false, std::nullopt, motion());
    still.show();
    clock.advance(3s);
    EXPECT_EQ(still.step(), 0);
    EXPECT_FALSE(still.loops());
}
