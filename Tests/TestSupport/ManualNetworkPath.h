#pragma once

#include "Platform/NetworkPath.h"

namespace Platform {

// Reports what it is told.
class ManualNetworkPath final : public NetworkPath {
    Q_OBJECT

public:
    using NetworkPath::NetworkPath;
    using NetworkPath::report;
};

} // namespace Platform
