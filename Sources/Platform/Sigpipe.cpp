/*
 * std::call_once makes concurrent first callers wait until the signal is ignored.
 */
#include "Platform/Sigpipe.h"

#include <mutex>
#include <signal.h>

namespace Platform {

void ignoreSigpipe()
{
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

} // namespace Platform
