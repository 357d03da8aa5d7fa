/*
 * Checks the ordered steps that move the app to its destination, and after which failed steps the
 * temporary copy has to be recycled. The tests pass path strings and flags and compare whole step
 * lists, so a changed order fails as well as a missing step.
 */
#include "DodiZavudiKit/App/AppMovePlan.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Kind = AppMoveStep::Kind;

namespace {

const QString source = u"/Volumes/Disk/Lumo Health.app"_qs;
const QString destination = u"/Applications/Lumo Health.app"_qs;
const QString temp = u"/Applications/Lumo Health.app.neu"_qs;

TEST(AppMovePlanTest, FreshDestinationFromAVolumeHasFourSteps)
{
    const QList<AppMoveStep> expected{
        {Kind::copyToTemp, temp, {}},
        {Kind::verifySignature, temp, {}},
        {Kind::rename, temp, destination},
        {Kind::launch, destination, {}},
    };
    // The flags stand for an existing destination and a source on a volume. With false and true
    // both recycle steps drop out.
    EXPECT_EQ(AppMovePlan::steps(source, destination, false, true), expected);
}

TEST(AppMovePlanTest, ReplacingAnOldCopyFromDownloadsHasAllSix)
{
    const QString downloads = u"/Users/anna/Downloads/Lumo Health.app"_qs;
    // The old copy goes only after the new one is copied and verified, so a bad signature leaves
    // it in place. The original goes last, after the launch.
    const QList<AppMoveStep> expected{
        {Kind::copyToTemp, temp, {}},   {Kind::verifySignature, temp, {}}, {Kind::recycleOld, destination, {}},
        {Kind::rename, temp, destination}, {Kind::launch, destination, {}}, {Kind::recycleOriginal, downloads, {}},
    };
    EXPECT_EQ(AppMovePlan::steps(downloads, destination, true, false), expected);
    EXPECT_EQ(AppMovePlan::tempPath(destination), temp);
}

TEST(AppMovePlanTest, OnlyFailuresBeforeTheRenameLeaveATemporaryCopy)
{
    const std::pair<Kind, bool> cases[] = {
        {Kind::copyToTemp, true}, {Kind::verifySignature, true}, {Kind::recycleOld, true},
        {Kind::rename, false},    {Kind::launch, false},         {Kind::recycleOriginal, false},
    };
    for (const auto& [step, recycles] : cases)
        EXPECT_EQ(AppMovePlan::shouldRecycleTemp(step), recycles) << int(step);
}

} // namespace
