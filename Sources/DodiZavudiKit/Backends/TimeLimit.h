#pragma once

#include <chrono>
#include <optional>

namespace DodiZavudiKit {

// How long a core call may wait for its answer; none waits without a limit.
using TimeLimit = std::optional<std::chrono::milliseconds>;

} // namespace DodiZavudiKit
