/*
 * Turns the core process into a source of clients, each built on the connection the process yields
 * when the source is called.
 */
#include "DodiZavudiKit/Core/Client/CoreCaller.h"

#include "DodiZavudiKit/Core/CoreProcess.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

QCoro::Task<CoreClient> clientOf(QPointer<CoreProcess> process)
{
    if (!process)
        throw CoreProcessError(CoreProcessError::Kind::stopped);
    co_return CoreClient(co_await process->connection());
}

} // namespace

CoreClientSource clientSourceOf(CoreProcess& process)
{
    // The QPointer becomes null when the process is destroyed, so a source may outlive it and then
    // fails by exception.
    return [guarded = QPointer<CoreProcess>(&process)] { return clientOf(guarded); };
}

} // namespace DodiZavudiKit
