#pragma once

#include "DodiZavudiKit/Backends/RPCError.h"

#include <optional>

namespace DodiZavudiKit {

// Text keys for the core's named errors (code -32000, the error name as message).
struct CoreErrorText {
    static std::optional<QString> key(const RPCError& error);
};

} // namespace DodiZavudiKit
