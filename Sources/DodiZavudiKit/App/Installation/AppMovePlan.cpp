/*
 * Plans a move as an ordered list of steps without touching the disk. The new copy is made and
 * verified under a temporary name before the old application is recycled, so a failed copy or
 * signature leaves the installed one in place.
 */
#include "DodiZavudiKit/App/Installation/AppMovePlan.h"

namespace DodiZavudiKit {

// A sibling of the destination, so the later rename stays within one folder.
QString AppMovePlan::tempPath(const QString& destination) { return destination + QStringLiteral(".neu"); }

QList<AppMoveStep> AppMovePlan::steps(const QString& source, const QString& destination, bool destinationExists,
                                      bool sourceOnVolume)
{
    using Kind = AppMoveStep::Kind;
    const QString temp = tempPath(destination);
    QList<AppMoveStep> plan{{Kind::copyToTemp, temp, {}}, {Kind::verifySignature, temp, {}}};
    if (destinationExists)
        plan.append({Kind::recycleOld, destination, {}});
    // The old bundle must be gone by now to free the name.
    plan.append({Kind::rename, temp, destination});
    plan.append({Kind::launch, destination, {}});
    // A bundle started from a mounted disk image stays where it is.
    if (!sourceOnVolume)
        plan.append({Kind::recycleOriginal, source, {}});
    return plan;
}

bool AppMovePlan::shouldRecycleTemp(AppMoveStep::Kind failedAt)
{
    using Kind = AppMoveStep::Kind;
    return failedAt == Kind::copyToTemp || failedAt == Kind::verifySignature || failedAt == Kind::recycleOld;
}

} // namespace DodiZavudiKit
