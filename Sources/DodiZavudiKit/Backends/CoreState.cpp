/*
 * Names the ways a core process can fail and tests whether a core speaks the expected protocol.
 */
#include "DodiZavudiKit/Backends/CoreState.h"

namespace DodiZavudiKit {

const char* CoreProcessError::what() const noexcept
{
    switch (m_kind) {
    case Kind::notStarted:
        return "notStarted";
    case Kind::readyTimeout:
        return "readyTimeout";
    case Kind::failed:
        return "failed";
    case Kind::stopped:
        return "stopped";
    }
    return "";
}

bool CoreProtocol::matches(const std::optional<JSONValue>& version)
{
    // A missing version and one that is no number both end as none, so neither matches; 1.5 fails
    // too.
    const std::optional<double> number = version ? version->ifNumber() : std::nullopt;
    return number && *number == expected;
}

} // namespace DodiZavudiKit
