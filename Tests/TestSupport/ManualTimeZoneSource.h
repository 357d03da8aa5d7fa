#pragma once

#include "Platform/TimeZoneSource.h"

namespace Platform {

// Changes when told to.
class ManualTimeZoneSource final : public TimeZoneSource {
    Q_OBJECT

public:
    using TimeZoneSource::TimeZoneSource;

    void post() { Q_EMIT changed(); }
};

} // namespace Platform
