#pragma once

#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"
#include "DodiZavudiKit/HealthImport/HealthImportProgress.h"
#include "DodiZavudiKit/HealthImport/HealthImportState.h"

#include <QtGlobal>

namespace DodiZavudiKit {

// The three steps of the first health import as the import page and the history progress show them.
struct IOSImportSteps {
    enum class State { waiting, running, done };

    State check = State::waiting;
    State recent = State::waiting;
    qint64 recentDays = 0;
    State history = State::waiting;

    bool operator==(const IOSImportSteps&) const = default;

    bool recentComplete() const { return recent == State::done; }

    // The steps one report stands for on its own.
    static IOSImportSteps from(const HealthImportProgress& report, qint64 recentTotal);
    // Folds one report into the steps so far.
    void apply(const HealthImportProgress& report, qint64 recentTotal);
    // The steps the import state file stands for; the importer finishes the newest days first.
    static IOSImportSteps derived(const HealthImportState& state, const HealthDayPlan& plan, qint64 recentTotal);
};

} // namespace DodiZavudiKit
