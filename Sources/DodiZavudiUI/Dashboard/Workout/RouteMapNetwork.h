#pragma once

#include "Platform/NetworkPath.h"

namespace DodiZavudiUI {

// The network watch behind route maps: one system path, started with the first map background and
// kept until the process ends. A map picture is taken only while it reports the computer online.
struct RouteMapNetwork {
    static Platform::NetworkPath& shared() { return Platform::NetworkPath::shared(); }
};

} // namespace DodiZavudiUI
