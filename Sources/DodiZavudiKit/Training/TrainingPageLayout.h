#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"

#include <functional>

namespace DodiZavudiKit {

// The parts of the training home, in the order they are shown.
enum class TrainingHomePart { formStrip, latest, sportTabs, list, timeBySport, calendar, empty };

// One tab of a tab row: a sport tab or a heat-map tab.
struct TrainingSportTab {
    QString id;
    QString label;
    bool operator==(const TrainingSportTab&) const = default;
};

// Where the open workout stands in its list; `more` when the list is cut.
struct TrainingListPosition {
    qint64 number = 0;
    qint64 total = 0;
    bool more = false;
    bool operator==(const TrainingListPosition&) const = default;
};

// The decisions of the training pages that are made in the app rather than by the core.
struct TrainingPageLayout {
    using Text = std::function<QString(const QString& key)>;
    using TextWithValues = std::function<QString(const QString& key, const QHash<QString, QString>& values)>;

    static const QString allTabID;
    static const QString heatmapTab;

    static QList<TrainingHomePart> homeParts(const TrainingHomeView& home);
    static QString sportLabelKey(const QString& sport);
    static QList<TrainingSportTab> sportTabs(const QList<QString>& sports, const QString& allLabel, const Text& text);
    static TrainingLevel target(const QString& tab);
    static QString selectedTab(const TrainingLevel& level);
    static QList<TrainingSportTab> heatmapTabs(const HeatmapView& heatmap, const Text& text);
    static QString heatmapTabID(const std::optional<QString>& selected, const HeatmapView& heatmap);
    static std::optional<QString> workoutLabel(const QString& start, const QList<QList<WorkoutListEntry>>& lists,
                                               const std::optional<QString>& detailTitle);
    static std::optional<QString> positionText(const std::optional<TrainingListPosition>& position,
                                               const TextWithValues& text);
};

} // namespace DodiZavudiKit
