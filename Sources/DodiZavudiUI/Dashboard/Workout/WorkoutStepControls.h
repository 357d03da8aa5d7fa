#pragma once

#include "BramwickUI/Environment.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace DodiZavudiKit {
class DashboardStore;
class TrainingStore;
} // namespace DodiZavudiKit

namespace DodiZavudiUI {

// Newer and older steps of the open workout, a snapshot of the training store when made. The steps
// always go to the store they were made from.
struct WorkoutStepControls {
    std::optional<QString> position;
    QString newerShort;
    QString olderShort;
    QString newerHelp;
    QString olderHelp;
    bool canNewer = false;
    bool canOlder = false;

    explicit WorkoutStepControls(const DodiZavudiKit::DashboardStore& store);

    void onNewer() const { step(1); }
    void onOlder() const { step(-1); }

    bool operator==(const WorkoutStepControls&) const = default;

private:
    void step(int delta) const;

    QPointer<DodiZavudiKit::TrainingStore> m_training;
};

// Set by the training page on a workout's content only; a workout head elsewhere sees none.
extern const BramwickUI::EnvironmentKey<std::optional<WorkoutStepControls>> workoutStepControls;

} // namespace DodiZavudiUI
