#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"

#include <QSet>

#include <functional>

namespace DodiZavudiKit {

// Asks the core for a workout's online extras once per extras key, only after the user answered the
// online-content question, and says when some workout gained content. One instance serves all stores
// of a dashboard window.
class WorkoutExtrasRequester {
public:
    using OnChanged = std::function<QCoro::Task<>()>;

    static constexpr std::chrono::seconds timeout{60};

    WorkoutExtrasRequester(DashboardBackend& backend, std::function<bool()> consent);

    void request(const QList<WorkoutSummaryView>& workouts, OnChanged onChanged);
    // The keys to ask now, recorded as asked.
    QList<QString> take(const QList<WorkoutSummaryView>& workouts);
    // The task of the latest request that had something to ask.
    const QCoro::Task<>* lastTask() const { return m_lastTask ? &*m_lastTask : nullptr; }

private:
    static QCoro::Task<> askAll(DashboardBackend& backend, QList<QString> keys, OnChanged onChanged);

    DashboardBackend& m_backend;
    std::function<bool()> m_consent;
    QSet<QString> m_asked;
    std::optional<QCoro::Task<>> m_lastTask;
};

} // namespace DodiZavudiKit
