#pragma once

#include "DodiZavudiKit/Backends/Methods/SettingsCalls.h"
#include "DodiZavudiKit/Core/Client/CoreCaller.h"

namespace DodiZavudiKit {

// Every settings method's call, compiled once in CoreSettingsBackend.cpp.
extern template class SettingsCalls<CoreCaller>;

// The settings backend over the running core: every request first obtains a client on the current
// connection (which fails while the core is not running) and is then sent as the core client sends it.
class CoreSettingsBackend final : public SettingsCalls<CoreCaller> {
public:
    explicit CoreSettingsBackend(CoreClientSource client);
    // Out of line, so that the vtable and the calls it names are compiled once.
    ~CoreSettingsBackend() override;
};

} // namespace DodiZavudiKit
