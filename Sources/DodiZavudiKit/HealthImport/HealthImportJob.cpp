/*
 * Turns a stop request into an exception and lets callers await a job.
 */
#include "DodiZavudiKit/HealthImport/HealthImportJob.h"

#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"

#include <QCoro/QCoroSignal>

namespace DodiZavudiKit {

void HealthImportToken::check() const
{
    if (isCancelled())
        throw HealthImportCancelled();
}

QCoro::Task<void> HealthImportJob::outcome(std::shared_ptr<HealthImportJob> job)
{
    // `finished` is not repeated, so a waiter arriving after the end must skip the wait.
    if (!job->ended) {
        auto finished = qCoro(job.get(), &HealthImportJob::finished);
        co_await std::move(finished);
    }
    if (job->error)
        std::rethrow_exception(job->error);
}

} // namespace DodiZavudiKit
