#pragma once

#include <functional>

namespace DodiZavudiKit::JSCorePlatform {

// How the native "sleep" sleeps once its time is capped; none: the calling thread sleeps.
using Sleeper = std::function<void(double milliseconds)>;

} // namespace DodiZavudiKit::JSCorePlatform
