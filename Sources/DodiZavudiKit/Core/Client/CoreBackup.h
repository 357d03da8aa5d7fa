/*
 * Adapts a core client to the backup interface by forwarding both operations and their arguments
 * unchanged. The client is held by value, so the adapter stays on the connection which that client
 * was built with.
 */
#pragma once

#include "DodiZavudiKit/Backends/BackupCore.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

// The core client as the backup controller sees it.
class CoreBackup final : public BackupCore {
public:
    explicit CoreBackup(CoreClient client) : m_client(std::move(client)) {}

    QCoro::Task<void> backupCreate(const QString& path, const QString& password) override
    {
        return m_client.backupCreate(path, password);
    }
    QCoro::Task<qint64> backupRestore(const QString& path, const QString& password) override
    {
        return m_client.backupRestore(path, password);
    }

private:
    CoreClient m_client;
};

} // namespace DodiZavudiKit
