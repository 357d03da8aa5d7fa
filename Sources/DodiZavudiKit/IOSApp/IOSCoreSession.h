#pragma once

#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace DodiZavudiKit {

// One started core: its client, and the operation that stops that very core (never throws).
struct IOSCoreSession {
    CoreClient client;
    std::function<QCoro::Task<>()> stop;
};

} // namespace DodiZavudiKit
