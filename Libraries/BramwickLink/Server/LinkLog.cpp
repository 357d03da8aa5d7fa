/*
 * Hands out the link's loggers, one channel per category under a subsystem named after the app
 * family. They are built together on the first call and live until the process ends, so callers
 * may keep the reference.
 */
#include "BramwickLink/Server/LinkLog.h"

#include "BramwickLinkCore/Protocol/FamilyPrefixes.h"

#include <array>

namespace BramwickLink {

const Platform::Logger& linkLog(LinkLogCategory category)
{
    // Initialising a local static is thread-safe, so the first call may come from any thread. The
    // order must follow LinkLogCategory, whose value is the index: server is 2 and takes the third
    // logger.
    static const std::array<Platform::Logger, 7> loggers = [] {
        const QString subsystem = BramwickLinkCore::FamilyPrefixes::fromBundle().family + u".link";
        return std::array<Platform::Logger, 7>{
            Platform::Logger(subsystem, QStringLiteral("socket")),
                             Platform::Logger(subsystem, QStringLiteral("connection")),
                                              Platform::Logger(subsystem, QStringLiteral("server")),
                                                               Platform::Logger(subsystem, QStringLiteral("day")),
                                                                                Platform::Logger(subsystem, QStringLiteral("family")),
                                                                                                 Platform::Logger(subsystem, QStringLiteral("search")),
                                                                                                                  Platform::Logger(subsystem, QStringLiteral("notices"))};
    }();
    return loggers[size_t(category)];
}

} // namespace BramwickLink
