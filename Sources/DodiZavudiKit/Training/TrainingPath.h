#pragma once

#include "DodiZavudiKit/Models/Training/TrainingLevel.h"

#include <QList>

namespace DodiZavudiKit {

// One step of the training path bar.
struct TrainingCrumb {
    QString label;
    TrainingLevel target;
    bool operator==(const TrainingCrumb&) const = default;
};

// The breadcrumbs of a training level, its back target and its shortened form.
struct TrainingPath {
    static QList<TrainingCrumb> crumbs(const TrainingLevel& level, const QString& home,
                                       const std::optional<QString>& sportName,
                                       const std::optional<QString>& workoutTitle);
    static std::optional<TrainingCrumb> back(const QList<TrainingCrumb>& crumbs);
    static QList<TrainingCrumb> compact(QList<TrainingCrumb> crumbs);
};

} // namespace DodiZavudiKit
