/*
 * Moves a phase between collapsed and expanded on a manual clock and reads its progress, from 0 to
 * 1, partway and at the end. Change signals are counted to show that setting the same value again
 * is silent.
 */
#include "BramwickUI/Family/FamilyOrbitOverlayRoot.h"
#include "BramwickUI/Family/FamilyOrbitPhase.h"
#include "KitTestSupport.h"
#include "TestSupport/ManualClock.h"

#include <QSignalSpy>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class FamilyOrbitPhaseTest : public KitTest::KitFixture {
protected:
    // Allows motion; the last test pins the opposite after this has run.
    void SetUp() override { pin({}, false); }
    Platform::ManualClock time;
    AnimationClock clock{time};
};

TEST_F(FamilyOrbitPhaseTest, OnlyAChangeNotifiesAndProgressFollowsTheTransitionFromWhereItIs)
{
    FamilyOrbitPhase phase(clock);
    QSignalSpy changed(&phase, &FamilyOrbitPhase::expandedChanged);
    phase.setExpanded(false, FamilyOrbitOverlayRoot::expansion());
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(phase.progress(), 0);

    phase.setExpanded(true, FamilyOrbitOverlayRoot::expansion());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(phase.expanded());
    time.advance(100ms);
    const double early = phase.progress();
    // The opening curve rushes out and settles: well past a straight line's share early on.
    EXPECT_GT(early, 100.0 / 350);
    EXPECT_LT(early, 1);
    phase.setExpanded(true, FamilyOrbitOverlayRoot::expansion());
    EXPECT_EQ(changed.size(), 1);

    // Collapsing midway starts where the opening was, and ends within its 0.2 s.
    phase.setExpanded(false, FamilyOrbitOverlayRoot::collapse());
    EXPECT_DOUBLE_EQ(phase.progress(), early);
    time.advance(50ms);
    EXPECT_GT(phase.progress(), 0);
    EXPECT_LT(phase.progress(), early);
    // 50 + 170 = 220 ms, past the 200 ms of the collapse, so progress is exactly 0.
    time.advance(170ms);
    EXPECT_EQ(phase.progress(), 0);
    EXPECT_EQ(changed.size(), 2);

    QSignalSpy stepped(&phase, &FamilyOrbitPhase::progressChanged);
    // Without a transition progress jumps from 0 to 1 in a single step.
    phase.setExpanded(true);
    EXPECT_EQ(phase.progress(), 1);
    EXPECT_EQ(stepped.size(), 1);
}

TEST_F(FamilyOrbitPhaseTest, UnderReduceMotionEveryTransitionEndsAtOnce)
{
    // Pinned before the phase is made. The clock is not advanced here, so progress must reach its
    // end within the call itself.
    pin({}, true);
    FamilyOrbitPhase phase(clock);
    phase.setExpanded(true, FamilyOrbitOverlayRoot::expansion());
    EXPECT_EQ(phase.progress(), 1);
    phase.setExpanded(false, FamilyOrbitOverlayRoot::collapse());
    EXPECT_EQ(phase.progress(), 0);
}

} // namespace
