#pragma once

#include "Platform/SleepWake.h"

namespace Platform {

// Wakes when told to.
class ManualSleepWake final : public SleepWake {
    Q_OBJECT

public:
    using SleepWake::SleepWake;

    void wake() { Q_EMIT didWake(); }
};

} // namespace Platform
