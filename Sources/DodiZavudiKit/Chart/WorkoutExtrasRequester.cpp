/*
 * Asks the backend for the extras of workouts whose key was not asked before, one key after
 * another, and calls back at most once per request. `request` checks the consent, lets `take`
 * choose and record the keys, then starts `askAll`, which works on its own copy of them.
 */
#include "DodiZavudiKit/Chart/WorkoutExtrasRequester.h"

namespace DodiZavudiKit {

WorkoutExtrasRequester::WorkoutExtrasRequester(DashboardBackend& backend, std::function<bool()> consent)
    : m_backend(backend), m_consent(std::move(consent))
{
}

void WorkoutExtrasRequester::request(const QList<WorkoutSummaryView>& workouts, OnChanged onChanged)
{
    // Checked before `take`, because keys recorded without consent would not be asked once it is
    // given.
    if (!m_consent())
        return;
    QList<QString> keys = take(workouts);
    if (keys.isEmpty())
        return;
    m_lastTask.emplace(askAll(m_backend, std::move(keys), std::move(onChanged)));
}

QList<QString> WorkoutExtrasRequester::take(const QList<WorkoutSummaryView>& workouts)
{
    QList<QString> keys;
    for (const WorkoutSummaryView& workout : workouts)
        if (workout.extrasKey && !m_asked.contains(*workout.extrasKey)) {
            // Recording at once also drops a key that appears twice in the same list.
            m_asked.insert(*workout.extrasKey);
            keys.append(*workout.extrasKey);
        }
    return keys;
}

QCoro::Task<> WorkoutExtrasRequester::askAll(DashboardBackend& backend, QList<QString> keys, OnChanged onChanged)
{
    bool changed = false;
    for (const QString& key : keys) {
        try {
            // The await stands left of `||`, so an earlier change does not short-circuit the
            // remaining calls.
            changed = co_await backend.workoutExtras(key, timeout) || changed;
        } catch (...) {
            // A failed key counts as unchanged; the others are still asked.
        }
    }
    if (changed && onChanged) {
        try {
            co_await onChanged();
        } catch (...) {
            // Nobody awaits this task, so nothing may escape it.
        }
    }
}

} // namespace DodiZavudiKit
