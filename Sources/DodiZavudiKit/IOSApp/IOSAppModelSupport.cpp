/*
 * Names an exception's type for display, lets coroutines wait for an import run to end, and pumps
 * core events into the dashboard store. RunEnd keeps a flag and a list of waiters, so wait()
 * returns whether it was called before or after finish(). The event pump awaits the handling of
 * one event before it reads the next.
 */
#include "DodiZavudiKit/IOSApp/IOSAppModelSupport.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/IOSData/IOSDataReset.h"
#include "DodiZavudiKit/IOSData/KeyStore.h"
#include "DodiZavudiKit/JSCore/JSCoreHostError.h"
#include "Platform/FileError.h"

namespace DodiZavudiKit::IOSAppModelSupport {

QString errorTypeName(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RPCError&) {
        return QStringLiteral("RPCError");
    } catch (const JSCoreHostError&) {
        return QStringLiteral("JSCoreHostError");
    } catch (const KeyStoreError&) {
        return QStringLiteral("KeyStoreError");
    } catch (const IOSDataResetError&) {
        return QStringLiteral("IOSDataResetError");
    } catch (const Platform::FileError&) {
        return QStringLiteral("FileError");
    } catch (...) {
        return QStringLiteral("Error");
    }
}

void RunEnd::finish()
{
    // Set before any waiter completes, so a wait() called while they complete returns at once.
    m_ended = true;
    // The exchange empties the member first, so a second finish() finds no waiter to complete
    // again.
    for (const auto& waiter : std::exchange(m_waiters, {}))
        waiter->complete(true);
}

QCoro::Task<> RunEnd::wait()
{
    if (m_ended)
        co_return;
    auto waiter = std::make_shared<Platform::Completion<bool>>();
    m_waiters.push_back(waiter);
    co_await waiter->wait();
}

QCoro::Task<> forwardEvents(std::shared_ptr<RPCConnection> connection, QPointer<DashboardStore> store,
                            std::shared_ptr<const bool> cancelled)
{
    for (;;) {
        std::optional<CoreEvent> event = co_await connection->events().next();
        // The flag is read once an event has arrived; an event that comes after cancelling is
        // dropped unhandled.
        if (!event || *cancelled)
            co_return;
        // Tested anew for each event, since the store may be destroyed between two of them; the
        // loop then goes on and discards what it reads.
        if (store) {
            try {
                co_await store->handle(event->name, event->data);
            } catch (...) {
                // The store reports its own failures; the next event is read all the same.
            }
        }
    }
}

} // namespace DodiZavudiKit::IOSAppModelSupport
