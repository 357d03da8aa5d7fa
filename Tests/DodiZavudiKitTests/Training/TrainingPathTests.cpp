/*
 * Checks the rules for moving about the training area that need no backend. Levels know their
 * parent and whether two of them show the same page, and TrainingPath builds the crumbs from a
 * level and derives the back target and a short form from them. The swipe gesture and the sidebar
 * reset are small decisions about when to go back or start over.
 */
#include "DodiZavudiKit/Training/SidebarTrainingReset.h"
#include "DodiZavudiKit/Training/SwipeBackGesture.h"
#include "DodiZavudiKit/Training/TrainingPath.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Level = TrainingLevel;

TEST(TrainingLevelTest, ParentAndSamePage)
{
    EXPECT_EQ(Level::home().parent(), std::nullopt);
    EXPECT_EQ(Level::sportPage(u"running"_s).parent(), Level::home());
    EXPECT_EQ(Level::workout(u"s1"_s, u"running"_s).parent(), Level::sportPage(u"running"_s));
    EXPECT_EQ(Level::workout(u"s1"_s).parent(), Level::home());

    // The same page means the same start for workouts, whatever sport the path went through.
    // Equality is stricter and compares the sport as well.
    EXPECT_TRUE(Level::workout(u"s"_s, u"a"_s).isSamePage(Level::workout(u"s"_s)));
    EXPECT_NE(Level::workout(u"s"_s, u"a"_s), Level::workout(u"s"_s));
    EXPECT_FALSE(Level::workout(u"s"_s, u"a"_s).isSamePage(Level::workout(u"t"_s, u"a"_s)));
    EXPECT_FALSE(Level::sportPage(u"a"_s).isSamePage(Level::workout(u"a"_s)));
    EXPECT_TRUE(Level::home().isSamePage(Level::home()));
    EXPECT_FALSE(Level::sportPage(u"a"_s).isSamePage(Level::sportPage(u"b"_s)));
}

// Labels may still be unknown when the crumbs are built, so each missing one has its own outcome.
TEST(TrainingPathTest, CrumbsBackAndCompact)
{
    const QString home = u"Training"_s;
    using Crumbs = QList<TrainingCrumb>;
    const Level run = Level::sportPage(u"running"_s);
    const Level workout = Level::workout(u"s1"_s, u"running"_s);
    EXPECT_EQ(TrainingPath::crumbs(Level::home(), home, std::nullopt, std::nullopt), (Crumbs{{home, Level::home()}}));
    // A sport page without a label shows its raw id, since its own crumb cannot be left out.
    // Below, a workout without a sport label drops the sport crumb and keeps an empty title for
    // itself.
    EXPECT_EQ(TrainingPath::crumbs(run, home, std::nullopt, std::nullopt),
              (Crumbs{{home, Level::home()}, {u"running"_s, run}}));
    EXPECT_EQ(TrainingPath::crumbs(workout, home, std::nullopt, std::nullopt),
              (Crumbs{{home, Level::home()}, {u""_s, workout}}));
    const Crumbs full = TrainingPath::crumbs(workout, home, u"Running"_s, u"Mon 3"_s);
    EXPECT_EQ(full, (Crumbs{{home, Level::home()}, {u"Running"_s, run}, {u"Mon 3"_s, workout}}));
    // The sport label is ignored because this level has no sport, which leaves the home and the
    // workout.
    EXPECT_EQ(TrainingPath::crumbs(Level::workout(u"s1"_s), home, u"Running"_s, u"Mon 3"_s).size(), 2);

    // Back leads to the crumb before the last one, so the home alone has no target.
    EXPECT_EQ(TrainingPath::back(full.mid(0, 1)), std::nullopt);
    EXPECT_EQ(TrainingPath::back(full.mid(0, 2)), full[0]);
    EXPECT_EQ(TrainingPath::back(full), full[1]);

    EXPECT_EQ(TrainingPath::compact(full.mid(0, 2)), full.mid(0, 2));
    // The middle crumb loses its title to an ellipsis but keeps its level, so it still leads to
    // the sport page.
    EXPECT_EQ(TrainingPath::compact(full), (Crumbs{full[0], {u"\u2026"_s, run}, full[2]}));
}

// The first movement that is not zero settles the gesture, and later events of the same gesture
// get no as an answer. A new began clears the decision.
TEST(SwipeBackGestureTest, DecidesOncePerGesture)
{
    using Phase = SwipeBackGesture::Phase;
    SwipeBackGesture gesture;
    EXPECT_FALSE(gesture.shouldTrack(Phase::began, 0, 0));
    EXPECT_FALSE(gesture.decided);
    EXPECT_TRUE(gesture.shouldTrack(Phase::changed, -10, 5)); // |dy| * 2 == |dx| counts as horizontal
    EXPECT_TRUE(gesture.decided);
    EXPECT_FALSE(gesture.shouldTrack(Phase::changed, -10, 0));
    // This began carries movement and is judged at once: 3 * 2 is more than 2, so it is vertical.
    // The horizontal change that follows can no longer turn it into a swipe.
    EXPECT_FALSE(gesture.shouldTrack(Phase::began, 2, 3));
    EXPECT_FALSE(gesture.shouldTrack(Phase::changed, 10, 0));
    EXPECT_FALSE(gesture.shouldTrack(Phase::other, 10, 0));

    EXPECT_TRUE(SwipeBackGesture::goesBack(0.4, true));
    EXPECT_FALSE(SwipeBackGesture::goesBack(0, true));
    EXPECT_FALSE(SwipeBackGesture::goesBack(0.4, false));
}

// Selecting workout while it is on both sides is no change and resets nothing; a tap on it does
// reset, whatever was selected before.
TEST(SidebarTrainingResetTest, WorkoutPageRestartsTraining)
{
    using Page = DashboardPageID;
    EXPECT_FALSE(SidebarTrainingReset::onSelection(Page::workout, Page::workout));
    EXPECT_TRUE(SidebarTrainingReset::onSelection(Page::workout, Page::sleep));
    EXPECT_FALSE(SidebarTrainingReset::onSelection(Page::sleep, Page::workout));
    EXPECT_TRUE(SidebarTrainingReset::onTap(Page::workout));
    EXPECT_FALSE(SidebarTrainingReset::onTap(Page::overview));
}
