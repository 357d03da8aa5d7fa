#pragma once

#include <QList>
#include <QString>

namespace DodiZavudiKit {

// One step of moving the application into the Applications folder; the mover executes them in order.
struct AppMoveStep {
    enum class Kind { copyToTemp, verifySignature, recycleOld, rename, launch, recycleOriginal };

    Kind kind;
    QString path;   // the step's path; for rename the source (the temporary copy)
    QString target; // rename only: the destination

    bool operator==(const AppMoveStep&) const = default;
};

struct AppMovePlan {
    static QString tempPath(const QString& destination);
    static QList<AppMoveStep> steps(const QString& source, const QString& destination, bool destinationExists,
                                    bool sourceOnVolume);
    // Whether a failure at this step leaves a temporary copy to throw away.
    static bool shouldRecycleTemp(AppMoveStep::Kind failedAt);
};

} // namespace DodiZavudiKit
