/*
 * Compiles the settings calls over the core caller here and hands them the client source.
 */
#include "DodiZavudiKit/Core/Client/CoreSettingsBackend.h"

namespace DodiZavudiKit {

template class SettingsCalls<CoreCaller>;

CoreSettingsBackend::CoreSettingsBackend(CoreClientSource client) : SettingsCalls(CoreCaller{std::move(client)}) {}

CoreSettingsBackend::~CoreSettingsBackend() = default;

} // namespace DodiZavudiKit
