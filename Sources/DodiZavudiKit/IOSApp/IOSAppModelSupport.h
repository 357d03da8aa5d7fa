#pragma once

#include "DodiZavudiKit/Core/RPCConnection.h"
#include "Platform/Completion.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <vector>

namespace DodiZavudiKit {

class DashboardStore;

// Helpers of IOSAppModel that need none of its state.
namespace IOSAppModelSupport {

// The name of the error's type as the failed phase shows it: "RPCError", "JSCoreHostError",
// "KeyStoreError", "IOSDataResetError", "FileError"; "Error" for anything else.
QString errorTypeName(std::exception_ptr error);

// The end of one import run, which any number of callers may wait for.
class RunEnd {
public:
    void finish();
    QCoro::Task<> wait();

private:
    bool m_ended = false;
    std::vector<std::shared_ptr<Platform::Completion<bool>>> m_waiters;
};

// Hands every core event to the store while it exists, until the stream ends or `cancelled` is set.
// Holds the connection, so its stream ends only when the core stops.
QCoro::Task<> forwardEvents(std::shared_ptr<RPCConnection> connection, QPointer<DashboardStore> store,
                            std::shared_ptr<const bool> cancelled);

} // namespace IOSAppModelSupport

} // namespace DodiZavudiKit
