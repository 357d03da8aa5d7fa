/*
 * Copies the texts and the two step flags out of the store at construction and keeps just a
 * guarded pointer for the steps themselves, which run as started tasks.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepControls.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingPageLayout;

const BramwickUI::EnvironmentKey<std::optional<WorkoutStepControls>> workoutStepControls{
    "workoutStepControls", [] { return std::optional<WorkoutStepControls>(); }};

WorkoutStepControls::WorkoutStepControls(const DodiZavudiKit::DashboardStore& store) : m_training(&store.training())
{
    const auto text = [&store](const QString& key, const QHash<QString, QString>& values) {
        return store.text(key, values);
    };
    position = TrainingPageLayout::positionText(store.training().position(), text);
    newerShort = store.text(QStringLiteral("macos.training.newerShort"));
    olderShort = store.text(QStringLiteral("macos.training.olderShort"));
    newerHelp = store.text(QStringLiteral("macos.training.newer"));
    olderHelp = store.text(QStringLiteral("macos.training.older"));
    // The signs match onNewer (1) and onOlder (-1), so each flag answers for the very step its
    // button takes.
    canNewer = store.training().canStep(1);
    canOlder = store.training().canStep(-1);
}

void WorkoutStepControls::step(int delta) const
{
    // The QPointer turns null once the store is destroyed; a step from a leftover snapshot then
    // does nothing.
    if (m_training)
        BramwickUI::startTask(m_training->step(delta));
}

} // namespace DodiZavudiUI
