/*
 * Checks the ordered list of steps that moves the app into place and the rule for tidying up after
 * a failed step. The plan is plain data, so the tests compare lists and touch no files.
 */
#include "DodiZavudiKit/App/Installation/AppMovePlan.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using StepKind = AppMoveStep::Kind;

namespace {

const QString source = u"/Volumes/Disk/Lumo Health.app"_qs;
const QString destination = u"/Applications/Lumo Health.app"_qs;
// The temporary name is the destination plus ".neu". Both lie in the same folder, so the final
// rename does not have to cross volumes.
const QString temp = u"/Applications/Lumo Health.app.neu"_qs;

TEST(AppMovePlanTest, FreshDestinationFromAVolumeHasFourSteps)
{
    const QList<AppMoveStep> expected{
        {StepKind::copyToTemp, temp, {}},
        {StepKind::verifySignature, temp, {}},
        {StepKind::rename, temp, destination},
        {StepKind::launch, destination, {}},
    };
    // The flags say that no old copy exists and that the source is on a volume, so neither recycle
    // step appears.
    EXPECT_EQ(AppMovePlan::steps(source, destination, false, true), expected);
}

TEST(AppMovePlanTest, ReplacingAnOldCopyFromDownloadsHasAllSix)
{
    const QString downloads = u"/Users/anna/Downloads/Lumo Health.app"_qs;
    // The order protects the user's copies: the old app goes only after the new one has passed
    // verification, and the original goes last, after the launch.
    const QList<AppMoveStep> expected{
        {StepKind::copyToTemp, temp, {}},        {StepKind::verifySignature, temp, {}},
        {StepKind::recycleOld, destination, {}}, {StepKind::rename, temp, destination},
        {StepKind::launch, destination, {}},     {StepKind::recycleOriginal, downloads, {}},
    };
    EXPECT_EQ(AppMovePlan::steps(downloads, destination, true, false), expected);
    EXPECT_EQ(AppMovePlan::tempPath(destination), temp);
}

TEST(AppMovePlanTest, OnlyFailuresBeforeTheRenameLeaveATemporaryCopy)
{
    // Each kind is the step that failed. recycleOld still counts, because the new copy has not
    // been renamed yet.
    const std::pair<StepKind, bool> cases[] = {
        {StepKind::copyToTemp, true}, {StepKind::verifySignature, true}, {StepKind::recycleOld, true},
        {StepKind::rename, false},    {StepKind::launch, false},         {StepKind::recycleOriginal, false},
    };
    for (const auto& [step, recycles] : cases)
        EXPECT_EQ(AppMovePlan::shouldRecycleTemp(step), recycles) << int(step);
}

} // namespace
