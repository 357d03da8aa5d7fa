#pragma once

#include "DodiZavudiKit/HealthImport/HealthImportToken.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace DodiZavudiKit {

// One running importer job: its token, its coroutine and how it ended.
class HealthImportJob : public QObject {
    Q_OBJECT
public:
    // Deleted from the event loop: a waiter may hold the last reference while `finished` is delivered.
    static std::shared_ptr<HealthImportJob> make()
    {
        return std::shared_ptr<HealthImportJob>(new HealthImportJob, [](HealthImportJob* job) { job->deleteLater(); });
    }

    HealthImportToken token;
    std::optional<QCoro::Task<void>> task;
    std::exception_ptr error;
    bool ended = false;

    // Delivered from the event loop once the coroutine has returned.
    void end(std::exception_ptr failure)
    {
        error = std::move(failure);
        ended = true;
        QMetaObject::invokeMethod(this, &HealthImportJob::finished, Qt::QueuedConnection);
    }

    // Waits for the end; rethrows the job's error.
    static QCoro::Task<void> outcome(std::shared_ptr<HealthImportJob> job);

Q_SIGNALS:
    void finished();

private:
    HealthImportJob() = default;
};

} // namespace DodiZavudiKit
