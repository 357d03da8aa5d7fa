/*
 * Awaits a store operation and turns an exception that escapes it into one log entry, so the
 * returned task itself finishes normally.
 */
#include "DodiZavudiUI/Dashboard/Page/StoreTask.h"

#include "DodiZavudiKit/App/AppIdentity.h"
#include "Platform/SystemLog.h"

namespace DodiZavudiUI {

QCoro::Task<> startStoreTask(QCoro::Task<> operation)
{
    try {
        co_await std::move(operation);
    } catch (...) {
        Platform::Logger(DodiZavudiKit::AppIdentity::current().logSubsystem(), QStringLiteral("app"))
            .error(u"Eine Aktion des Dashboards ist fehlgeschlagen.");
    }
}

} // namespace DodiZavudiUI
