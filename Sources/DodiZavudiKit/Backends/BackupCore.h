#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace DodiZavudiKit {

// What the backup controller asks of the core. Both calls may throw (an RPCError for the core's answers).
class BackupCore {
public:
    virtual ~BackupCore() = default;

    virtual QCoro::Task<void> backupCreate(const QString& path, const QString& password) = 0;
    // The number of restored measurements.
    virtual QCoro::Task<qint64> backupRestore(const QString& path, const QString& password) = 0;
};

} // namespace DodiZavudiKit
