/*
 * Declares the importer that moves health data from a sample source, through a mapper, to
 * operations supplied by its owner. The public coroutines share a single job slot, and the private
 * bodies poll the token they are given. Progress is read from a channel, while what must outlast a
 * run lives in the state file.
 */
#pragma once

#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"
#include "DodiZavudiKit/HealthImport/HealthImportJob.h"
#include "DodiZavudiKit/HealthImport/HealthImportProgress.h"
#include "DodiZavudiKit/HealthImport/HealthImportState.h"
#include "DodiZavudiKit/HealthImport/HealthSampleSource.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace DodiZavudiKit {

// Brings the phone's health data into the core: one resumable first import of 730 days (the recent 90
// first), then anchored refreshes. One job at a time; a caller arriving meanwhile gets that job's outcome.
class HealthImporter : public QObject {
    Q_OBJECT
public:
    static constexpr int recentDays = 90;
    // Also limits how far back a renewed read of workouts and the catch-up after the first import
    // may reach.
    static constexpr int totalDays = 730;

    using ImportDays = std::function<QCoro::Task<void>(QStringList days, QList<AppleRecord> records, bool notify)>;
    using ImportProfile = std::function<QCoro::Task<void>(HealthProfileSnapshot profile)>;
    using Today = std::function<QString()>;
    using Callback = std::function<void()>;

    // `importDays` and `today` must be set, since they are called unchecked. The three callbacks
    // may be left empty.
    struct Operations {
        ImportDays importDays;
        ImportProfile importProfile;
        Today today;
        // Can come again when an interrupted first import resumes with its anchors already saved.
        Callback anchorsDone;
        // Called when the planned chunks are in, before the newest days are read once more.
        Callback chunksRead;
        // Called after the completed state is saved but before the closing refresh, so the job is
        // still running.
        Callback firstImportDone;
    };

    HealthImporter(std::shared_ptr<HealthSampleSource> source, AppleRecordMapper mapper, HealthDayPlan plan,
                   QString stateFile, Operations operations, QObject* parent = nullptr);
    ~HealthImporter() override;

    HealthImportProgressChannel& progress() { return m_progress; }

    // Once the first import is complete this acts as a refresh; `refresh` in turn runs the first
    // import while that is incomplete.
    QCoro::Task<void> runFirstImport();
    QCoro::Task<void> refresh();
    void cancel();
    // Swallows the job's error, unlike the two calls above.
    QCoro::Task<void> cancelAndWait();
    QCoro::Task<void> reset();

private:
    using Body = QCoro::Task<void> (HealthImporter::*)(const HealthImportToken& token);

    QCoro::Task<void> exclusive(Body body);
    QCoro::Task<void> runJob(HealthImportJob* job, Body body);

    QCoro::Task<void> firstImportJob(const HealthImportToken& token);
    QCoro::Task<void> refreshJob(const HealthImportToken& token);
    QCoro::Task<void> firstImportBody(const HealthImportToken& token);
    QCoro::Task<void> fetchFirstImportAnchors(const HealthImportToken& token);
    // Takes the day by value, because a coroutine's reference parameters are not kept alive across
    // its suspensions.
    QCoro::Task<void> readFirstImportChunks(QString firstToday, const HealthImportToken& token);
    static QCoro::Task<void> groupStep(QCoro::Task<void> step, HealthImportToken& group,
                                       std::exception_ptr& firstError);
    QCoro::Task<void> refreshBody(bool withProfile, const HealthImportToken& token);
    QCoro::Task<void> importChunk(QStringList days, bool notify);
    QCoro::Task<void> sendProfile();
    QSet<QString> rereadDays(const QString& firstToday, const QString& now) const;

    void report(HealthImportProgress::Phase phase, qint64 daysDone, qint64 daysTotal);
    static void call(const Callback& callback);
    HealthImportState load() const { return m_stateFile.load(); }
    void save(const HealthImportState& state) const { m_stateFile.save(state); }

    std::shared_ptr<HealthSampleSource> m_source;
    AppleRecordMapper m_mapper;
    HealthDayPlan m_plan;
    HealthImportStateFile m_stateFile;
    Operations m_operations;
    // Null while no job runs; a caller that finds it set waits for that job.
    std::shared_ptr<HealthImportJob> m_running;
    HealthImportProgressChannel m_progress;
};

} // namespace DodiZavudiKit
