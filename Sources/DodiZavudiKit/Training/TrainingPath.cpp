/*
 * Builds the path from the home down to a level, each crumb carrying the level it leads to; back()
 * and compact() work on such a list.
 */
#include "DodiZavudiKit/Training/TrainingPath.h"

namespace DodiZavudiKit {

QList<TrainingCrumb> TrainingPath::crumbs(const TrainingLevel& level, const QString& home,
                                          const std::optional<QString>& sportName,
                                          const std::optional<QString>& workoutTitle)
{
    QList<TrainingCrumb> path{{home, TrainingLevel::home()}};
    switch (level.kind) {
    case TrainingLevel::Kind::home:
        break;
    case TrainingLevel::Kind::sport:
        path.append({sportName.value_or(level.id), level});
        break;
    case TrainingLevel::Kind::workout:
        // Without a name for the sport its step is left out, and back() then leads from the
        // workout to the home.
        if (level.sport && sportName)
            path.append({*sportName, TrainingLevel::sportPage(*level.sport)});
        path.append({workoutTitle.value_or(QString()), level});
        break;
    }
    return path;
}

std::optional<TrainingCrumb> TrainingPath::back(const QList<TrainingCrumb>& crumbs)
{
    // The home alone has nothing before it.
    if (crumbs.size() < 2)
        return std::nullopt;
    return crumbs.at(crumbs.size() - 2);
}

QList<TrainingCrumb> TrainingPath::compact(QList<TrainingCrumb> crumbs)
{
    // Only labels between the first and last change; targets stay, so shortened crumbs still lead
    // somewhere.
    for (qsizetype i = 1; i + 1 < crumbs.size(); ++i)
        crumbs[i].label = QStringLiteral("\u2026");
    return crumbs;
}

} // namespace DodiZavudiKit
