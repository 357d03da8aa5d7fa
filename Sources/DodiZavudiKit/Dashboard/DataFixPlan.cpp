/*
 * Lists the repair steps still due, judged by the repair version last run.
 */
#include "DodiZavudiKit/Dashboard/DataFixPlan.h"

namespace DodiZavudiKit {

QList<DataFixStep> DataFixPlan::steps(qint64 from, bool inboxSet, const QSet<SourceID>& connected, bool demo)
{
    QList<DataFixStep> steps;
    if (demo || from >= current)
        return steps;
    if (inboxSet)
        steps.append(DataFixStep::rereadInbox());
    if (from <= 0 && connected.contains(SourceID::ultrahuman))
        steps.append(DataFixStep::refetchAll(SourceID::ultrahuman));
    // From version 1 with both sources connected, Withings is fetched again but Ultrahuman is not;
    // version 3 skips both.
    if (from <= 2 && connected.contains(SourceID::withings))
        steps.append(DataFixStep::refetchAll(SourceID::withings));
    return steps;
}

} // namespace DodiZavudiKit
