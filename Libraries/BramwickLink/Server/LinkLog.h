#pragma once

#include "Platform/SystemLog.h"

namespace BramwickLink {

enum class LinkLogCategory { socket, connection, server, day, family, search, notices };

// The link package's log: subsystem familyIdentifierPrefix + ".link", one channel per category.
const Platform::Logger& linkLog(LinkLogCategory category);

} // namespace BramwickLink
