/*
 * Stands in for the health store in importer tests, so a test decides what is read, what has
 * changed and which operation fails. Tests fill the public fields before or between runs; the
 * overridden coroutines answer from them without suspending and note part of what they were asked.
 * Stored objects are filtered by the requested window, whereas changed samples are turned into
 * days by the function the caller passes in.
 */
#pragma once

#include "DodiZavudiKit/HealthImport/HealthSampleSource.h"

#include <QHash>

#include <exception>

// Serves scripted samples and workouts by window, scripted changes and anchors, and scripted errors.
class FakeHealthSampleSource : public DodiZavudiKit::HealthSampleSource {
public:
    using Interval = DodiZavudiKit::HealthDayPlan::Interval;

    QList<DodiZavudiKit::HealthSampleSnapshot> storedSamples;
    QList<DodiZavudiKit::HealthWorkoutSnapshot> storedWorkouts;
    DodiZavudiKit::HealthProfileSnapshot storedProfile{1984, QStringLiteral("female"), 170};
    // Changed objects go through the importer's day operations; `changesAnswer.days` is added as given.
    QList<DodiZavudiKit::HealthSampleSnapshot> changedSamples;
    DodiZavudiKit::HealthChanges changesAnswer;
    // An operation ("samples", "workouts", "profile", "changes") with an error here throws it.
    QHash<QString, std::exception_ptr> failing;

    QList<DodiZavudiKit::HealthAnchors> changesSince;
    QList<Interval> windows;
    int profileReads = 0;

    QCoro::Task<QList<DodiZavudiKit::HealthSampleSnapshot>> samples(Interval window) override
    {
        throwIfFailing(QStringLiteral("samples"));
        // Noted after the error check, so a failing read leaves no window here. Workout reads are
        // not noted.
        windows.append(window);
        co_return within(storedSamples, window);
    }

    QCoro::Task<QList<DodiZavudiKit::HealthWorkoutSnapshot>> workouts(Interval window) override
    {
        throwIfFailing(QStringLiteral("workouts"));
        co_return within(storedWorkouts, window);
    }

    QCoro::Task<DodiZavudiKit::HealthProfileSnapshot> profile() override
    {
        ++profileReads;
        throwIfFailing(QStringLiteral("profile"));
        co_return storedProfile;
    }

    QCoro::Task<DodiZavudiKit::HealthChanges> changes(DodiZavudiKit::HealthAnchors since, SampleDays sampleDays,
                                                      WorkoutDays) override
    {
        // Noted before the error check, so a test sees the anchors of a failed request as well.
        changesSince.append(since);
        throwIfFailing(QStringLiteral("changes"));
        DodiZavudiKit::HealthChanges answer = changesAnswer;
        for (const DodiZavudiKit::HealthSampleSnapshot& sample : changedSamples)
            answer.days.unite(sampleDays(sample));
        co_return answer;
    }

private:
    void throwIfFailing(const QString& operation) const
    {
        // An operation without an entry yields a null pointer, which counts as no error.
        if (const std::exception_ptr error = failing.value(operation))
            std::rethrow_exception(error);
    }

    // Selects by start time alone, in a half-open window: an item starting exactly at the window's
    // end is left out, and one that began earlier but reaches into the window is left out too.
    template <typename T> static QList<T> within(const QList<T>& items, const Interval& window)
    {
        QList<T> found;
        for (const T& item : items)
            if (item.start >= window.start && item.start < window.end)
                found.append(item);
        return found;
    }
};
